# SPDX-License-Identifier: GPL-3.0-or-later
"""Сахарная брага: sugar and water for a wash of a given potential strength."""
from workbook.vocabulary import REFERENCE, TRUE_VALUES, YELLOW, amount, answer, calculation, \
    check, constant, entry, status, step, up_to_100, wash_strength

# Sugar and water from the inputs alone, for the checks (the steps below
# show only once every check passes).
SUGAR = (f"{{volume}}*{{strength}}/100/([$'{REFERENCE}'.$C$6]*{{efficiency}}/100)")
WATER = f"({{volume}}-{SUGAR}*{constant('sugar_volume')})"

SHEET = calculation(
    "Сахарная брага", "Сахарная брага: сахар и вода", [
        YELLOW + " " + TRUE_VALUES,
        "Сколько сахара и воды взять на брагу нужного объёма и потенциальной крепости "
        "(крепости, которую брага наберёт при заданном практическом выходе), и сколько "
        "спирта она даст. Растворённый сахар занимает около 0,62 л на 1 кг.",
    ],
    answers=[
        status("status", "Проверка данных"),
        answer("sugar", "Сахар", "{alcohol}/({per_kg}*{efficiency}/100)", "кг", "сахароза", 3),
        answer("water", "Вода", "{volume}-{sugar_volume}", "л",
               "объём браги минус объём растворённого сахара", 2),
        answer("alcohol", "Абсолютный спирт в браге", "{volume}*{strength}/100", "л",
               "ожидаемый выход", 3),
        answer("product", "Спирт-сырец заданной крепости", "{alcohol}*100/{product_strength}",
               "л", "весь спирт браги, до отбора голов и хвостов", 3),
    ],
    inputs=[
        entry("volume", "Объём браги", 30, "л"),
        entry("strength", "Потенциальная крепость браги", 12, "% об.",
              "обычно 10–14; дрожжи редко дают больше 18"),
        entry("efficiency", "Практический выход брожения", 90, "% от теории",
              "85–92 для сахарной браги"),
        entry("product_strength", "Крепость спирта-сырца", 40, "% об."),
    ],
    workings=[
        step("per_kg", "Выход на 1 кг сахарозы", f"[$'{REFERENCE}'.$C$6]", "л а.с./кг",
             "теория, лист «Справка»", 4),
        step("sugar_volume", "Объём растворённого сахара", f"{{sugar}}*{constant('sugar_volume')}",
             "л", "", 3),
        step("modulus", "Воды на 1 кг сахара", "{water}/{sugar}", "л/кг",
             "гидромодуль; обычно 4–5", 2),
    ],
    checks=[
        amount("volume", "объём браги", 10000, "л"),
        wash_strength("strength", "потенциальная крепость", "уменьшите её"),
        up_to_100("efficiency", "практический выход"),
        up_to_100("product_strength", "крепость сырца", "% об."),
        check(f"{WATER}<=0", "сахар займёт весь объём: воды не останется"),
        check(f"{SUGAR}>{WATER}*{constant('sugar_solubility')}",
              "столько сахара в этой воде не растворится"),
    ])
