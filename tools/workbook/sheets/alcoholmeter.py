"""Спиртомер: the true strength behind an alcoholmeter read at another
temperature, interpolated in «Таблица спиртомера»."""
from workbook.vocabulary import METER_TABLE, YELLOW, answer, calculation, entry, number, status, \
    step, up_to_100


def table_nodes():
    """The four table nodes around the reading, each "нет" where the table
    has no mixture (a formula that named an empty node would give 0 in
    Excel), and how many there are."""
    steps, present = [], []
    for key, di, dj, name in [("v00", 1, 1, "(i, j)"), ("v10", 2, 1, "(i+1, j)"),
                              ("v01", 1, 2, "(i, j+1)"), ("v11", 2, 2, "(i+1, j+1)")]:
        node = f"INDEX({METER_TABLE};{{i}}+{di};{{j}}+{dj})"
        present.append(f"ISNUMBER({node})")
        steps.append(step(key, f"Узел таблицы {name}", f'IF(ISNUMBER({node});{node};"нет")',
                          "% об.", "", 4))
    steps.append(step("nodes", "Узлов в таблице", "+".join(f"IF({n};1;0)" for n in present), "",
                      "меньше 4 — смеси с такими показаниями нет", 0))
    return steps


SHEET = calculation(
    "Спиртомер", "Спиртомер: поправка на температуру", [
        YELLOW + " Крепость — % об. при 20 °C.",
        "Истинная крепость при 20 °C по показанию стеклянного спиртомера, градуированного "
        "при 20 °C, при другой температуре жидкости. «Таблица спиртомера» посчитана по "
        "формуле OIML R 22 с поправкой на расширение стекла (25·10⁻⁶ 1/°C, ISO 1768); "
        "между её узлами — линейная интерполяция.",
    ],
    answers=[
        status("status", "Проверка данных", answer="strength"),
        answer("strength", "Истинная крепость при 20 °C",
               'IF({nodes}<4;"вне таблицы: такой смеси нет";'
               "{v00}*(1-{fr})*(1-{ft})+{v10}*{fr}*(1-{ft})+{v01}*(1-{fr})*{ft}+{v11}*{fr}*{ft})",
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
    ],
    checks=[
        up_to_100("reading", "показание", "% об.", zero=True),
        number("temperature", "температура", "от 0 до 40 °C", low=0, high=40, percent=False),
    ])
