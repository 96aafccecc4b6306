# SPDX-License-Identifier: GPL-3.0-or-later
"""Разбавление: water for a spirit to reach a lower strength, with contraction."""
from workbook.vocabulary import COEFFICIENTS, TRUE_VALUES, YELLOW, amount, answer, between, \
    calculation, check, density, density_20, entry, mass_fraction, status, step, up_to_100

SHEET = calculation(
    "Разбавление", "Разбавление спирта водой", [
        YELLOW + " " + TRUE_VALUES,
        "Сколько воды добавить к спирту, чтобы получить нужную крепость, с учётом сжатия "
        "смеси воды и спирта (формула плотности OIML R 22); ниже — простое правило окна "
        "программы, которое сжатия не учитывает.",
    ],
    answers=[
        status("status", "Проверка данных"),
        answer("water", "Воды добавить (со сжатием)", "{water_mass}/{water_density}*1000", "л",
               "вода отмеряется при её температуре", 4),
        answer("result", "Объём продукта", "{volume}*{from}/{to}", "л",
               "объём этанола сохраняется по определению % об.", 4),
        answer("contraction", "Сжатие",
               f"{{volume}}+{{water_mass}}/[$'{COEFFICIENTS}'.$A$1]*1000-{{result}}", "л", "", 4),
        answer("naive", "Воды по простому правилу (окно программы)",
               "{volume}*{from}/{to}-{volume}", "л", "объём × крепость / нужная крепость − объём", 4),
        answer("difference", "Разница", "{water}-{naive}", "л",
               "вода со сжатием минус вода по простому правилу", 4),
    ],
    inputs=[
        entry("volume", "Объём спирта", 1, "л"),
        entry("from", "Крепость спирта", 96, "% об."),
        entry("to", "Нужная крепость", 40, "% об."),
        entry("temperature", "Температура воды", 20, "°C", "от 0 до 40 °C"),
    ],
    workings=[
        step("p_from", "Массовая доля спирта в исходном", mass_fraction("{from}"), "доля", "", 5),
        step("p_to", "Массовая доля спирта в продукте", mass_fraction("{to}"), "доля", "", 5),
        step("density_from", "Плотность исходного при 20 °C", density_20("{p_from}"), "кг/м³",
             "", 3),
        step("mass_from", "Масса исходного", "{volume}*{density_from}/1000", "кг", "", 4),
        step("mass_to", "Масса продукта", "{mass_from}*{p_from}/{p_to}", "кг", "", 4),
        step("water_mass", "Масса воды", "{mass_to}-{mass_from}", "кг", "", 4),
        step("water_density", "Плотность воды при её температуре", density("0", "{temperature}"),
             "кг/м³", "", 3),
    ],
    checks=[
        amount("volume", "объём спирта", 10000, "л"),
        up_to_100("from", "крепость спирта", "% об."),
        up_to_100("to", "нужная крепость", "% об."),
        check("{to}>{from}", "крепость цели выше исходной"),
        between("temperature", "температура воды", 0, 40, "°C"),
    ])
