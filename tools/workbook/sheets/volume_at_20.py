# SPDX-License-Identifier: GPL-3.0-or-later
"""Объём при 20 °C: a volume measured at another temperature brought to 20 °C."""
from workbook.vocabulary import YELLOW, answer, calculation, density, density_20, entry, \
    mass_fraction, amount, between, status, step, up_to_100

SHEET = calculation(
    "Объём при 20 °C", "Объём при 20 °C", [
        YELLOW,
        "Объём спирта, измеренный при другой температуре, приведённый к 20 °C: "
        "V20 = Vt × ρ(t) / ρ(20) по формуле плотности OIML R 22 (расширение посуды не "
        "учитывается). Крепость — истинная, при 20 °C (лист «Спиртомер»).",
    ],
    answers=[
        status("status", "Проверка данных"),
        answer("volume_20", "Объём, приведённый к 20 °C", "{volume}*{factor}", "л", "", 4),
        answer("factor", "Множитель V20 / Vt", "{density_t}/{density_20}", "", "", 5),
    ],
    inputs=[
        entry("volume", "Объём при измерении", 10, "л"),
        entry("temperature", "Температура жидкости", 30, "°C", "от −20 до 40 °C"),
        entry("strength", "Крепость", 40, "% об.", "истинная, при 20 °C"),
    ],
    workings=[
        step("p", "Массовая доля спирта", mass_fraction("{strength}"), "доля", "", 5),
        step("density_t", "Плотность при температуре измерения", density("{p}", "{temperature}"),
             "кг/м³", "", 3),
        step("density_20", "Плотность при 20 °C", density_20("{p}"), "кг/м³", "", 3),
    ],
    checks=[
        amount("volume", "объём", 10000, "л"),
        between("temperature", "температура", -20, 40, "°C"),
        up_to_100("strength", "крепость", "% об.", zero=True),
    ])
