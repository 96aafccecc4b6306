#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fits the workbook's liquid-vapour model of ethanol and water to measured
boiling points, and, for comparison, the two standard activity models
fitted to the same points the same way.

    fit_boiling.py            the three fits, their residuals and parameters
    fit_boiling.py --check    exit 1 unless the workbook's model (as in
                              tools/ethanol_water.py) is the fit below, its
                              azeotrope within 0.05 K of the measured one,
                              and its residuals no larger than Wilson's and
                              NRTL's: the root mean squares of temperature
                              and vapour and the largest vapour residual.
                              (The largest temperature residual is every
                              model's at one point, Carey and Lewis's x =
                              0.0721, 0.72 to 0.75 K off for all three.)

The measurements are in tools/data/ethanol_water_measured.csv (the sets and
their sources are named there). Every model goes through the same modified
Raoult law and the same Antoine vapour pressures (tools/ethanol_water.py):
for each measured liquid, its boiling temperature and vapour are worked out
at the measurement's pressure and compared with the measured ones. The
least-squares weights are 0.1 K for a temperature and 0.005 for a vapour's
mole fraction, about what the measurements themselves scatter by.

- The workbook's model: the Redlich-Kister expansion of the excess Gibbs
  energy, G/RT = x1 x2 sum c_k (x1 - x2)^k / T, four coefficients c_k in
  kelvin, so that T ln g depends on the liquid alone and «Таблица кипения»
  can hold it per strength; fitted with the azeotrope held at the measured
  78.15 °C under 760 mm Hg (one more residual, weighted as 0.005 K).
- Wilson (1964): Lambda12 = V2/V1 exp(-a12/T), Lambda21 = V1/V2 exp(-a21/T),
  molar volumes 58.68 and 18.07 cm³/mol, a12 and a21 in kelvin.
- NRTL (Renon and Prausnitz, 1968): tau12 = b12/T, tau21 = b21/T, and the
  non-randomness alpha fitted too.
"""
import csv
import math
import os
import sys

import ethanol_water

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "data", "ethanol_water_measured.csv")
SIGMA_T, SIGMA_Y = 0.1, 0.005
MEASURED_AZEOTROPE = 78.15  # °C at 760 mm Hg (Carey and Lewis)
SIGMA_AZEOTROPE = 0.005  # K: the workbook's model holds it


def measurements():
    with open(DATA, encoding="utf-8") as f:
        lines = [line for line in f if not line.startswith("#")]
    return [(r["set"], float(r["pressure"]), float(r["x"]), float(r["y"]), float(r["t"]))
            for r in csv.DictReader(lines)]


def redlich_kister(c):
    def gammas(x, t):
        l1, l2 = ethanol_water.redlich_kister_logs(x, c)
        k = t + 273.15
        return math.exp(l1 / k), math.exp(l2 / k)
    return gammas


def wilson(p):
    a12, a21 = p
    v1, v2 = 58.68, 18.07

    def gammas(x1, t):
        x2, k = 1 - x1, t + 273.15
        l12, l21 = v2 / v1 * math.exp(-a12 / k), v1 / v2 * math.exp(-a21 / k)
        s = l12 / (x1 + l12 * x2) - l21 / (x2 + l21 * x1)
        return (math.exp(-math.log(x1 + l12 * x2) + x2 * s),
                math.exp(-math.log(x2 + l21 * x1) - x1 * s))
    return gammas


def nrtl(p):
    b12, b21, alpha = p

    def gammas(x1, t):
        x2, k = 1 - x1, t + 273.15
        t12, t21 = b12 / k, b21 / k
        g12, g21 = math.exp(-alpha * t12), math.exp(-alpha * t21)
        ln1 = x2 ** 2 * (t21 * (g21 / (x1 + x2 * g21)) ** 2 + t12 * g12 / (x2 + x1 * g12) ** 2)
        ln2 = x1 ** 2 * (t12 * (g12 / (x2 + x1 * g12)) ** 2 + t21 * g21 / (x1 + x2 * g21) ** 2)
        return math.exp(ln1), math.exp(ln2)
    return gammas


def bubble(gammas, x, pressure):
    """Boiling temperature and vapour mole fraction, temperature-dependent
    activity coefficients allowed: by bisection on the bubble pressure."""
    def over(t):
        g1, g2 = gammas(x, t)
        e = x * g1 * ethanol_water.vapour_pressure(ethanol_water.ETHANOL, t)
        return e + (1 - x) * g2 * ethanol_water.vapour_pressure(ethanol_water.WATER, t), e

    lo, hi = 40.0, 120.0
    for _ in range(60):
        mid = 0.5 * (lo + hi)
        lo, hi = (mid, hi) if over(mid)[0] < pressure else (lo, mid)
    t = 0.5 * (lo + hi)
    return t, over(t)[1] / pressure


def residuals(gammas, points):
    out = []
    for _set, pressure, x, y, t in points:
        tc, yc = bubble(gammas, x, pressure)
        out.append((tc - t, yc - y))
    return out


def weighted(model, points, azeotrope_held=False):
    def f(p):
        r = []
        for dt, dy in residuals(model(p), points):
            r += [dt / SIGMA_T, dy / SIGMA_Y]
        if azeotrope_held:
            r.append((azeotrope(model(p))[1] - MEASURED_AZEOTROPE) / SIGMA_AZEOTROPE)
        return r
    return f


def solve(a, b):
    """Gaussian elimination with partial pivoting."""
    n = len(b)
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for c in range(n):
        p = max(range(c, n), key=lambda r: abs(m[r][c]))
        m[c], m[p] = m[p], m[c]
        for r in range(c + 1, n):
            f = m[r][c] / m[c][c]
            for k in range(c, n + 1):
                m[r][k] -= f * m[c][k]
    x = [0.0] * n
    for r in range(n - 1, -1, -1):
        x[r] = (m[r][n] - sum(m[r][k] * x[k] for k in range(r + 1, n))) / m[r][r]
    return x


def least_squares(f, p, steps=200):
    """Levenberg-Marquardt with a numerical Jacobian."""
    p = list(p)
    r = f(p)
    cost = sum(v * v for v in r)
    damping = 1e-3
    for _ in range(steps):
        jac = []
        for i in range(len(p)):
            h = 1e-6 * max(1.0, abs(p[i]))
            q = p[:]
            q[i] += h
            jac.append([(a - b) / h for a, b in zip(f(q), r)])
        jtj = [[sum(a * b for a, b in zip(jac[i], jac[j])) for j in range(len(p))]
               for i in range(len(p))]
        jtr = [sum(a * b for a, b in zip(jac[i], r)) for i in range(len(p))]
        while True:
            a = [[jtj[i][j] * (1 + damping if i == j else 1) for j in range(len(p))]
                 for i in range(len(p))]
            step = solve(a, [-v for v in jtr])
            q = [a + b for a, b in zip(p, step)]
            rq = f(q)
            cq = sum(v * v for v in rq)
            if cq < cost:
                p, r, damping = q, rq, damping / 3
                improved = cost - cq
                cost = cq
                break
            damping *= 4
            if damping > 1e12:
                return p, cost
        if improved < 1e-10 * cost:
            break
    return p, cost


def azeotrope(gammas, pressure=760.0):
    """The minimum of the boiling temperature over the liquid's mole fraction."""
    lo, hi = 0.7, 0.99
    for _ in range(60):
        m1, m2 = lo + (hi - lo) / 3, hi - (hi - lo) / 3
        if bubble(gammas, m1, pressure)[0] < bubble(gammas, m2, pressure)[0]:
            hi = m2
        else:
            lo = m1
    x = 0.5 * (lo + hi)
    return x, bubble(gammas, x, pressure)[0]


def summary(name, gammas, points):
    res = residuals(gammas, points)
    dts, dys = [dt for dt, _ in res], [dy for _, dy in res]
    x, t = azeotrope(gammas)
    return dict(name=name, rms_t=math.sqrt(sum(d * d for d in dts) / len(dts)),
                max_t=max(abs(d) for d in dts), rms_y=math.sqrt(sum(d * d for d in dys) / len(dys)),
                max_y=max(abs(d) for d in dys), azeotrope_x=x, azeotrope_t=t)


def fits():
    points = measurements()
    rk, _ = least_squares(weighted(redlich_kister, points, azeotrope_held=True),
                          [430.0, -110.0, 50.0, 0.0])
    w, _ = least_squares(weighted(wilson, points), [150.0, 500.0])
    n, _ = least_squares(weighted(nrtl, points), [0.0, 600.0, 0.3])
    return points, [("Redlich-Kister", rk, redlich_kister(rk)), ("Wilson", w, wilson(w)),
                    ("NRTL", n, nrtl(n))]


def main():
    points, results = fits()
    summaries = []
    print(f"{len(points)} points: " + ", ".join(
        f"{s} {sum(1 for p in points if p[0] == s)}" for s in dict.fromkeys(p[0] for p in points)))
    for name, p, gammas in results:
        s = summary(name, gammas, points)
        summaries.append(s)
        print(f"{name:15} rms {s['rms_t']:.3f} K, max {s['max_t']:.3f} K; "
              f"vapour rms {s['rms_y']:.4f}, max {s['max_y']:.4f}; azeotrope x = "
              f"{s['azeotrope_x']:.4f} at {s['azeotrope_t']:.3f} °C; parameters "
              + ", ".join(f"{v:.6g}" for v in p))
    if "--check" in sys.argv:
        ours, others = summaries[0], summaries[1:]
        fitted = results[0][1]
        same = all(abs(a - b) < 1e-3 for a, b in zip(fitted, ethanol_water.REDLICH_KISTER))
        worse = [k for k in ("rms_t", "rms_y", "max_y")
                 if any(ours[k] > o[k] for o in others)]
        off = abs(ours["azeotrope_t"] - MEASURED_AZEOTROPE) > 0.05
        if not same or worse or off:
            print(f"not the fit: {not same}; worse in: {worse}; azeotrope off: {off}")
            sys.exit(1)


if __name__ == "__main__":
    main()
