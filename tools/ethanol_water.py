# SPDX-License-Identifier: GPL-3.0-or-later
"""Liquid-vapour equilibrium of ethanol and water: the modified Raoult law

    P = x g1(x) P1(t) + (1 - x) g2(x) P2(t),    y = x g1(x) P1(t) / P

with van Laar's activity coefficients,

    ln g1 = A12 (A21 x2 / (A12 x1 + A21 x2))^2,
    ln g2 = A21 (A12 x1 / (A12 x1 + A21 x2))^2,

A12 = 1.6798, A21 = 0.9227 for ethanol (1) and water (2) (Perry's Chemical
Engineers' Handbook, table of van Laar constants), and Antoine's vapour
pressures, log10(P / mm Hg) = A - B / (C + t / °C), ethanol 8.20417,
1642.89, 230.300 (fitted for -57..80 °C) and water 8.07131, 1730.63, 233.426
(1..100 °C), as the Dortmund Data Bank gives them. Used here from 70 to 102
°C: at 100 °C the ethanol equation gives 1699 mm Hg, its 77..243 °C
companion 1695.

Against Carey and Lewis (1932) at 760 mm Hg, as Perry's reproduces them:
bubble temperatures within 0.53 K (x = 0.0721: 88.47 °C for 89.0), vapour
mole fractions within 0.009 (x = 0.2337: 0.5535 for 0.5445); the model's
azeotrope is x = 0.915 at 78.22 °C (measured 0.8943 at 78.15 °C).
"""
import functools
import math

import oiml

VAN_LAAR = (1.6798, 0.9227)
ETHANOL = (8.20417, 1642.89, 230.300)
WATER = (8.07131, 1730.63, 233.426)
MOLAR_ETHANOL, MOLAR_WATER = 46.069, 18.015  # g/mol, IUPAC atomic masses
MM_PER_HPA = 0.750061683  # 1 mm Hg = 133.322387 Pa


def vapour_pressure(antoine, t):
    a, b, c = antoine
    return 10 ** (a - b / (c + t))


def activities(x):
    a12, a21 = VAN_LAAR
    d = a12 * x + a21 * (1 - x)
    return (math.exp(a12 * (a21 * (1 - x) / d) ** 2),
            math.exp(a21 * (a12 * x / d) ** 2))


@functools.lru_cache(maxsize=None)  # the table and its rising rows ask for each strength
def mole_fraction(q):
    """Ethanol mole fraction of q % vol at 20 °C."""
    p = oiml.mass_fraction(q)
    return (p / MOLAR_ETHANOL) / (p / MOLAR_ETHANOL + (1 - p) / MOLAR_WATER)


def bubble(x, pressure):
    """Boiling temperature, °C, and the vapour's mole fraction of a liquid of
    mole fraction x at `pressure` mm Hg, by bisection."""
    g1, g2 = activities(x)

    def total(t):
        return x * g1 * vapour_pressure(ETHANOL, t) + (1 - x) * g2 * vapour_pressure(WATER, t)

    lo, hi = 0.0, 150.0
    for _ in range(100):
        mid = 0.5 * (lo + hi)
        lo, hi = (mid, hi) if total(mid) < pressure else (lo, mid)
    t = 0.5 * (lo + hi)
    return t, x * g1 * vapour_pressure(ETHANOL, t) / pressure


def azeotrope(pressure):
    """The mole fraction where vapour and liquid are the same."""
    lo, hi = 0.5, 0.99
    for _ in range(100):
        mid = 0.5 * (lo + hi)
        lo, hi = (mid, hi) if bubble(mid, pressure)[1] > mid else (lo, mid)
    return 0.5 * (lo + hi)
