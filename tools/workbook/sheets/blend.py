# SPDX-License-Identifier: GPL-3.0-or-later
"""Смешивание: the volume and strength of a blend of two liquids."""
from workbook.vocabulary import TRUE_VALUES, YELLOW, answer, calculation, check, density_20, \
    entry, mass_fraction, amount, status, step, up_to_100

SHEET = calculation(
    "Смешивание", "Смешивание двух жидкостей", [
        YELLOW + " " + TRUE_VALUES,
        "Объём и крепость смеси двух жидкостей с учётом сжатия (формула плотности OIML R 22); "
        "ниже — простое правило окна программы (среднее крепостей, взвешенное по объёмам). "
        "Вода — жидкость крепостью 0.",
    ],
    answers=[
        status("status", "Проверка данных"),
        answer("volume", "Объём смеси", "({mass_1}+{mass_2})/{density}*1000", "л", "", 4),
        answer("strength", "Крепость смеси",
               "({volume_1}*{strength_1}+{volume_2}*{strength_2})/{volume}", "% об.", "", 3),
        answer("contraction", "Сжатие", "{volume_1}+{volume_2}-{volume}", "л", "", 4),
        answer("naive", "Крепость по простому правилу (окно программы)",
               "({volume_1}*{strength_1}+{volume_2}*{strength_2})/({volume_1}+{volume_2})",
               "% об.", "", 3),
        answer("naive_volume", "Объём по простому правилу", "{volume_1}+{volume_2}", "л", "", 4),
    ],
    inputs=[
        entry("volume_1", "Объём первой жидкости", 1, "л"),
        entry("strength_1", "Крепость первой жидкости", 96, "% об."),
        entry("volume_2", "Объём второй жидкости", 1, "л"),
        entry("strength_2", "Крепость второй жидкости", 40, "% об."),
    ],
    workings=[
        step("p_1", "Массовая доля спирта в первой", mass_fraction("{strength_1}"), "доля", "", 5),
        step("p_2", "Массовая доля спирта во второй", mass_fraction("{strength_2}"), "доля", "", 5),
        step("mass_1", "Масса первой", "{volume_1}*" + density_20("{p_1}") + "/1000", "кг", "", 4),
        step("mass_2", "Масса второй", "{volume_2}*" + density_20("{p_2}") + "/1000", "кг", "", 4),
        step("p", "Массовая доля спирта в смеси",
             "({mass_1}*{p_1}+{mass_2}*{p_2})/({mass_1}+{mass_2})", "доля", "", 5),
        step("density", "Плотность смеси при 20 °C", density_20("{p}"), "кг/м³", "", 3),
    ],
    checks=[
        amount("volume_1", "объём первой", 10000, "л", zero=True),
        up_to_100("strength_1", "крепость первой", "% об.", zero=True),
        amount("volume_2", "объём второй", 10000, "л", zero=True),
        up_to_100("strength_2", "крепость второй", "% об.", zero=True),
        check("{volume_1}+{volume_2}<=0", "обе жидкости — 0 л"),
    ])
