#!/usr/bin/env python3
"""Crash-consistency check of the saves.

Runs the game headless under the autopilot on a save folder (a new one every --fresh-every
trials, so new players' first starts and early stages come again), again and again, and kills
it with SIGKILL: every other trial at a random moment, the rest right after the log line
that opens an operation changing several records (a purchase, a sale, a stage passage, a
new day or a claimed reward), where a kill lands between the operation's records unless
they are saved together. After every kill it checks that the store
passes SQLite's integrity check, that every record decodes (save_viewer --json), that no
record was put aside as unreadable, and that no saved progress went backwards: the stage
number, the stage's caught counts, the upgrade levels and the owned items never fall.

Money is followed through the game's log, which holds every change of the balance
("Money OLD -> NEW", logged before it is written) and every purchase and sale: each run
must start from the balance saved before it, change it only along its own logged lines,
lower it only by a logged purchase of that price, and leave saved the last logged balance
(or the one before it, when the kill came between the line and the write). The autopilot
sells its catch at the dock, so the trials must also show sales paid and saved (at least
--min-sales of them). Every purchase whose price is saved must have its level or item
saved too, and a day counted with today's date must keep its day count (the day's reward).
The report counts the kills that landed right after each kind of operation and, of those,
the ones that came before all its records were saved. At the end one more start must run to its end with exit status 0
and keep the saved balance.

    crash_test.py [TRIALS] [--build DIR] [--assets DIR] [--seed N] [--min-sales N] [--longest-wait S]
                  [--fresh-every N]

Prints the trials, the failures and the worst case; the last line says whether it passed.
Exit status 0 when it passed, 1 when any check failed, 2 on a usage error.
"""

import argparse
import json
import os
import queue
import random
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
UPGRADE_FIELDS = ["rodCountLv", "rodPowerLv", "rodRangeLv", "boatSpeedLv", "boatCapacityLv",
                  "aquariumCapacityLv", "aquariumAutoMaticLv"]
OWNED_LISTS = ["boatList", "rodList", "characterList"]


def integrity(store):
    if not os.path.exists(store):
        return "ok"  # killed before the store was made
    connection = sqlite3.connect("file:" + store + "?mode=ro", uri=True)
    try:
        return connection.execute("PRAGMA integrity_check").fetchone()[0]
    finally:
        connection.close()


def read_records(viewer, save_dir, assets):
    if not os.path.exists(os.path.join(save_dir, "prefs.sqlite3")):
        return {}, None
    run = subprocess.run([viewer, "--save-dir", save_dir, "--assets", assets, "--json"],
                         capture_output=True, text=True, timeout=60)
    try:
        records = json.loads(run.stdout)
    except json.JSONDecodeError:
        return None, "save_viewer printed no JSON (exit %d): %s" % (run.returncode, run.stderr.strip()[-300:])
    unreadable = [k for k, v in records.items() if isinstance(v, dict) and "unreadable" in v]
    if unreadable:
        return None, "records do not decode: " + ", ".join(unreadable)
    if records.get("corrupt"):
        return None, "records were kept aside as unreadable: " + ", ".join(records["corrupt"])
    return records, None


def progress_of(records):
    game = records.get("GameData") or {}
    items = records.get("ItemData") or {}
    upgrades = records.get("UpgradeData") or {}
    stage = records.get("StageSaveData") or {}
    return {
        "StageNo": game.get("StageNo", 0),
        "Money": game.get("Money", 0),
        "upgrades": {f: upgrades.get(f, 0) for f in UPGRADE_FIELDS},
        "owned": {f: set(items.get(f, [])) for f in OWNED_LISTS},
        "stageRecord": (stage.get("stageNo"), list(stage.get("fishZoneData", []))) if stage else None,
    }


BALANCE = re.compile(r"^Money (-?\d+) -> (-?\d+)$")
PURCHASE = re.compile(r"^Purchase (.*) for (\d+) Money$")
SALE = re.compile(r"^Sale for (\d+) Money$")
PASSAGE = re.compile(r"^Stage (\d+) passed$")
NEW_DAY = re.compile(r"^New day: Day (\d+)$")
CLAIM = re.compile(r"^(Day reward|Daily mission) (\d+) claimed$")
SAVED_TOGETHER = re.compile(r"^Saved together: ")
# The operations a kill is aimed at: the line that opens each, as the game logs it.
OPERATIONS = {"purchase": PURCHASE, "sale": SALE, "passage": PASSAGE, "reward": re.compile(
    NEW_DAY.pattern + "|" + CLAIM.pattern)}
WATCHDOG_STOP = 6  # the game's exit status when the autopilot's watchdog stops a stuck run
UPGRADE_OF_TYPE = {"RodCount": "rodCountLv", "RodPower": "rodPowerLv", "BoatSpeed": "boatSpeedLv",
                   "BoatCapacity": "boatCapacityLv", "BoatFishingRange": "rodRangeLv",
                   "AquariumCapacity": "aquariumCapacityLv"}
LEVEL_BOUGHT = re.compile(r"^(\w+) Lv (\d+)$")
ITEM_BOUGHT = re.compile(r"^(Ship|Rod) (\d+)\b")


def fish_numbers(root):
    """FishType name -> number, from the game's own enumeration."""
    path = os.path.join(root, "game", "core", "Enums.h")
    with open(path, encoding="utf-8") as text:
        return {name: int(no) for name, no in re.findall(r"X\((\w*Fish\w*), (\d+)\)", text.read())}


def purchase_faults(bought, records, fishes):
    """What was paid for (texts of the purchase lines whose money was saved) and is not saved."""
    faults = []
    upgrades = records.get("UpgradeData") or {}
    items = records.get("ItemData") or {}
    aquarium = (records.get("AquariumData") or {}).get("aquariumFishDatas", [])
    for what in bought:
        if m := LEVEL_BOUGHT.match(what):
            name, level = m.group(1), int(m.group(2))
            if name in UPGRADE_OF_TYPE:
                saved = upgrades.get(UPGRADE_OF_TYPE[name], 0)
            elif name in fishes:
                saved = max((f.get("fishLv", 0) for f in aquarium if f.get("fishNo") == fishes[name]), default=None)
                if saved is None:
                    faults.append("%s was paid for and the fish is not in the saved aquarium" % what)
                    continue
            else:
                continue
            if saved < level:
                faults.append("%s was paid for and the saved level is %d" % (what, saved))
        elif m := ITEM_BOUGHT.match(what):
            field = "boatList" if m.group(1) == "Ship" else "rodList"
            if int(m.group(2)) not in items.get(field, []):
                faults.append("%s was paid for and is not in the saved %s" % (what, field))
    return faults


class Ledger:
    """What one run's log says about money, checked against the balances saved around it."""

    def __init__(self, saved_before, log_lines):
        self.saved_before = saved_before
        self.faults = []
        self.changes = []  # (old, new, paid a sale of this many) in log order
        self.spent = []  # the purchases taken off the balance
        self.bought = []  # (what, index in changes) of each purchase taken off the balance
        purchases = []  # (price, what) logged and not yet taken off the balance
        sale = None  # the amount of a sale logged and not yet paid
        balance = saved_before
        for line in log_lines:
            if m := PURCHASE.match(line):
                purchases.append((int(m.group(2)), m.group(1)))
            elif m := SALE.match(line):
                sale = int(m.group(1))
            elif m := BALANCE.match(line):
                old, new = int(m.group(1)), int(m.group(2))
                if old != balance:
                    self.faults.append("the game changed a balance of %d where %d was saved or last logged"
                                       % (old, balance))
                if new < 0:
                    self.faults.append("the balance went below zero (%d -> %d)" % (old, new))
                if new < old:
                    match = next((p for p in purchases if p[0] == old - new), None)
                    if match:
                        purchases.remove(match)
                        self.spent.append(old - new)
                        self.bought.append((match[1], len(self.changes)))
                    else:
                        self.faults.append("Money fell from %d to %d with no purchase of %d in the log"
                                           % (old, new, old - new))
                paid = 0
                if sale is not None and new - old == sale:
                    paid, sale = sale, None
                self.changes.append((old, new, paid))
                balance = new

    def bought_and_saved(self, saved_after):
        """The purchases whose price is in the saved balance: all but one taken by the last
        change when the saved balance is that change's old one."""
        last = len(self.changes) - 1
        cut = last >= 0 and saved_after != self.changes[last][1]
        return [what for what, index in self.bought if not (cut and index == last)]

    def check_saved(self, saved_after):
        """Checks the balance saved after the kill; returns the sales paid and saved as amounts."""
        sales = [paid for _, _, paid in self.changes if paid]
        if not self.changes:
            if saved_after != self.saved_before:
                self.faults.append("the saved balance changed from %d to %d with no change in the log"
                                   % (self.saved_before, saved_after))
            return sales
        old, new, paid = self.changes[-1]
        if saved_after == new:
            return sales
        if saved_after == old:  # killed between the line and the write
            return sales[:-1] if paid else sales
        self.faults.append("the saved balance is %d, but the log leaves %d (or %d if the last write was cut "
                           "short)" % (saved_after, new, old))
        return sales


def backwards(before, after):
    """What went backwards between two checks, as texts."""
    faults = []
    if after["StageNo"] < before["StageNo"]:
        faults.append("StageNo fell from %d to %d" % (before["StageNo"], after["StageNo"]))
    for field in UPGRADE_FIELDS:
        if after["upgrades"][field] < before["upgrades"][field]:
            faults.append("%s fell from %d to %d" % (field, before["upgrades"][field], after["upgrades"][field]))
    for field in OWNED_LISTS:
        lost = before["owned"][field] - after["owned"][field]
        if lost:
            faults.append("%s lost %s" % (field, sorted(lost)))
    old, new = before["stageRecord"], after["stageRecord"]
    if old and after["StageNo"] == before["StageNo"]:
        if not new:
            faults.append("the record of stage %s vanished" % old[0])
        elif new[0] == old[0] and len(new[1]) == len(old[1]) and old[1]:
            for zone, (was, now) in enumerate(zip(old[1], new[1])):
                if now > was:
                    faults.append("stage %s zone %d has %d fish left again (was %d)" % (old[0], zone, now, was))
    return faults


def run_and_kill(command, env, seconds, aim):
    """Starts the game and kills it with SIGKILL at once after the first log line that matches
    `aim` (a compiled pattern; none: at a random moment), or after `seconds` of real time.
    Returns (the line it was killed on or None, the exit status if it ended by itself, the
    last lines of its standard error)."""
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env,
                               text=True, errors="replace")
    lines = queue.Queue()

    def read():
        for line in process.stderr:
            lines.put(line.rstrip("\n"))
        lines.put(None)

    reader = threading.Thread(target=read, daemon=True)
    reader.start()
    deadline = time.monotonic() + seconds
    tail = []
    killed_on = None
    while True:
        left = deadline - time.monotonic()
        if left <= 0:
            break
        try:
            line = lines.get(timeout=left)
        except queue.Empty:
            break
        if line is None:
            process.wait()
            reader.join()
            return None, process.returncode, tail
        tail = (tail + [line])[-5:]
        if aim and aim.match(line):
            killed_on = line
            break
    process.send_signal(signal.SIGKILL)
    process.wait()
    reader.join()
    return killed_on, None, tail


def inside_operation(lines, kind):
    """Whether the kill came after the last line of an operation of `kind` and before its
    records were all saved (no "Saved together" line after it)."""
    aim = OPERATIONS[kind]
    last = max((i for i, line in enumerate(lines) if aim.match(line)), default=None)
    if last is None:
        return False
    return not any(SAVED_TOGETHER.match(line) for line in lines[last + 1:])


def day_faults(lines, records):
    """A day counted is never lost: a run that logged a new day and saved today's date as the
    last counted day must have saved the day count with it."""
    game = records.get("GameData") or {}
    days = [int(m.group(1)) for line in lines if (m := NEW_DAY.match(line))]
    if not days:
        return []
    today = time.localtime()
    saved_date = (game.get("LastPlayYear"), game.get("LastPlayMonth"), game.get("LastPlayDay"))
    if saved_date == (today.tm_year, today.tm_mon, today.tm_mday) and game.get("Day", 0) < days[-1]:
        return ["today's date is saved as counted but the day count is %d, not %d: the day's reward is lost"
                % (game.get("Day", 0), days[-1])]
    return []


def log_lines(log, start):
    if not os.path.exists(log):
        return []
    with open(log, encoding="utf-8", errors="replace") as text:
        text.seek(start)
        return text.read().splitlines()


def main():
    parser = argparse.ArgumentParser(description="Kill the game at random moments and check its saves.")
    parser.add_argument("trials", nargs="?", type=int, default=200)
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    parser.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    parser.add_argument("--seed", type=int, default=20261225)
    parser.add_argument("--longest", type=float, default=1.5, help="latest kill, in seconds of real time")
    parser.add_argument("--fresh-every", type=int, default=50,
                        help="start a new save folder every N trials (0: one folder for all)")
    parser.add_argument("--longest-wait", type=float, default=3.0,
                        help="longest wait for an operation's line before killing anyway, in seconds")
    parser.add_argument("--min-sales", type=int, default=1,
                        help="sales that must be paid and saved over all trials (0 for a few quick trials)")
    args = parser.parse_args()
    if args.trials < 1:
        parser.error("TRIALS must be at least 1")
    game = os.path.join(args.build, "reelharbor")
    viewer = os.path.join(args.build, "save_viewer")
    for program in (game, viewer):
        if not os.access(program, os.X_OK):
            print("crash-test: %s is missing (build first)" % program, file=sys.stderr)
            return 2

    random_kill = random.Random(args.seed)
    fishes = fish_numbers(ROOT)
    save_dir = tempfile.mkdtemp(prefix="reel_crash_")
    store = os.path.join(save_dir, "prefs.sqlite3")
    log = os.path.join(save_dir, "log.txt")
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    failures = []
    worst = None  # (changed values, trial, delay): the kill that had the most progress at stake
    previous = progress_of({})
    first = previous
    saved_sales = []  # the amounts of the sales paid and saved, over all trials
    spent = []  # the purchases logged and taken off the balance, over all trials
    cut_sales = 0  # kills that came after a sale was logged and before its money was saved
    started = time.monotonic()

    kinds = ["random"] + sorted(OPERATIONS)
    aimed = {kind: 0 for kind in OPERATIONS}  # kills that landed right after an operation's line
    inside = {kind: 0 for kind in OPERATIONS}  # of those, the kills before its records were all saved
    watchdog_stops = 0
    saves_made = 1
    for trial in range(1, args.trials + 1):
        if args.fresh_every and trial > 1 and (trial - 1) % args.fresh_every == 0:
            # A new player: the first start and the early stages, where purchases and sales
            # come thick, are where a kill finds the most operations.
            shutil.rmtree(save_dir, ignore_errors=True)
            save_dir = tempfile.mkdtemp(prefix="reel_crash_")
            store = os.path.join(save_dir, "prefs.sqlite3")
            log = os.path.join(save_dir, "log.txt")
            previous = progress_of({})
            saves_made += 1
        log_start = os.path.getsize(log) if os.path.exists(log) else 0
        # Every other trial is aimed at an operation; the rest kill at a random moment.
        kind = kinds[(trial // 2) % len(kinds)] if trial % 2 == 0 else "random"
        command = [game, "--headless", "--bot", "--save-dir", save_dir, "--assets", args.assets,
                   "--seed", str(trial), "--seconds", "100000"]
        started_trial = time.monotonic()
        if kind == "random":
            killed_on, ended, tail = run_and_kill(command, env, random_kill.uniform(0.02, args.longest), None)
        else:
            killed_on, ended, tail = run_and_kill(command, env, args.longest_wait, OPERATIONS[kind])
        delay = time.monotonic() - started_trial
        if ended == WATCHDOG_STOP:
            # The autopilot got stuck and its watchdog ended the run: not a fault of the saves,
            # which are checked below as after a kill.
            watchdog_stops += 1
        elif ended is not None:
            failures.append((trial, "the game ended by itself with exit %d before the kill: %s"
                             % (ended, " | ".join(tail)[-300:])))
        if killed_on is not None:
            aimed[kind] += 1

        check = integrity(store)
        if check != "ok":
            failures.append((trial, "integrity check: " + check))
            continue
        records, fault = read_records(viewer, save_dir, args.assets)
        if fault:
            failures.append((trial, fault))
            continue
        new_lines = log_lines(log, log_start)
        current = progress_of(records)
        faults = backwards(previous, current)
        ledger = Ledger(previous["Money"], new_lines)
        sales = ledger.check_saved(current["Money"])
        faults += ledger.faults
        faults += purchase_faults(ledger.bought_and_saved(current["Money"]), records, fishes)
        faults += day_faults(new_lines, records)
        if killed_on is not None and inside_operation(new_lines, kind):
            inside[kind] += 1
        saved_sales += sales
        spent += ledger.spent
        if sum(1 for line in new_lines if SALE.match(line)) > len(sales):
            cut_sales += 1
        if faults:
            failures.append((trial, "; ".join(faults)))
        changed = sum(1 for key in ("StageNo", "Money", "upgrades", "owned", "stageRecord")
                      if current[key] != previous[key])
        if worst is None or changed > worst[0]:
            worst = (changed, trial, delay)
        previous = current

    # The next start after all those kills runs to its end and keeps the saved balance.
    log_start = os.path.getsize(log) if os.path.exists(log) else 0
    final = subprocess.run([game, "--headless", "--save-dir", save_dir, "--assets", args.assets, "--seconds", "2"],
                           capture_output=True, text=True, env=env, timeout=120)
    if final.returncode != 0:
        failures.append(("final start", "exit %d: %s" % (final.returncode, final.stderr.strip()[-300:])))
    else:
        records, fault = read_records(viewer, save_dir, args.assets)
        if fault:
            failures.append(("final start", fault))
        else:
            ledger = Ledger(previous["Money"], log_lines(log, log_start))
            ledger.check_saved(progress_of(records)["Money"])
            if ledger.faults:
                failures.append(("final start", "; ".join(ledger.faults)))
    if len(saved_sales) < args.min_sales:
        failures.append(("all", "%d sales were paid and saved, fewer than the %d needed to check selling"
                         % (len(saved_sales), args.min_sales)))

    seconds = time.monotonic() - started
    print("crash-test: %d trials in %.0f s on %d save folders, the last %s" % (args.trials, seconds, saves_made,
                                                                             save_dir))
    print("progress: stage %d -> %d, money %d -> %d, fish left on the saved stage: %s"
          % (first["StageNo"], previous["StageNo"], first["Money"], previous["Money"],
             previous["stageRecord"][1] if previous["stageRecord"] else "no record"))
    print("money earned: %d by %d sales paid and saved (%d kills fell inside a sale), %d spent on %d "
          "purchases; at every kill the saved balance was the logged one and fell only by logged purchases"
          % (sum(saved_sales), len(saved_sales), cut_sales, sum(spent), len(spent)))
    print("kills aimed at operations (right after the line that opens one; inside it: before all its "
          "records were saved): " + ", ".join("%s %d (%d inside)" % (kind, aimed[kind], inside[kind])
                                              for kind in sorted(OPERATIONS)))
    if watchdog_stops:
        print("runs the autopilot's watchdog ended before the kill (saves checked as after a kill): %d"
              % watchdog_stops)
    print("failures: %d" % len(failures))
    for trial, what in failures[:20]:
        print("  trial %s: %s" % (trial, what))
    if failures:
        print("worst case: trial %s: %s" % failures[0])
        print("crash-test: FAILED (%d of %d trials)" % (len(failures), args.trials))
        return 1
    if worst:
        print("worst case: trial %d, killed after %.2f s with %d of the checked values (stage, money, levels, "
              "owned items, the stage record) changed since the kill before" % (worst[1], worst[2], worst[0]))
    shutil.rmtree(save_dir, ignore_errors=True)
    print("crash-test: passed, %d kills lost no saved progress and no money (%d sales paid and saved)"
          % (args.trials, len(saved_sales)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
