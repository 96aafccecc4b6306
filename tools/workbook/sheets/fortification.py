# SPDX-License-Identifier: GPL-3.0-or-later
"""Укрепление: how much strong spirit brings a weak one to a target strength."""
from workbook.vocabulary import TRUE_VALUES, YELLOW, answer, calculation, check, density_20, \
    entry, mass_fraction, amount, status, step, up_to_100

SHEET = calculation(
    "Укрепление", "Укрепление: сколько крепкого спирта добавить", [
        YELLOW + " " + TRUE_VALUES,
        "Сколько крепкого спирта добавить к слабому, чтобы получить нужную крепость, с "
        "учётом сжатия (формула плотности OIML R 22): сохраняются масса и масса этанола.",
    ],
    answers=[
        status("status", "Проверка данных"),
        answer("strong", "Добавить крепкого спирта", "{mass_strong}/{density_strong}*1000", "л",
               "", 4),
        answer("result", "Объём смеси", "({mass_weak}+{mass_strong})/{density_target}*1000", "л",
               "", 4),
        answer("contraction", "Сжатие", "{volume}+{strong}-{result}", "л", "", 4),
        answer("naive", "По простому правилу", "{volume}*({target}-{weak})/({strength}-{target})",
               "л", "без сжатия: средняя крепость по объёмам", 4),
    ],
    inputs=[
        entry("volume", "Объём слабого спирта", 5, "л"),
        entry("weak", "Крепость слабого спирта", 30, "% об.", "0 — вода"),
        entry("strength", "Крепость крепкого спирта", 96, "% об."),
        entry("target", "Нужная крепость", 40, "% об."),
    ],
    workings=[
        step("p_weak", "Массовая доля спирта в слабом", mass_fraction("{weak}"), "доля", "", 5),
        step("p_strong", "Массовая доля спирта в крепком", mass_fraction("{strength}"), "доля",
             "", 5),
        step("p_target", "Массовая доля спирта в смеси", mass_fraction("{target}"), "доля", "", 5),
        step("density_weak", "Плотность слабого при 20 °C", density_20("{p_weak}"), "кг/м³", "",
             3),
        step("density_strong", "Плотность крепкого при 20 °C", density_20("{p_strong}"), "кг/м³",
             "", 3),
        step("density_target", "Плотность смеси при 20 °C", density_20("{p_target}"), "кг/м³",
             "", 3),
        step("mass_weak", "Масса слабого", "{volume}*{density_weak}/1000", "кг", "", 4),
        step("mass_strong", "Масса крепкого",
             "{mass_weak}*({p_target}-{p_weak})/({p_strong}-{p_target})", "кг",
             "из баланса этанола", 4),
    ],
    checks=[
        amount("volume", "объём слабого", 10000, "л"),
        up_to_100("weak", "крепость слабого", "% об.", zero=True),
        up_to_100("strength", "крепость крепкого", "% об."),
        up_to_100("target", "нужная крепость", "% об."),
        check("{target}<={weak}", "нужная крепость не выше слабого"),
        check("{target}>={strength}", "нужная крепость не ниже крепкого"),
    ])
