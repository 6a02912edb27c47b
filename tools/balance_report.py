#!/usr/bin/env python3
"""The economy report: runs the autopilot headless on a few seeds, gathers the economy
tables the game writes (--economy-csv) and answers a designer's questions about them.

    ./reel balance [HOURS] [SEEDS]     (default 4 hours of game time, 3 seeds)

It writes to a new folder it names (under build/balance/):
    economy.csv   every run's rows, sampled every 10 s of game time, with a seed column
    report.md     the targets first (minutes per stage in hours 2 to 4, money left idle, stretches
                  with nothing to buy, how far a player who watches no ads gets), then the
                  answers: minutes to each stage, to the first purchase of each kind, the share
                  of earnings by source, the sea events met and taken and what they paid
    economy.png   the main curves: money, stage reached, earnings per minute by source
    runs/seed_N/  each run's save folder (with its log), table and final state dump
"""

import argparse
import csv
import datetime
import json
import os
import statistics
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

SOURCES = ["Dock", "MerchantShip", "Aquarium", "Missions", "Ads", "StageReward", "Other"]
SOURCE_LABELS = {
    "Dock": "dock sales",
    "MerchantShip": "merchant ship",
    "Aquarium": "aquarium",
    "Missions": "missions and days",
    "Ads": "ads",
    "StageReward": "stage stars",
    "Other": "other",
}
UPGRADES = ["RodCount", "RodPower", "BoatSpeed", "BoatCapacity", "BoatFishingRange", "AquariumCapacity"]
SEA_EVENTS = ["Castaway", "Shark", "WreckedShip", "InstantOffer", "PowerUpBox", "MerchantShip", "GoldenStage"]
SEA_EVENT_LABELS = {
    "Castaway": "castaway", "Shark": "shark", "WreckedShip": "wreck", "InstantOffer": "instant offer",
    "PowerUpBox": "power-up box", "MerchantShip": "merchant ship", "GoldenStage": "golden stage",
}
WATCHDOG_EXIT = 6
NOTHING_TO_BUY_MINUTES = 5.0
# The targets of a four-hour run.
STAGE_MINUTES_TARGET = 2.0      # the median minutes per stage in hours 2 to 4, at least
IDLE_MONEY_FACTOR = 10.0        # money above this many times the best purchase's price ...
IDLE_MONEY_MINUTES = 10.0       # ... for longer than this is money with nothing worth saving for


def run_seed(binary, assets, hours, seed, out, bot_ads, name=None):
    folder = os.path.join(out, "runs", name or f"seed_{seed}")
    save = os.path.join(folder, "save")
    os.makedirs(save, exist_ok=True)
    table = os.path.join(folder, "economy.csv")
    command = [binary, "--headless", "--bot", "--bot-ads", bot_ads, "--seed", str(seed),
               "--seconds", str(hours * 3600), "--save-dir", save, "--assets", assets,
               "--economy-csv", table, "--dump-state", os.path.join(folder, "dump.json")]
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    # The log goes to the save folder as well; the copy on standard error is not needed.
    result = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return seed, result.returncode, table


def read_dump(table):
    path = os.path.join(os.path.dirname(table), "dump.json")
    try:
        with open(path) as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def read_table(path):
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    out = []
    for row in rows:
        out.append({k: float(v) for k, v in row.items()})
    return out


def first_time(rows, test):
    for row in rows:
        if test(row):
            return row["time_s"] / 60.0
    return None


def minutes(value):
    return "—" if value is None else f"{value:.1f}"


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def stage_minutes_by_hour(rows):
    """Minutes each stage took, by the hour (1-based) in which it was finished."""
    by_hour = {}
    start = rows[0]
    for row in rows[1:]:
        if row["stage"] > start["stage"] and not row["golden"]:
            minutes_taken = (row["time_s"] - start["time_s"]) / 60.0 / (row["stage"] - start["stage"])
            # A stage finished at 2:00:00 belongs to the second hour.
            by_hour.setdefault(int(max(0.0, row["time_s"] - 0.001) // 3600) + 1, []).append(minutes_taken)
            start = row
    return by_hour


def idle_money_stretches(rows):
    """Stretches (seed rows) in which the money exceeded ten times the best purchase's price."""
    stretches, start = [], None
    for row in rows + [None]:
        price = row.get("best_price", 0) if row is not None else 0
        idle = row is not None and price > 0 and row["money"] > IDLE_MONEY_FACTOR * price
        if idle and start is None:
            start = row
        elif not idle and start is not None:
            end = row if row is not None else rows[-1]
            stretches.append(((end["time_s"] - start["time_s"]) / 60.0, start, end))
            start = None
    return stretches


def nothing_to_buy_stretches(rows):
    stretches, start = [], None
    for row in rows + [None]:
        idle = row is not None and row["affordable"] == 0
        if idle and start is None:
            start = row
        elif not idle and start is not None:
            end = row if row is not None else rows[-1]
            stretches.append(((end["time_s"] - start["time_s"]) / 60.0, start, end))
            start = None
    return stretches


def longest_stage(rows):
    """The most minutes spent on one stage (a stall the watchdog does not see shows here)."""
    longest, start = 0.0, rows[0] if rows else None
    for row in rows[1:] + ([rows[-1]] if rows else []):
        if row["stage"] != start["stage"] or row is rows[-1]:
            longest = max(longest, (row["time_s"] - start["time_s"]) / 60.0)
            start = row
    return longest


def targets(runs, never_ads):
    """The first lines of the report: each target and whether the runs meet it."""
    seeds = sorted(runs)
    lines = ["## Targets", ""]
    late = []
    for s in seeds:
        for hour, values in stage_minutes_by_hour(runs[s]).items():
            if hour >= 2:
                late += values
    late_median = median(late)
    ok = late_median is not None and late_median >= STAGE_MINUTES_TARGET
    lines.append(f"- {'met' if ok else 'NOT met'}: the median time per stage in hours 2 to 4 is "
                 f"{minutes(late_median)} min (target: at least {STAGE_MINUTES_TARGET:g}).")
    longest_idle = max([m for s in seeds for m, _, _ in idle_money_stretches(runs[s])], default=0.0)
    ok = longest_idle <= IDLE_MONEY_MINUTES
    lines.append(f"- {'met' if ok else 'NOT met'}: the longest stretch with more than {IDLE_MONEY_FACTOR:g} times "
                 f"the best purchase's price in hand lasts {longest_idle:.1f} min (target: at most "
                 f"{IDLE_MONEY_MINUTES:g}).")
    longest_dry = max([m for s in seeds for m, _, _ in nothing_to_buy_stretches(runs[s])], default=0.0)
    ok = longest_dry <= NOTHING_TO_BUY_MINUTES
    lines.append(f"- {'met' if ok else 'NOT met'}: the longest stretch with nothing affordable lasts "
                 f"{longest_dry:.1f} min (target: at most {NOTHING_TO_BUY_MINUTES:g}).")
    if never_ads is not None:
        code, rows = never_ads
        last = int(rows[-1]["stage"]) if rows else 0
        hours_played = rows[-1]["time_s"] / 3600.0 if rows else 0.0
        ok = code == 0
        lines.append(f"- {'met' if ok else 'NOT met'}: a player who watches no ads "
                     f"{'plays on' if ok else 'is stopped by the watchdog' if code == WATCHDOG_EXIT else 'stops'} "
                     f"for {hours_played:.1f} h and reaches stage {last} (its longest stage: "
                     f"{longest_stage(rows):.1f} min).")
    stalls = ", ".join(f"seed {s} {longest_stage(runs[s]):.1f}" for s in seeds)
    lines.append(f"- The longest time on one stage, in minutes: {stalls}.")
    lines.append("")
    # The figures behind them.
    lines += ["### Minutes per stage by hour", "", "Median minutes a stage took, by the hour it was finished in.", "",
              "| hour | " + " | ".join(f"seed {s}" for s in seeds) + " | all |", "|---|" + "---|" * (len(seeds) + 1)]
    per_seed = {s: stage_minutes_by_hour(runs[s]) for s in seeds}
    for hour in sorted({h for s in seeds for h in per_seed[s]}):
        cells = [minutes(median(per_seed[s].get(hour, []))) for s in seeds]
        whole = median([v for s in seeds for v in per_seed[s].get(hour, [])])
        lines.append(f"| {hour} | " + " | ".join(cells) + f" | {minutes(whole)} |")
    lines += ["", f"### Money left idle (more than {IDLE_MONEY_FACTOR:g} times the best purchase's price, over "
              f"{IDLE_MONEY_MINUTES:g} min)", ""]
    idle = [(s, m, a, b) for s in seeds for m, a, b in idle_money_stretches(runs[s]) if m > IDLE_MONEY_MINUTES]
    if idle:
        lines += ["| seed | from minute | to minute | stage | money at the start |", "|---|---|---|---|---|"]
        lines += [f"| {s} | {a['time_s'] / 60:.1f} | {b['time_s'] / 60:.1f} | {int(a['stage'])} | {a['money']:,.0f} |"
                  for s, m, a, b in idle]
    else:
        lines.append("None.")
    lines.append("")
    return lines


def sea_events(dumps):
    """Per sea event: how often it was met and taken, and what it paid, over all seeds."""
    lines = ["## Sea events", "", "Met: put before the player (placed, dropped, shown); taken: claimed, rescued or "
             "accepted. Their money is also in the ads, merchant-ship and stage shares above.", "",
             "| event | met | taken | money | gems |", "|---|---|---|---|---|"]
    found = [d["economy"].get("seaEvents", {}) for d in dumps if d and d.get("economy")]
    if not found:
        return lines[:2] + ["No state dump to read them from.", ""]
    for event in SEA_EVENTS:
        tally = {k: sum(f.get(event, {}).get(k, 0) for f in found) for k in ["met", "taken", "money", "gems"]}
        lines.append(f"| {SEA_EVENT_LABELS[event]} | {tally['met']} | {tally['taken']} | {tally['money']:,} | "
                     f"{tally['gems']:,} |")
    lines.append("")
    return lines


def answers(runs):
    """The designer's answers, as Markdown lines, and the three tuning figures."""
    seeds = sorted(runs)
    lines = []
    head = "| | " + " | ".join(f"seed {s}" for s in seeds) + " | median |"
    rule = "|---|" + "---|" * (len(seeds) + 1)

    def table_row(label, per_seed):
        values = [per_seed[s] for s in seeds]
        return f"| {label} | " + " | ".join(minutes(v) for v in values) + f" | {minutes(median(values))} |"

    # Tuning figures: the first sale, the first purchase after it, stage 3.
    first_sale = {s: first_time(runs[s], lambda r: r["earned_Dock"] > 0) for s in seeds}
    first_upgrade = {s: first_time(runs[s], lambda r: r["spent_Upgrades"] > 0) for s in seeds}
    stage3 = {s: first_time(runs[s], lambda r: r["stage"] >= 3) for s in seeds}
    lines += ["## The first minutes", "", "Game minutes from a fresh save.", "", head, rule,
              table_row("first sale", first_sale), table_row("first upgrade bought", first_upgrade),
              table_row("stage 3 reached", stage3), ""]

    top = int(max(max(r["stage"] for r in runs[s]) for s in seeds))
    lines += ["## Minutes to each stage", "", head, rule]
    for stage in range(2, top + 1):
        per_seed = {s: first_time(runs[s], lambda r, k=stage: r["stage"] >= k) for s in seeds}
        lines.append(table_row(f"stage {stage}", per_seed))
    lines.append("")

    lines += ["## Minutes to the first purchase of each kind", "", head, rule]
    for upgrade in UPGRADES:
        column = "lv_" + upgrade
        per_seed = {}
        for s in seeds:
            start = runs[s][0][column]
            per_seed[s] = first_time(runs[s], lambda r, c=column, v=start: r[c] > v)
        lines.append(table_row(upgrade, per_seed))
    for label, test in [("a boat", lambda r: r["boat"] > 0), ("a rod", lambda r: r["rod"] > 0),
                        ("an aquarium fish level", lambda r: r["aquarium_fish_levels"] > 0)]:
        lines.append(table_row(label, {s: first_time(runs[s], test) for s in seeds}))
    lines.append("")

    lines += ["## Where the money came from", "",
              "Share of all money earned, over the whole run.", "",
              "| source | " + " | ".join(f"seed {s}" for s in seeds) + " | all |",
              "|---|" + "---|" * (len(seeds) + 1)]
    totals = {s: sum(runs[s][-1]["earned_" + src] for src in SOURCES) for s in seeds}
    grand = sum(totals.values())
    for src in SOURCES:
        cells = []
        for s in seeds:
            share = runs[s][-1]["earned_" + src] / totals[s] if totals[s] else 0.0
            cells.append(f"{share:.1%}")
        whole = sum(runs[s][-1]["earned_" + src] for s in seeds) / grand if grand else 0.0
        lines.append(f"| {SOURCE_LABELS[src]} | " + " | ".join(cells) + f" | {whole:.1%} |")
    lines.append("| money earned | " + " | ".join(f"{totals[s]:,.0f}" for s in seeds) + f" | {grand:,.0f} |")
    spent = {s: sum(v for k, v in runs[s][-1].items() if k.startswith("spent_")) for s in seeds}
    lines.append("| money spent | " + " | ".join(f"{spent[s]:,.0f}" for s in seeds) + " | |")
    unnoted = {s: runs[s][-1]["unnoted"] for s in seeds}
    if any(unnoted.values()):
        lines.append("| balance change no source noted | " +
                     " | ".join(f"{unnoted[s]:,.0f}" for s in seeds) + " | |")
    lines.append("")

    lines += ["## Stretches of more than 5 minutes with nothing to buy", "",
              "Times when no purchase the game offers (upgrade, boat, rod, aquarium) cost less than the "
              "money in hand.", ""]
    stretches = []
    for s in seeds:
        start = None
        for row in runs[s] + [None]:
            idle = row is not None and row["affordable"] == 0
            if idle and start is None:
                start = row
            elif not idle and start is not None:
                end = row if row is not None else runs[s][-1]
                length = (end["time_s"] - start["time_s"]) / 60.0
                if length > NOTHING_TO_BUY_MINUTES:
                    stretches.append((s, start["time_s"] / 60.0, end["time_s"] / 60.0, int(start["stage"])))
                start = None
    if stretches:
        lines += ["| seed | from minute | to minute | stage |", "|---|---|---|---|"]
        lines += [f"| {s} | {a:.1f} | {b:.1f} | {k} |" for s, a, b, k in stretches]
    else:
        lines.append("None.")
    lines.append("")
    figures = {"first_sale": median(first_sale.values()), "first_upgrade": median(first_upgrade.values()),
               "stage3": median(stage3.values())}
    return lines, figures


def per_minute(rows, column, window_s=180.0):
    """Earnings per minute of a running total, over a trailing window."""
    times = [r["time_s"] for r in rows]
    values = [r[column] for r in rows]
    out = []
    j = 0
    for i, t in enumerate(times):
        while times[j] < t - window_s:
            j += 1
        span = t - times[j]
        out.append((values[i] - values[j]) / span * 60.0 if span > 0 else 0.0)
    return out


def chart(runs, path, title):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    import matplotlib.ticker

    seeds = sorted(runs)
    figure, (money, stage, earnings) = plt.subplots(3, 1, figsize=(11, 11), sharex=True,
                                                    gridspec_kw={"height_ratios": [3, 2, 3]})
    figure.suptitle(title, fontsize=14)
    for s in seeds:
        t = [r["time_s"] / 60.0 for r in runs[s]]
        money.plot(t, [r["money"] for r in runs[s]], label=f"seed {s}", linewidth=1.2)
        stage.step(t, [r["stage"] for r in runs[s]], where="post", label=f"seed {s}", linewidth=1.5)
    money.set_ylabel("money in hand (log scale)")
    money.set_title("Money: the balance after every sale and purchase", fontsize=11, loc="left")
    # A log scale (linear below 100), so the first minutes, where a new player lives, are not
    # a flat line under balances of hundreds of thousands.
    money.set_yscale("symlog", linthresh=100)
    money.yaxis.set_major_formatter(matplotlib.ticker.FuncFormatter(lambda v, _: f"{v:,.0f}"))
    money.legend(loc="lower right", fontsize=9)
    money.grid(alpha=0.3)
    # The first quarter hour again, on a plain scale, where the log curve leaves room.
    early = money.inset_axes([0.07, 0.56, 0.3, 0.4])
    for s in seeds:
        first = [r for r in runs[s] if r["time_s"] <= 15 * 60]
        early.plot([r["time_s"] / 60.0 for r in first], [r["money"] for r in first], linewidth=1.0)
    early.set_title("first 15 minutes", fontsize=8)
    early.tick_params(labelsize=7)
    early.yaxis.set_major_formatter(matplotlib.ticker.FuncFormatter(lambda v, _: f"{v:,.0f}"))
    early.grid(alpha=0.3)
    stage.set_ylabel("stage")
    stage.set_title("Stage reached", fontsize=11, loc="left")
    stage.yaxis.get_major_locator().set_params(integer=True)
    stage.legend(loc="upper left", fontsize=9)
    stage.grid(alpha=0.3)

    # Earnings per minute by source, the mean over the seeds on the first seed's sample times.
    base = runs[seeds[0]]
    length = min(len(runs[s]) for s in seeds)
    t = [r["time_s"] / 60.0 for r in base[:length]]
    layers, labels = [], []
    for src in SOURCES:
        series = [per_minute(runs[s][:length], "earned_" + src) for s in seeds]
        mean = [sum(v[i] for v in series) / len(series) for i in range(length)]
        if any(m > 0 for m in mean):
            layers.append(mean)
            labels.append(SOURCE_LABELS[src])
    if layers:
        earnings.stackplot(t, layers, labels=labels, alpha=0.85)
        earnings.legend(loc="upper left", fontsize=9)
    earnings.set_ylabel("money per minute")
    earnings.set_title("Earnings per minute by source (3-minute average, mean of the seeds)", fontsize=11,
                       loc="left")
    earnings.set_xlabel("game minutes")
    earnings.grid(alpha=0.3)
    figure.tight_layout()
    figure.savefig(path, dpi=100)
    plt.close(figure)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("hours", nargs="?", type=float, default=4.0)
    parser.add_argument("seeds", nargs="?", type=int, default=3)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--out-root", required=True, help="the report folder is made inside it")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("--bot-ads", default="sometimes", choices=["never", "always", "sometimes"])
    parser.add_argument("--no-never-ads-run", action="store_true",
                        help="leave out the extra run of a player who watches no ads")
    args = parser.parse_args()
    if not (0 < args.hours <= 48) or not (1 <= args.seeds <= 32):
        parser.error("HOURS must be above 0 and at most 48, SEEDS between 1 and 32")

    stamp = datetime.datetime.now().strftime("%Y%m%d-%H%M%S")
    out = os.path.join(args.out_root, stamp)
    os.makedirs(out, exist_ok=True)
    print(f"balance: {args.seeds} seed(s), {args.hours:g} h of game time each, ads {args.bot_ads}; "
          f"writing to {out}", flush=True)
    seeds = list(range(1, args.seeds + 1))
    never_run = args.bot_ads != "never" and not args.no_never_ads_run
    jobs = [(s, args.bot_ads, None) for s in seeds] + ([(1, "never", "never_ads")] if never_run else [])
    with ThreadPoolExecutor(max_workers=max(1, min(args.jobs, len(jobs)))) as pool:
        finished = list(pool.map(lambda j: run_seed(args.binary, args.assets, args.hours, j[0], out, j[1], j[2]),
                                 jobs))
    results = finished[:len(seeds)]
    never_ads = None
    if never_run:
        _, code, table = finished[-1]
        never_ads = (code, read_table(table) if os.path.exists(table) else [])

    runs, problems = {}, []
    for seed, code, table in results:
        if code == WATCHDOG_EXIT:
            problems.append(f"seed {seed}: the autopilot's watchdog stopped the run "
                            f"(see runs/seed_{seed}/save/watchdog-state.json and watchdog.png)")
        elif code != 0:
            problems.append(f"seed {seed}: the game exited with status {code} (see runs/seed_{seed}/save/log.txt)")
        if os.path.exists(table):
            rows = read_table(table)
            if rows:
                runs[seed] = rows
    if not runs:
        print("balance: no run wrote its economy table", file=sys.stderr)
        for line in problems:
            print("  " + line, file=sys.stderr)
        return 1

    with open(os.path.join(out, "economy.csv"), "w", newline="") as f:
        writer = None
        for seed in sorted(runs):
            for row in runs[seed]:
                if writer is None:
                    writer = csv.writer(f)
                    writer.writerow(["seed"] + list(row.keys()))
                writer.writerow([seed] + [f"{v:g}" for v in row.values()])

    lines, figures = answers(runs)
    dumps = [read_dump(table) for _, _, table in results]
    lines = targets(runs, never_ads) + lines + sea_events(dumps)
    title = f"Reel Harbor economy: {len(runs)} seed(s), {args.hours:g} h of game time, ads {args.bot_ads}"
    report = [f"# {title}", "", f"Made {stamp}; the chart is economy.png, the table economy.csv.", ""]
    if problems:
        report += ["## Runs that did not end normally", ""] + [f"- {p}" for p in problems] + [""]
    report += lines
    with open(os.path.join(out, "report.md"), "w") as f:
        f.write("\n".join(report) + "\n")
    chart(runs, os.path.join(out, "economy.png"), title)

    print("\n".join(report))
    print(f"balance: first sale at {minutes(figures['first_sale'])} min, first upgrade at "
          f"{minutes(figures['first_upgrade'])} min, stage 3 at {minutes(figures['stage3'])} min (medians)")
    print(f"balance: wrote {out}/economy.csv, {out}/report.md and {out}/economy.png")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
