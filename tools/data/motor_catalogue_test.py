#!/usr/bin/env python3
"""Checks the motor generator against published figures: the maximum
locked-rotor currents of NEMA MG 1 12.35 (as the NEC reprints them in Table
430.251(B)) and the motors it has to hold, and the 60 Hz efficiency classes
above 200 hp (the US minimums of 10 CFR 431.25).

    python3 tools/data/motor_catalogue_test.py
"""
import math
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import motor_catalogue as M  # noqa: E402
import motor_tables as T  # noqa: E402

# hp rating, its kW, maximum locked-rotor amperes at 230 V and at 460 V as published.
PUBLISHED_MAXIMA = [
    (5, 3.7, 92, 46), (7.5, 5.5, 127, 63.5), (10, 7.5, 162, 81), (15, 11, 232, 116),
    (20, 15, 290, 145), (25, 18.5, 365, 183), (50, 37, 725, 362), (100, 75, 1450, 725),
    (200, 150, 2900, 1450), (500, 373, 7250, 3625),
]

# 8-pole motors that drew more than the maximum while the limit was a ratio of
# the usual full-load current: (line, design, kW) -> Ip/In within the amperes.
EIGHT_POLE_ROWS = [
    (301, "B", 5.5, 5.6), (301, "B", 7.5, 5.5), (301, "B", 11, 5.5), (301, "B", 15, 5.2),
    (301, "C", 3.7, 5.9), (301, "C", 5.5, 5.5), (301, "C", 7.5, 5.4), (301, "C", 11, 5.4),
    (301, "C", 15, 5.2), (301, "C", 18.5, 5.3), (301, "D", 15, 5.1),
    (302, "B", 7.5, 5.4), (302, "B", 11, 5.5), (302, "B", 15, 5.2),
    (302, "C", 3.7, 5.8), (302, "C", 5.5, 5.5), (302, "C", 7.5, 5.4), (302, "C", 11, 5.4),
    (302, "C", 15, 5.1), (302, "C", 18.5, 5.3),
]


def nema_motors():
    """Every motor of the NEMA lines whose design has a locked-rotor maximum."""
    for code, line in T.LINES.items():
        if line["standard"] != "NEMA":
            continue
        for category in ("B", "C", "D"):
            for poles in T.POLES:
                for kw in M.powers(line["series"], poles):
                    if M.category_offers("NEMA", category, poles, kw):
                        yield code, line, category, poles, kw


class NemaLockedRotorCurrent(unittest.TestCase):
    def test_table_holds_the_published_maxima(self):
        for hp, kw, at230, at460 in PUBLISHED_MAXIMA:
            with self.subTest(hp=hp):
                self.assertEqual(T.NEMA_LOCKED_ROTOR_AMPERES_230V[kw], at230)
                # At 460 V the maximum is half; the reprints round the half ampere either way.
                self.assertLessEqual(abs(at230 * 230 / 460 - at460), 0.5)

    def test_eight_pole_rows_come_down_within_the_maximum(self):
        for code, category, kw, expected in EIGHT_POLE_ROWS:
            with self.subTest(line=code, design=category, kw=kw):
                _, _, ipin = M.starting(T.LINES[code], category, 8, kw)
                self.assertEqual(ipin, expected)

    def test_every_nema_motor_is_within_the_maximum_in_amperes(self):
        for code, line, category, poles, kw in nema_motors():
            if kw not in T.NEMA_LOCKED_ROTOR_AMPERES_230V:
                continue
            with self.subTest(line=code, design=category, poles=poles, kw=kw):
                _, _, ipin = M.starting(line, category, poles, kw)
                current = M.rated_current(kw, 230, M.power_factor(line, category, poles, kw),
                                          M.efficiency(line, category, poles, kw))
                self.assertLessEqual(ipin * current, T.NEMA_LOCKED_ROTOR_AMPERES_230V[kw])


# Enclosed motors above 200 hp, design B: (line, poles, kW) -> nominal
# efficiency, %. The premium line holds the minimums from June 2016, the
# energy-efficient line those before (NEMA design B, 201-500 hp).
EFFICIENCY_ABOVE_200_HP = [
    (301, 2, 186, 95.8), (301, 2, 373, 95.8), (301, 4, 186, 96.2), (301, 4, 373, 96.2),
    (301, 6, 186, 95.8), (301, 6, 261, 95.8), (301, 8, 186, 95.0),
    (302, 2, 186, 95.4), (302, 2, 373, 95.4), (302, 4, 186, 95.0), (302, 4, 224, 95.4),
    (302, 4, 336, 95.4), (302, 4, 373, 95.8), (302, 6, 186, 95.0), (302, 6, 261, 95.0),
    (302, 8, 186, 94.5),
]


class EfficiencyAbove200Hp(unittest.TestCase):
    def test_nema_lines_hold_the_published_minimums(self):
        for code, poles, kw, expected in EFFICIENCY_ABOVE_200_HP:
            with self.subTest(line=code, poles=poles, kw=kw):
                self.assertEqual(M.efficiency(T.LINES[code], "B", poles, kw), expected)


if __name__ == "__main__":
    unittest.main()
