# SPDX-License-Identifier: GPL-3.0-or-later
"""Фруктовая брага: sugar to add to a juice of known °Brix for a target
potential strength, and the same as invert sugar."""
from workbook.vocabulary import REFERENCE, TRUE_VALUES, YELLOW, amount, answer, between, \
    calculation, check, constant, entry, gravity, status, step, up_to_100, wash_strength

SUCROSE = f"[$'{REFERENCE}'.$C$6]"  # l of absolute alcohol a kilogram of sucrose gives
HEXOSE = f"[$'{REFERENCE}'.$C$7]"  # and of glucose or fructose, the fruit's sugars

# The juice's own sugar, kg, and the sugar to add, from the inputs alone (for
# the check that some is needed). A specific gravity is relative to water at
# 20 °C, so a litre of juice weighs SG × 0.99820 kg. Added sucrose dissolves
# and takes volume:
# yield × (juice sugar × its yield + sugar × sucrose's) = strength × (volume
# + sugar × its volume), solved for the sugar.
WATER_KG_PER_L = f"{constant('rho_water')}/1000"
JUICE_SUGAR = f"{{volume}}*{gravity('{brix}')}*{WATER_KG_PER_L}*{{brix}}/100"
SUGAR = (f"({{strength}}/100*{{volume}}-{{efficiency}}/100*{HEXOSE}*{JUICE_SUGAR})"
         f"/({{efficiency}}/100*{SUCROSE}-{{strength}}/100*{constant('sugar_volume')})")

SHEET = calculation(
    "Фруктовая брага", "Фруктовая брага: сколько сахара добавить к соку", [
        YELLOW + " " + TRUE_VALUES,
        "Сок (или сусло) известного объёма и сахаристости по рефрактометру (°Brix — граммы "
        "сахара в 100 г сока); сахар его — глюкоза и фруктоза (0,648 л а.с./кг), добавленная "
        "сахароза даёт 0,6821 л а.с./кг и занимает 0,62 л/кг. Сахар можно добавить "
        "инвертным сиропом: из 1 кг сахарозы выходит 1,0526 кг инвертного сахара.",
    ],
    answers=[
        status("status", "Проверка данных"),
        answer("sugar", "Сахар добавить", SUGAR, "кг", "сахароза", 3),
        answer("invert", "Или инвертного сахара", f"{{sugar}}*{constant('invert')}", "кг",
               "сахара в сиропе, без его воды", 3),
        answer("wash", "Объём браги", f"{{volume}}+{{sugar}}*{constant('sugar_volume')}", "л",
               "сок и растворённый сахар", 2),
        answer("alcohol", "Абсолютный спирт в браге", "{wash}*{strength}/100", "л а.с.",
               "ожидаемый выход", 3),
    ],
    inputs=[
        entry("volume", "Объём сока", 20, "л"),
        entry("brix", "Сахаристость сока", 12, "°Brix", "по рефрактометру, при 20 °C"),
        entry("strength", "Потенциальная крепость браги", 12, "% об.", "обычно 10–14"),
        entry("efficiency", "Практический выход брожения", 90, "% от теории",
              "85–92 для сахарной и фруктовой браги"),
    ],
    workings=[
        step("juice_gravity", "Плотность сока", gravity("{brix}"), "отн.", "°Brix → плотность", 4),
        step("juice_mass", "Масса сока", f"{{volume}}*{{juice_gravity}}*{WATER_KG_PER_L}", "кг",
             "объём × плотность × 0,9982 кг/л (вода при 20 °C)", 3),
        step("juice_sugar", "Сахар в соке", "{juice_mass}*{brix}/100", "кг",
             "масса сока × °Brix / 100", 3),
        step("juice_strength", "Потенциальная крепость одного сока",
             f"{{efficiency}}/100*{HEXOSE}*{{juice_sugar}}/{{volume}}*100", "% об.",
             "без добавленного сахара", 2),
    ],
    checks=[
        amount("volume", "объём сока", 10000, "л"),
        between("brix", "сахаристость", 0, 35, "°Brix"),
        wash_strength("strength", "потенциальная крепость", "уменьшите её"),
        between("efficiency", "практический выход", 50, 100, "%"),
        check(f"{SUGAR}<0", "сок сам даёт такую крепость: сахар не нужен"),
    ])
