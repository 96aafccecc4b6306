# SPDX-License-Identifier: GPL-3.0-or-later
"""Liquid-vapour equilibrium of ethanol and water: the modified Raoult law

    P = x g1 P1(t) + (1 - x) g2 P2(t),    y = x g1 P1(t) / P

with the activity coefficients of a Redlich-Kister expansion of the excess
Gibbs energy whose coefficients are in kelvin (so that ln g falls as 1/T,
as NRTL's and Wilson's do):

    G / RT = x1 x2 sum c_k (x1 - x2)^k / T,

c = REDLICH_KISTER, fitted by least squares to measured boiling points
(Carey and Lewis 1932 at 760 mm Hg, Kirschbaum and Gerstner 1939 at 740 mm
Hg; tools/fit_boiling.py, its data in tools/data/ethanol_water_measured.csv)
with the azeotrope held at the measured 78.15 °C. Antoine's vapour
pressures, log10(P / mm Hg) = A - B / (C + t / °C), ethanol 8.20417,
1642.89, 230.300 (fitted for -57..80 °C) and water 8.07131, 1730.63, 233.426
(1..100 °C), as the Dortmund Data Bank gives them. Used here from 70 to 102
°C: at 100 °C the ethanol equation gives 1699 mm Hg, its 77..243 °C
companion 1695.

Against those 33 points: boiling temperatures within 0.25 K rms (0.75 K at
the worst, Carey and Lewis's x = 0.0721), vapour mole fractions within
0.0055 rms (0.011 at the worst), no more than Wilson's or NRTL's fitted to
the same points (tools/fit_boiling.py prints them); the azeotrope is x =
0.890 at 78.15 °C under 760 mm Hg.
"""
import functools
import math

import oiml

# Kelvin; written by tools/fit_boiling.py, which --check keeps to its fit.
REDLICH_KISTER = (430.862, -126.055, 47.2104, -18.6246)
ETHANOL = (8.20417, 1642.89, 230.300)
WATER = (8.07131, 1730.63, 233.426)
MOLAR_ETHANOL, MOLAR_WATER = 46.069, 18.015  # g/mol, IUPAC atomic masses
MM_PER_HPA = 0.750061683  # 1 mm Hg = 133.322387 Pa


def vapour_pressure(antoine, t):
    a, b, c = antoine
    return 10 ** (a - b / (c + t))


def redlich_kister_logs(x1, a):
    """ln g1 and ln g2 of G/RT = x1 x2 sum a_k (x1 - x2)^k."""
    x2 = 1 - x1
    z = x1 - x2
    ln1 = ln2 = 0.0
    for k, ak in enumerate(a):
        zk, dz = z ** k, (k * z ** (k - 1) if k else 0.0)
        ln1 += ak * (zk + 2 * x1 * dz)
        ln2 += ak * (zk - 2 * x2 * dz)
    return x2 * x2 * ln1, x1 * x1 * ln2


def excess_terms(x):
    """T ln g1 and T ln g2, kelvin, of a liquid of ethanol mole fraction x:
    independent of the temperature, so they can be tabulated."""
    return redlich_kister_logs(x, REDLICH_KISTER)


def activities(x, t):
    """The activity coefficients at t °C."""
    l1, l2 = excess_terms(x)
    k = t + 273.15
    return math.exp(l1 / k), math.exp(l2 / k)


@functools.lru_cache(maxsize=None)  # the table and its rising rows ask for each strength
def mole_fraction(q):
    """Ethanol mole fraction of q % vol at 20 °C."""
    p = oiml.mass_fraction(q)
    return (p / MOLAR_ETHANOL) / (p / MOLAR_ETHANOL + (1 - p) / MOLAR_WATER)


def bubble(x, pressure):
    """Boiling temperature, °C, and the vapour's mole fraction of a liquid of
    mole fraction x at `pressure` mm Hg, by bisection."""
    def parts(t):
        g1, g2 = activities(x, t)
        return x * g1 * vapour_pressure(ETHANOL, t), (1 - x) * g2 * vapour_pressure(WATER, t)

    def total(t):
        return sum(parts(t))

    lo, hi = 0.0, 150.0
    for _ in range(100):
        mid = 0.5 * (lo + hi)
        lo, hi = (mid, hi) if total(mid) < pressure else (lo, mid)
    t = 0.5 * (lo + hi)
    return t, parts(t)[0] / pressure


def azeotrope(pressure):
    """The mole fraction where vapour and liquid are the same."""
    lo, hi = 0.5, 0.99
    for _ in range(100):
        mid = 0.5 * (lo + hi)
        lo, hi = (mid, hi) if bubble(mid, pressure)[1] > mid else (lo, mid)
    return 0.5 * (lo + hi)
