# SPDX-License-Identifier: GPL-3.0-or-later
"""Спиртомер: the true strength behind an alcoholmeter read at another
temperature, interpolated in «Таблица спиртомера»."""
from workbook.vocabulary import METER_TABLE, YELLOW, answer, between, calculation, entry, status, \
    step, up_to_100


NO_MIXTURE = "нет смеси спирта и воды с таким показанием при этой температуре"
# How far the interpolation may stray past 0 and 100 % at the table's edges.
EDGE = 0.01


def table_nodes():
    """The four table nodes around the reading. Beyond 0 and 100 % the table
    goes on (the formula continued), so that readings near the edges have
    all four."""
    return [step(key, f"Узел таблицы {name}", f"INDEX({METER_TABLE};{{i}}+{di};{{j}}+{dj})",
                 "% об.", "", 4)
            for key, di, dj, name in [("v00", 1, 1, "(i, j)"), ("v10", 2, 1, "(i+1, j)"),
                                      ("v01", 1, 2, "(i, j+1)"), ("v11", 2, 2, "(i+1, j+1)")]]


SHEET = calculation(
    "Спиртомер", "Спиртомер: поправка на температуру", [
        YELLOW + " Крепость — % об. при 20 °C.",
        "Истинная крепость при 20 °C по показанию стеклянного спиртомера, градуированного "
        "при 20 °C, при другой температуре жидкости. «Таблица спиртомера» посчитана по "
        "формуле OIML R 22 с поправкой на расширение стекла (25·10⁻⁶ 1/°C, ISO 1768); "
        "между её узлами — линейная интерполяция. Серые курсивные числа таблицы — за "
        "пределами 0–100 %, такой смеси нет: они продолжают формулу, чтобы у краёв таблицы "
        "интерполяция шла по четырём узлам.",
    ],
    answers=[
        status("status", "Проверка данных", answer="strength", message=NO_MIXTURE),
        answer("strength", "Истинная крепость при 20 °C",
               f'IF(OR({{interpolated}}<{-EDGE};{{interpolated}}>{100 + EDGE});"нет такой смеси";'
               "MIN(MAX({interpolated};0);100))",
               "% об.", "правило «40 при 30 °C — около 36» выполняется", 2),
    ],
    inputs=[
        entry("reading", "Показание спиртомера", 40, "% об."),
        entry("temperature", "Температура жидкости", 30, "°C", "таблица: от 0 до 40 °C"),
    ],
    workings=[
        step("i", "Строка таблицы", "MIN(INT({reading});99)", "", "показание, целые", 0),
        step("j", "Столбец таблицы", "MIN(INT({temperature});39)", "", "температура, целые", 0),
        step("fr", "Доля шага по показанию", "{reading}-{i}", "", "", 3),
        step("ft", "Доля шага по температуре", "{temperature}-{j}", "", "", 3),
        *table_nodes(),
        step("interpolated", "Между узлами",
             "{v00}*(1-{fr})*(1-{ft})+{v10}*{fr}*(1-{ft})+{v01}*(1-{fr})*{ft}+{v11}*{fr}*{ft}",
             "% об.", "меньше 0 или больше 100 — такой смеси нет", 4),
    ],
    checks=[
        up_to_100("reading", "показание", "% об.", zero=True),
        between("temperature", "температура", 0, 40, "°C"),
    ])
