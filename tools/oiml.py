# SPDX-License-Identifier: GPL-3.0-or-later
"""Density of ethanol-water mixtures by the OIML R 22 (1975) formula, the
same as in EU Directive 76/766/EEC, and what follows from it: % vol <-> %
mass, and the true strength behind a glass alcoholmeter's reading.

    rho(p, t) = A1 + sum A_k p^(k-1) + sum B_k (t-20)^k + sum C_ik p^k (t-20)^i

p is the ethanol mass fraction (0..1), t the temperature in °C (-20..40),
rho in kg/m³. Worked values:

    rho(0, 20)   = 998.20123     (water; A1)
    rho(1, 20)   = 789.2391233   (ethanol)
    rho(0.5, 20) = 913.7705950
    mass_fraction(40) = 0.332996   (40 % vol is 33.30 % mass)
    true_strength(40, 30) = 35.98  ("40 at 30 °C is about 36")

Coefficients: OIML R 22 (1975), as transcribed in the CC0 data set
wagenbreth-blanke-oiml-r22 (DOI 10.5281/zenodo.19426888).
"""

A = [998.20123, -192.9769495, 389.1238958, -1668.103923, 13522.15441, -88292.78388,
     306287.4042, -613838.1234, 747017.2998, -547846.1354, 223446.0334, -39032.85426]
B = [-0.20618513, -0.0052682542, 3.6130013e-05, -3.8957702e-07, 7.169354e-09,
     -9.9739231e-11]
# C[i-1][k-1]: coefficient of p^k (t-20)^i.
C = [
    [0.1693443461530087, -10.46914743455169, 71.96353469546523, -704.7478054272792,
     3924.090430035045, -12101.64659068747, 22486.46550400788, -26055.62982188164,
     18523.73922069467, -7420.201433430137, 1285.617841998974],
    [-0.0119301300505701, 0.2517399633803461, -2.170575700536993, 13.53034988843029,
     -50.29988758547014, 109.635566657757, -142.2753946421155, 108.043594285623,
     -44.14153236817392, 7.442971530188783],
    [-0.0006802995733503803, 0.01876837790289664, -0.2002561813734156, 1.02299296671922,
     -2.895696483903638, 4.810060584300675, -4.672147440794683, 2.458043105903461,
     -0.5411227621436812],
    [4.075376675622027e-06, -8.76305857347111e-06, 6.515031360099368e-06,
     -1.51578483698721e-06],
    [-2.788074354782409e-08, 1.345612883493354e-08],
]

# Conventional cubic expansion of a glass hydrometer, 1/°C (ISO 1768:1975).
GLASS_EXPANSION = 25e-6


def rho(p, t):
    x = t - 20.0
    s = A[0] + sum(A[k] * p ** k for k in range(1, 12))
    s += sum(B[k - 1] * x ** k for k in range(1, 7))
    for i, row in enumerate(C, start=1):
        s += sum(c * p ** k * x ** i for k, c in enumerate(row, start=1))
    return s


def _bisect(f, target, increasing, lo=0.0, hi=1.0):
    for _ in range(100):
        mid = 0.5 * (lo + hi)
        if (f(mid) < target) == increasing:
            lo = mid
        else:
            hi = mid
    return 0.5 * (lo + hi)


def strength(p):
    """% vol at 20 °C of a mixture with ethanol mass fraction p."""
    return 100.0 * p * rho(p, 20.0) / rho(1.0, 20.0)


def mass_fraction(q):
    """Ethanol mass fraction of a q % vol mixture (volumes at 20 °C)."""
    return _bisect(strength, q, True)


def mass_fraction_from_density(d, t):
    """Mass fraction of a mixture of density d at t °C; None beyond water..ethanol."""
    if d > rho(0.0, t) or d < rho(1.0, t):
        return None
    return _bisect(lambda p: rho(p, t), d, False)


def true_strength(reading, t):
    """True % vol at 20 °C behind the reading of a glass alcoholmeter graduated
    at 20 °C and read in a liquid at t °C; None beyond 0..100 % vol."""
    mark = rho(mass_fraction(reading), 20.0)
    p = mass_fraction_from_density(mark / (1.0 + GLASS_EXPANSION * (t - 20.0)), t)
    return None if p is None else strength(p)
