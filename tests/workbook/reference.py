#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reference values for the workbook's calculations, computed independently
of its formulas: the density formula itself (tools/oiml.py) where the
workbook interpolates tables, bisection where it solves a balance, and
each distiller's formula written out here from its source.

    reference.py cases SEED COUNT

prints COUNT seeded random cases per calculation, one per line:

    SHEET|INPUT=VALUE;...|RESULT=EXPECTED:TOLERANCE;...

where INPUT and RESULT are the labels of the sheet's rows;

    reference.py boiling-published

prints the measured boiling points of ethanol and water that the model is
fitted to (Carey and Lewis at 760 mm Hg, Kirschbaum and Gerstner at 740;
tools/data/ethanol_water_measured.csv) in the same form, each with how far
the model may stray;

    reference.py meter-edges

prints alcoholmeter readings near 0 and 100 %, one a line: reading,
temperature and the true strength or "none" (no such mixture), tab-separated. Worked values:

    dilution(1, 96, 40)          -> water 1.4705 L, product 2.4 L
    fortification(5, 30, 96, 40) -> 0.8556 L of 96 %
    hydrometer(1.050, 1.010)     -> 5.34 % vol
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import ethanol_water  # noqa: E402
import oiml  # noqa: E402

SUCROSE_LITRES_PER_KG = 0.6821  # 4 C2H5OH per C12H22O11 (IUPAC masses) / ethanol density
SUGAR_LITRES_PER_KG = 0.62  # sucrose dissolved at 20 °C (CRC Handbook densities)
HEXOSE_LITRES_PER_KG = 0.648  # 2 C2H5OH per C6H12O6


def rising_root(f, target, lo, hi, steps=100):
    """The x between lo and hi where f, rising, reaches target: by bisection."""
    for _ in range(steps):
        mid = 0.5 * (lo + hi)
        lo, hi = (mid, hi) if f(mid) < target else (lo, mid)
    return 0.5 * (lo + hi)


def dilution(volume, source, target, water_temperature=20.0):
    """Litres of water (measured at its temperature) and of product."""
    p_source, p_target = oiml.mass_fraction(source), oiml.mass_fraction(target)
    mass = volume * oiml.rho(p_source, 20.0)
    water = mass * p_source / p_target - mass
    return water / oiml.rho(0.0, water_temperature), volume * source / target


def blend(v1, a1, v2, a2):
    """Litres and % vol of a mixture of two spirits."""
    p1, p2 = oiml.mass_fraction(a1), oiml.mass_fraction(a2)
    m1, m2 = v1 * oiml.rho(p1, 20.0), v2 * oiml.rho(p2, 20.0)
    p = (m1 * p1 + m2 * p2) / (m1 + m2)
    return (m1 + m2) / oiml.rho(p, 20.0), oiml.strength(p)


def jars(pairs):
    """Litres, % vol and litres of absolute alcohol of jars (litres, % vol)
    poured together: the masses and the ethanol's mass add up."""
    masses = [v * oiml.rho(oiml.mass_fraction(a), 20.0) for v, a in pairs]
    ethanol = sum(m * oiml.mass_fraction(a) for m, (_v, a) in zip(masses, pairs))
    p = ethanol / sum(masses)
    volume = sum(masses) / oiml.rho(p, 20.0)
    return volume, oiml.strength(p), volume * oiml.strength(p) / 100


def dilution_by_mass(grams, source, target):
    """Grams of water, and the product's grams and litres at 20 °C."""
    p_source, p_target = oiml.mass_fraction(source), oiml.mass_fraction(target)
    product = grams * p_source / p_target
    return product - grams, product, product / oiml.rho(p_target, 20.0)


def fortification(volume, weak, strong, target):
    """Litres of the strong spirit that bring the blend to the target:
    found by bisection on the blend itself, not from a balance."""
    def strength(added):
        return blend(volume, weak, added, strong)[1]

    hi = volume
    while strength(hi) < target:
        hi *= 2
    added = rising_root(strength, target, 0.0, hi)
    return added, blend(volume, weak, added, strong)[0]


def volume_at_20(volume, temperature, strength):
    p = oiml.mass_fraction(strength)
    return volume * oiml.rho(p, temperature) / oiml.rho(p, 20.0)


def hydrometer(og, fg):
    """% vol from specific gravities before and after (R. Daniels, Designing
    Great Beers, 1996)."""
    return 76.08 * (og - fg) / (1.775 - og) * fg / 0.794


def brix_to_gravity(brix):
    return 1 + brix / (258.6 - brix / 258.2 * 227.1)


def refractometer(before, after, wort_factor=1.0):
    """% vol and final gravity from °Brix readings, the final one taken
    through alcohol (S. Terrill's cubic, 2011)."""
    bi, bf = before / wort_factor, after / wort_factor
    fg = (1 - 0.0044993 * bi + 0.011774 * bf + 0.00027581 * bi ** 2 - 0.0012717 * bf ** 2
          - 0.0000072800 * bi ** 3 + 0.000063293 * bf ** 3)
    return hydrometer(brix_to_gravity(bi), fg), fg


def sugar_wash(volume, strength, efficiency):
    """Kilograms of sucrose and litres of water for a wash of `volume` litres
    that ferments to `strength` % vol at `efficiency` % of theory."""
    alcohol = volume * strength / 100
    sugar = alcohol / (SUCROSE_LITRES_PER_KG * efficiency / 100)
    return sugar, volume - sugar * SUGAR_LITRES_PER_KG, alcohol


def saccharometer(reading, t, calibration):
    """Specific gravity at the hydrometer's calibration temperature of a wort
    read at t, as if the wort expanded like water; the glass bulb expands by
    oiml.GLASS_EXPANSION. And its °Plato (ASBC's polynomial)."""
    glass = (1 + oiml.GLASS_EXPANSION * (calibration - 20)) / (1 + oiml.GLASS_EXPANSION * (t - 20))
    gravity = reading * oiml.rho(0.0, calibration) / oiml.rho(0.0, t) * glass
    return gravity, -616.868 + 1111.14 * gravity - 630.272 * gravity ** 2 + 135.997 * gravity ** 3


def fruit_wash(volume, brix, strength, efficiency):
    """Kilograms of sucrose that bring a juice of `brix` to a potential
    `strength` % vol, found by bisection on the wash's strength; and the
    wash's litres. The juice's sugar ferments as hexose (0.648 l/kg); its
    mass is its volume times its density, the gravity times water's at 20 °C."""
    juice_mass = volume * brix_to_gravity(brix) * oiml.rho(0.0, 20.0) / 1000
    juice_sugar = juice_mass * brix / 100

    def potential(sugar):
        alcohol = efficiency / 100 * (juice_sugar * HEXOSE_LITRES_PER_KG
                                      + sugar * SUCROSE_LITRES_PER_KG)
        return 100 * alcohol / (volume + sugar * SUGAR_LITRES_PER_KG)

    sugar = rising_root(potential, strength, 0.0, volume * 10, steps=200)
    return sugar, volume + sugar * SUGAR_LITRES_PER_KG


def fruit_wash_alone(volume, brix, efficiency):
    """The potential % vol of the juice without added sugar."""
    sugar = volume * brix_to_gravity(brix) * oiml.rho(0.0, 20.0) / 1000 * brix / 100
    return 100 * efficiency / 100 * HEXOSE_LITRES_PER_KG * sugar / volume


def cuts(volume, strength, heads_share, tails_share, hearts_strength, tails_strength):
    """Heads (mL, counted as absolute alcohol as the window does: its rule
    when heads_share is 5), then the hearts' and the tails' alcohol and
    volumes at their strengths."""
    alcohol = volume * strength / 100
    heads = alcohol * 1000 * heads_share / 100
    tails = alcohol * tails_share / 100
    hearts = alcohol - heads / 1000 - tails
    return heads, hearts, hearts * 100 / hearts_strength, tails, tails * 100 / tails_strength


# The equilibrium of ethanol and water, solved here by bisection at the given
# pressure: modified Raoult's law, activity coefficients from the excess
# Gibbs energy G/RT = x1 x2 sum c_k (x1 - x2)^k / T (its coefficients the fit
# of tools/ethanol_water.py, whose table the workbook reads; here each
# coefficient comes from G and its slope, ln g1 = g + x2 g', ln g2 = g - x1 g')
# and Antoine's vapour pressures, mm Hg and °C (Dortmund Data Bank).
ANTOINE_ETHANOL, ANTOINE_WATER = ethanol_water.ETHANOL, ethanol_water.WATER
EXCESS = ethanol_water.REDLICH_KISTER
MOLAR_ETHANOL, MOLAR_WATER = 46.069, 18.015
HPA = 0.750061683  # mm Hg in a hectopascal

# Measured boiling points: (set, mm Hg, liquid and vapour mole fractions of
# ethanol, boiling temperature), each set's source named in the file.
MEASURED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "data",
                        "ethanol_water_measured.csv")


def measured():
    with open(MEASURED, encoding="utf-8") as f:
        rows = [line.strip().split(",") for line in f if not line.startswith("#")][1:]
    return [(r[0], float(r[1]), float(r[2]), float(r[3]), float(r[4])) for r in rows]


def _antoine(constants, t):
    a, b, c = constants
    return 10 ** (a - b / (c + t))


def _activities(x, t):
    z = 2 * x - 1
    poly = sum(c * z ** k for k, c in enumerate(EXCESS))
    slope = sum(c * k * z ** (k - 1) * 2 for k, c in enumerate(EXCESS) if k)
    kelvin = t + 273.15
    g = x * (1 - x) * poly / kelvin
    dg = ((1 - 2 * x) * poly + x * (1 - x) * slope) / kelvin
    return math.exp(g + (1 - x) * dg), math.exp(g - x * dg)


def _pressure_over(x, t):
    """Bubble pressure, mm Hg, of a liquid of ethanol mole fraction x at t °C."""
    g1, g2 = _activities(x, t)
    ethanol = x * g1 * _antoine(ANTOINE_ETHANOL, t)
    return ethanol + (1 - x) * g2 * _antoine(ANTOINE_WATER, t), ethanol


def boiling_point(x, pressure):
    """Boiling temperature and the vapour's mole fraction of a liquid of mole fraction x."""
    t = rising_root(lambda t: _pressure_over(x, t)[0], pressure, 0.0, 150.0)
    return t, _pressure_over(x, t)[1] / pressure


def liquid_boiling_at(t, pressure):
    """Mole fractions of the liquid boiling at t (the water side of the
    azeotrope, where the pressure over it rises with its strength) and of its vapour."""
    x = rising_root(lambda x: _pressure_over(x, t)[0], pressure, 0.0, azeotrope(pressure)[0])
    return x, _pressure_over(x, t)[1] / pressure


def mole_fraction(q):
    p = oiml.mass_fraction(q)
    return p / MOLAR_ETHANOL / (p / MOLAR_ETHANOL + (1 - p) / MOLAR_WATER)


def strength_of_mole_fraction(x):
    return oiml.strength(x * MOLAR_ETHANOL / (x * MOLAR_ETHANOL + (1 - x) * MOLAR_WATER))


def boiling(pressure, q, pot, head):
    """The sheet's answers at `pressure` mm Hg for a liquid of q % vol, a pot at
    `pot` °C and vapour at the head at `head` °C."""
    t, y = boiling_point(mole_fraction(q), pressure)
    x_pot, y_pot = liquid_boiling_at(pot, pressure)
    return dict(water=boiling_point(0.0, pressure)[0], boiling=t, vapour=strength_of_mole_fraction(y),
                vapour_mole=y, pot_liquid=strength_of_mole_fraction(x_pot),
                pot_vapour=strength_of_mole_fraction(y_pot),
                head=strength_of_mole_fraction(liquid_boiling_at(head, pressure)[1]))


def boiling_published():
    """The measured points, the liquid's strength from its mole fraction (the
    density formula), with how far the model may stray from them (a little
    more than its largest residuals, 0.75 K and 0.011); and water's and
    ethanol's boiling points."""
    out = []
    for _set, pressure, x, y, t in measured() + [("", 760, 0.0, 0.0, 100.0), ("", 760, 1.0, 1.0, 78.3)]:
        q = strength_of_mole_fraction(x)
        out.append(line("Кипение и пар", {"Атмосферное давление": pressure,
                                          "Или атмосферное давление в гПа": "",
                                          "Крепость жидкости": round(q, 4)},
                        {"Жидкость кипит при": (t, 0.8), "Мольная доля этанола в паре": (y, 0.012)}))
    return out


def azeotrope(pressure):
    """Mole fraction and temperature of the liquid that boils lowest."""
    lo, hi = 0.7, 0.99
    for _ in range(80):
        a, b = lo + (hi - lo) / 3, hi - (hi - lo) / 3
        lo, hi = (lo, b) if boiling_point(a, pressure)[0] < boiling_point(b, pressure)[0] else (a, hi)
    x = 0.5 * (lo + hi)
    return x, boiling_point(x, pressure)[0]


def continued_true_strength(reading, t):
    """As oiml.true_strength, with the density formula continued a little past
    water and ethanol: how far outside 0..100 % a reading near the edge is."""
    mark = oiml.rho(oiml.mass_fraction(reading), 20.0)
    target = mark / (1.0 + oiml.GLASS_EXPANSION * (t - 20.0))
    # The density falls as the mass fraction rises.
    return oiml.strength(rising_root(lambda p: -oiml.rho(p, t), -target, -0.05, 1.05))


def meter_edges():
    """Readings near 0 and 100 % on a 0.5 % x 2.5 °C grid: the true strength
    where the mixture exists, None where it clearly does not (points within
    0.02 % of an edge either way are left out)."""
    out = []
    for reading in (0, 0.5, 1, 1.5, 98.5, 99, 99.5, 100):
        for step in range(17):
            t = step * 2.5
            true = continued_true_strength(reading, t)
            if 0 <= true <= 100:
                out.append((reading, t, true))
            elif true < -0.02 or true > 100.02:
                out.append((reading, t, None))
    return out


def line(sheet, inputs, results):
    def show(x):
        return repr(round(x, 6)) if isinstance(x, float) else str(x)

    return (f"{sheet}|" + ";".join(f"{k}={show(v)}" for k, v in inputs.items()) + "|"
            + ";".join(f"{k}={v!r}:{tol!r}" for k, (v, tol) in results.items()))


def cases(seed, count):
    rng = random.Random(seed)

    def pick(lo, hi, places=1):
        return round(rng.uniform(lo, hi), places)

    out = []
    for _ in range(count):
        v, a = pick(0.5, 20), pick(30, 97)
        b, t = pick(20, a - 1), pick(5, 35)
        water, product = dilution(v, a, b, t)
        out.append(line("Разбавление", {"Объём спирта": v, "Крепость спирта": a,
                                        "Нужная крепость": b, "Температура воды": t},
                        {"Воды добавить (со сжатием)": (water, 2e-5 * v + 1e-6),
                         "Объём продукта": (product, 1e-9 * product)}))

        v1, a1, v2, a2 = pick(0.1, 10), pick(0, 100), pick(0.1, 10), pick(0, 100)
        volume, strength = blend(v1, a1, v2, a2)
        out.append(line("Смешивание", {"Объём первой жидкости": v1, "Крепость первой жидкости": a1,
                                       "Объём второй жидкости": v2, "Крепость второй жидкости": a2},
                        {"Объём смеси": (volume, 2e-5 * volume), "Крепость смеси": (strength, 0.002)}))

        weak, strong = pick(0, 60), pick(70, 97)
        target = pick(weak + 1, strong - 1)
        v = pick(0.5, 20)
        added, mixed = fortification(v, weak, strong, target)
        out.append(line("Укрепление", {"Объём слабого спирта": v, "Крепость слабого спирта": weak,
                                       "Крепость крепкого спирта": strong, "Нужная крепость": target},
                        {"Добавить крепкого спирта": (added, 5e-5 * (v + added) + 1e-6),
                         "Объём смеси": (mixed, 5e-5 * mixed)}))

        reading, t = pick(0, 96), pick(0, 40)
        true = oiml.true_strength(reading, t)
        if true is not None and 0.05 < true < 99.95:
            out.append(line("Спиртомер", {"Показание спиртомера": reading, "Температура жидкости": t},
                            {"Истинная крепость при 20 °C": (true, 0.011)}))

        n = rng.randint(1, 10)
        pairs = [(pick(0.05, 3, 2), pick(0, 97)) for _ in range(n)]
        volume, strength, alcohol = jars(pairs)
        inputs = {}
        for i, (v, a) in enumerate(pairs, start=1):
            inputs[f"Банка {i}: объём"], inputs[f"Банка {i}: крепость"] = v, a
        for i in range(n + 1, 11):
            inputs[f"Банка {i}: объём"], inputs[f"Банка {i}: крепость"] = "", ""
        out.append(line("Смешивание банок", inputs,
                        {"Объём смеси": (volume, 2e-5 * volume + 1e-6),
                         "Крепость смеси": (strength, 0.002),
                         "Абсолютный спирт": (alcohol, 1e-9 * n)}))

        g, a = pick(10, 20000), pick(30, 97)
        b = pick(20, a - 1)
        water, product, litres = dilution_by_mass(g, a, b)
        out.append(line("Разбавление по массе", {"Масса спирта": g, "Крепость спирта": a,
                                                 "Нужная крепость": b},
                        {"Воды добавить": (water, 1e-4 * g), "Масса продукта": (product, 1e-4 * g),
                         "Объём продукта": (litres, 1e-4 * litres)}))

        v, t, q = pick(0.5, 50), pick(-20, 40), pick(0, 100)
        v20 = volume_at_20(v, t, q)
        out.append(line("Объём при 20 °C", {"Объём при измерении": v, "Температура жидкости": t,
                                            "Крепость": q},
                        {"Объём, приведённый к 20 °C": (v20, 2e-6 * v)}))

        v, q, e = pick(5, 100), pick(5, 18), pick(70, 95)
        sugar, water, alcohol = sugar_wash(v, q, e)
        out.append(line("Сахарная брага", {"Объём браги": v, "Потенциальная крепость браги": q,
                                           "Практический выход брожения": e},
                        {"Сахар": (sugar, 1e-9 * sugar), "Вода": (water, 1e-9 * v),
                         "Абсолютный спирт в браге": (alcohol, 1e-12 * v)}))

        v, brix, e = pick(1, 100), pick(0, 20), pick(70, 95)
        juice = fruit_wash_alone(v, brix, e)
        q = pick(juice + 0.5, 18)
        sugar, wash = fruit_wash(v, brix, q, e)
        # To a gram per kilogram of sugar: the juice weighed as water is 0.18 % off.
        out.append(line("Фруктовая брага", {"Объём сока": v, "Сахаристость сока": brix,
                                            "Потенциальная крепость браги": q,
                                            "Практический выход брожения": e},
                        {"Сахар добавить": (sugar, 1e-3 * sugar + 1e-9),
                         "Объём браги": (wash, 1e-9 * v),
                         "Или инвертного сахара": (sugar * 1.0526, 1e-3 * sugar * 1.0526 + 1e-9)}))

        reading, t, calibration = pick(1.0, 1.12, 3), pick(5, 35), rng.choice([15.56, 20.0])
        gravity, plato = saccharometer(reading, t, calibration)
        out.append(line("Сахаромер", {"Показание ареометра": reading, "Температура сусла": t,
                                      "Температура градуировки": calibration},
                        {"Плотность при температуре градуировки": (gravity, 1e-9),
                         "То же в °Plato": (plato, 1e-6)}))

        og, fg = pick(1.02, 1.12, 3), pick(0.99, 1.015, 3)
        bi, bf = pick(5, 25), 0.0
        bf = pick(bi / 4, bi / 2)
        wcf = rng.choice([1.0, 1.04])
        abv, fg_brix = refractometer(bi, bf, wcf)
        out.append(line("Крепость браги", {"Плотность до брожения": og, "Плотность после брожения": fg,
                                           "Показание до брожения": bi, "Показание после брожения": bf,
                                           "Поправочный коэффициент сусла": wcf},
                        {"Крепость по ареометру": (hydrometer(og, fg), 1e-9),
                         "По ареометру, простая формула": ((og - fg) * 131.25, 1e-9),
                         "Крепость по рефрактометру": (abv, 1e-9),
                         "Конечная плотность по рефрактометру": (fg_brix, 1e-12)}))

        v, q = pick(1, 30), pick(20, 90)
        fh, ft, s, st = pick(0, 15), pick(0, 20), pick(60, 95), pick(20, 60)
        heads, hearts, hearts_volume, tails, tails_volume = cuts(v, q, fh, ft, s, st)
        out.append(line("Отбор", {"Объём спирта-сырца": v, "Крепость спирта-сырца": q,
                                  "Правило голов": "доля от а.с.", "Доля голов": fh, "Доля хвостов": ft,
                                  "Крепость «тела»": s, "Крепость хвостов": st},
                        {"Головы": (heads, 1e-9 * v), "«Тело»: абсолютный спирт": (hearts, 1e-9 * v),
                         "«Тело» при его крепости": (hearts_volume, 1e-9 * v),
                         "Хвосты: абсолютный спирт": (tails, 1e-9 * v),
                         "Хвосты при их крепости": (tails_volume, 1e-9 * v)}))
    return out + boiling_cases(seed, count)


def boiling_cases(seed, count):
    """A generator of its own, so that the other sheets' cases stay as they were."""
    rng = random.Random(seed + 1)
    out = []
    for _ in range(count):
        pressure = round(rng.uniform(600, 800), 1)
        typed = {"Атмосферное давление": pressure, "Или атмосферное давление в гПа": ""}
        if rng.random() < 0.5:
            hpa = round(pressure / HPA, 1)
            pressure = hpa * HPA
            typed = {"Атмосферное давление": "", "Или атмосферное давление в гПа": hpa}
        water = boiling_point(0.0, pressure)[0]
        lowest = azeotrope(pressure)[1]
        q = round(rng.choice([rng.uniform(0, 15), rng.uniform(0, 100)]), 2)
        pot, head = (round(rng.uniform(lowest + 0.05, water - 0.05), 2) for _ in range(2))
        r = boiling(pressure, q, pot, head)
        out.append(line("Кипение и пар", {**typed, "Крепость жидкости": q, "Температура в кубе": pot,
                                          "Температура пара в голове": head},
                        {"Вода кипит при этом давлении": (r["water"], 0.001),
                         "Жидкость кипит при": (r["boiling"], 0.001),
                         "Крепость пара над ней": (r["vapour"], 0.005),
                         "Крепость жидкости в кубе": (r["pot_liquid"], 0.005),
                         "Крепость пара из куба": (r["pot_vapour"], 0.005),
                         "Крепость дистиллята": (r["head"], 0.005)}))
    return out


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "cases":
        print("\n".join(cases(int(sys.argv[2]), int(sys.argv[3]))))
    elif len(sys.argv) == 2 and sys.argv[1] == "boiling-published":
        print("\n".join(boiling_published()))
    elif len(sys.argv) == 2 and sys.argv[1] == "meter-edges":
        for reading, t, true in meter_edges():
            print(f"{reading}\t{t}\t{'none' if true is None else repr(true)}")
    else:
        sys.exit(__doc__)
