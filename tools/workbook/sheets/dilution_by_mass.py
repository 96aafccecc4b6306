# SPDX-License-Identifier: GPL-3.0-or-later
"""Разбавление по массе: grams of water for a weighed spirit to reach a lower
strength, and the mass and volume of the result."""
from workbook.vocabulary import TRUE_VALUES, YELLOW, amount, answer, calculation, check, \
    density_20, entry, mass_fraction, status, step, up_to_100

SHEET = calculation(
    "Разбавление по массе", "Разбавление по массе: сколько граммов воды добавить", [
        YELLOW + " " + TRUE_VALUES,
        "Для тех, кто взвешивает: спирт известной массы и крепости разбавляется водой до "
        "нужной крепости. Масса этанола сохраняется, поэтому воды по массе — масса × "
        "(доля этанола в спирте / доля в продукте − 1); объём продукта — по формуле "
        "плотности OIML R 22 при 20 °C.",
    ],
    answers=[
        status("status", "Проверка данных"),
        answer("water", "Воды добавить", "{mass}*({p_from}/{p_to}-1)", "г",
               "взвесьте воду; 1 г воды при 20 °C — около 1 мл", 1),
        answer("product_mass", "Масса продукта", "{mass}+{water}", "г", "", 1),
        answer("product_volume", "Объём продукта", "{product_mass}/{density_to}", "л",
               "при 20 °C", 4),
        answer("alcohol", "Абсолютный спирт", "{mass}*{p_from}/{density_ethanol}", "л а.с.",
               "в спирте и в продукте один и тот же", 4),
    ],
    inputs=[
        entry("mass", "Масса спирта", 1000, "г", "на весах, без тары"),
        entry("from", "Крепость спирта", 96, "% об."),
        entry("to", "Нужная крепость", 40, "% об."),
    ],
    workings=[
        step("p_from", "Массовая доля этанола в спирте", mass_fraction("{from}"), "доля", "", 5),
        step("p_to", "Массовая доля этанола в продукте", mass_fraction("{to}"), "доля", "", 5),
        step("density_to", "Плотность продукта при 20 °C", density_20("{p_to}"), "г/л", "", 3),
        step("density_ethanol", "Плотность этанола при 20 °C", density_20("1"), "г/л", "", 3),
    ],
    checks=[
        amount("mass", "масса спирта", 10000000, "г"),
        up_to_100("from", "крепость спирта", "% об."),
        up_to_100("to", "нужная крепость", "% об."),
        check("{to}>={from}", "нужная крепость не ниже крепости спирта"),
    ])
