"""The money check of tools/crash_test.py on logs written by hand: it must pass a run whose
saved balance follows its log, and name each way money can be lost or corrupted."""

import os
import sys
import unittest

sys.dont_write_bytecode = True  # leaves no cache beside the tool
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import crash_test  # noqa: E402


def faults_of(saved_before, lines, saved_after):
    ledger = crash_test.Ledger(saved_before, lines)
    sales = ledger.check_saved(saved_after)
    return ledger.faults, sales


class MoneyLedger(unittest.TestCase):
    SALE_THEN_UPGRADE = ["Sale for 40 Money", "Money 10 -> 50",
                         "Purchase BoatSpeed Lv 2 for 30 Money", "Money 50 -> 20"]

    def test_sound_runs_pass_and_count_the_sales_saved(self):
        cases = [
            ("nothing changed", 10, [], 10, []),
            ("every write landed", 10, self.SALE_THEN_UPGRADE, 20, [40]),
            ("killed before the purchase was written", 10, self.SALE_THEN_UPGRADE, 50, [40]),
            ("killed before the sale was written", 10, self.SALE_THEN_UPGRADE[:2], 10, []),
            ("killed after the sale was logged", 10, ["Sale for 40 Money"], 10, []),
            ("coins collected, not a sale", 0, ["Money 0 -> 7", "Money 7 -> 14"], 14, []),
        ]
        for name, before, lines, after, sales in cases:
            with self.subTest(name):
                self.assertEqual(faults_of(before, lines, after), ([], sales))

    def test_each_way_of_losing_money_is_named(self):
        cases = [
            ("the start read less than was saved", 100, ["Money 0 -> 40"], 40, "where 100 was saved"),
            ("the saved balance fell with no change logged", 100, [], 0, "changed from 100 to 0"),
            ("a drop with no purchase", 50, ["Money 50 -> 20"], 20, "no purchase of 30"),
            ("a drop larger than the purchase", 50, ["Purchase Ship Boat for 10 Money", "Money 50 -> 20"], 20,
             "no purchase of 30"),
            ("one purchase taken twice", 50, ["Purchase X for 10 Money", "Money 50 -> 40", "Money 40 -> 30"], 30,
             "no purchase of 10"),
            ("a change the log does not follow", 10, ["Money 10 -> 50", "Money 60 -> 70"], 70,
             "balance of 60 where 50"),
            ("saved neither the last balance nor the one before", 10, self.SALE_THEN_UPGRADE, 10,
             "the saved balance is 10"),
            ("below zero", 5, ["Purchase X for 10 Money", "Money 5 -> -5"], -5, "below zero"),
        ]
        for name, before, lines, after, mentions in cases:
            with self.subTest(name):
                faults, _ = faults_of(before, lines, after)
                self.assertTrue(any(mentions in fault for fault in faults), faults)


class PurchasesKept(unittest.TestCase):
    UPGRADE = ["Purchase BoatSpeed Lv 2 for 30 Money", "Money 50 -> 20"]
    BOAT = ["Purchase Ship 4 Blue Dory for 25000 Money", "Money 30000 -> 5000"]
    FISH = ["Purchase Fish_03 Lv 3 for 100 Money", "Money 100 -> 0"]
    FISHES = {"Fish_03": 2}

    def test_what_was_paid_for_is_saved_with_its_price(self):
        cases = [
            ("level saved with the price", self.UPGRADE, 20, {"UpgradeData": {"boatSpeedLv": 2}}, None),
            ("killed before either was saved", self.UPGRADE, 50, {"UpgradeData": {"boatSpeedLv": 1}}, None),
            ("price saved, level lost", self.UPGRADE, 20, {"UpgradeData": {"boatSpeedLv": 1}},
             "saved level is 1"),
            ("boat saved with the price", self.BOAT, 5000, {"ItemData": {"boatList": [0, 4]}}, None),
            ("price saved, boat lost", self.BOAT, 5000, {"ItemData": {"boatList": [0]}},
             "not in the saved boatList"),
            ("price saved, fish level lost", self.FISH, 0,
             {"AquariumData": {"aquariumFishDatas": [{"fishNo": 2, "fishLv": 2}]}}, "saved level is 2"),
            ("price saved, fish gone", self.FISH, 0, {"AquariumData": {"aquariumFishDatas": []}},
             "not in the saved aquarium"),
        ]
        for name, lines, after, records, mentions in cases:
            with self.subTest(name):
                before = int(crash_test.BALANCE.match(lines[1]).group(1))
                ledger = crash_test.Ledger(before, lines)
                ledger.check_saved(after)
                self.assertEqual(ledger.faults, [])
                faults = crash_test.purchase_faults(ledger.bought_and_saved(after), records, self.FISHES)
                if mentions is None:
                    self.assertEqual(faults, [])
                else:
                    self.assertTrue(any(mentions in fault for fault in faults), faults)


if __name__ == "__main__":
    unittest.main()
