# SPDX-License-Identifier: GPL-3.0-or-later
"""Смешивание банок: up to ten collected jars poured together."""
from workbook.vocabulary import TRUE_VALUES, YELLOW, amount, answer, calculation, check, \
    constant, density_20, entry, mass_fraction, status, step, up_to_100

JARS = 10
DEFAULTS = [(0.5, 88), (0.5, 85), (0.5, 80), (0.5, 74)]  # a run's jars as the hearts weaken


def each(template):
    return "+".join(template.format(n=n) for n in range(1, JARS + 1))


def jar_inputs():
    rows = []
    for n in range(1, JARS + 1):
        volume, strength = DEFAULTS[n - 1] if n <= len(DEFAULTS) else (None, None)
        rows.append(entry(f"volume_{n}", f"Банка {n}: объём", volume, "л",
                          "пусто — банки нет" if n == 1 else ""))
        rows.append(entry(f"strength_{n}", f"Банка {n}: крепость", strength, "% об."))
    return rows


def jar_steps():
    """Each jar's mass: its volume at the density of its strength (its mass
    fraction from the strength table)."""
    return [step(f"mass_{n}", f"Банка {n}: масса",
                 f"IF(ISNUMBER({{volume_{n}}});{{volume_{n}}}*"
                 f"{density_20(mass_fraction(f'{{strength_{n}}}'))}/1000;0)", "кг", "", 4)
            for n in range(1, JARS + 1)]


def jar_checks():
    checks = []
    for n in range(1, JARS + 1):
        what = f"банка {n}"
        checks.append(amount(f"volume_{n}", f"{what}, объём", 10000, "л", zero=True, blank=True))
        checks.append(up_to_100(f"strength_{n}", f"{what}, крепость", "% об.", zero=True,
                                blank=True))
        checks.append(check(f"ISBLANK({{volume_{n}}})<>ISBLANK({{strength_{n}}})",
                        f"{what}: введите и объём, и крепость (или ни того, ни другого)"))
    return checks


SHEET = calculation(
    "Смешивание банок", "Смешивание банок: объём и крепость всего собранного", [
        YELLOW + " " + TRUE_VALUES,
        f"До {JARS} банок (объём и крепость каждой) сливаются вместе: объём смеси — с "
        "учётом сжатия (формула плотности OIML R 22, сохраняются масса и масса этанола), "
        "крепость — по абсолютному спирту. Пустые строки — банок нет.",
    ],
    answers=[
        status("status", "Проверка данных"),
        answer("volume", "Объём смеси", "{mass}/{density}*1000", "л", "со сжатием", 4),
        answer("strength", "Крепость смеси", "{alcohol}*100/{volume}", "% об.", "", 2),
        answer("alcohol", "Абсолютный спирт", each("IF(ISNUMBER({{volume_{n}}});"
                                                   "{{volume_{n}}}*{{strength_{n}}}/100;0)"),
               "л а.с.", "сумма по банкам: объём × крепость / 100", 4),
        answer("contraction", "Сжатие", "{poured}-{volume}", "л", "сумма объёмов минус смесь", 4),
    ],
    inputs=jar_inputs(),
    workings=[
        *jar_steps(),
        step("poured", "Сумма объёмов", each("IF(ISNUMBER({{volume_{n}}});{{volume_{n}}};0)"),
             "л", "", 4),
        step("mass", "Масса смеси", each("{{mass_{n}}}"), "кг", "", 4),
        # The ethanol's mass is that of its volume: % vol is the ethanol's own volume.
        step("p", "Массовая доля этанола в смеси",
             f"{{alcohol}}*{constant('rho_ethanol')}/1000/{{mass}}", "доля",
             "а.с. × плотность этанола / масса смеси", 5),
        step("density", "Плотность смеси при 20 °C", density_20("{p}"), "кг/м³", "", 3),
    ],
    checks=[
        *jar_checks(),
        check("(" + each("IF(ISNUMBER({{volume_{n}}});{{volume_{n}}};0)") + ")<=0",
              "введите хотя бы одну банку с объёмом больше 0"),
    ])
