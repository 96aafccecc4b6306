# SPDX-License-Identifier: GPL-3.0-or-later
"""Кипение и пар: the boiling temperature of a wash or raw spirit and the
strength of the vapour above it, the liquid and vapour of a still from its
temperature, and the distillate from the vapour's temperature at the head,
at the day's pressure. The equilibrium is tabulated in «Таблица кипения»
(tools/ethanol_water.py); the pressure enters through the formulas."""
from workbook.sheets.tables import T_ROWS, T_STEP, boiling_rising_rows
from workbook.vocabulary import BOILING, NOT_COMPUTED, YELLOW, answer, between, calculation, \
    check, constant, density_20, entry, status, step, up_to_100

LIQUID, POT, HEAD = "liquid", "pot", "head"


def column(letter, rows):
    return f"[$'{BOILING}'.${letter}$2:.${letter}${rows + 1}]"


TEMPERATURES, ETHANOL, WATER = (column(c, T_ROWS) for c in "ABC")
# Only the rows below the azeotrope, where the bubble pressure rises with
# the strength: a count of rows below the pressure then finds the row.
RISING = boiling_rising_rows()
MOLE, ETHANOL_TERM, WATER_TERM = (column(c, RISING) for c in "EFG")
ALL_ETHANOL_TERM, ALL_WATER_TERM = column("F", 1001), column("G", 1001)


def vapour_pressure(substance, t):
    """Antoine's equation, mm Hg."""
    a, b, c = (constant(f"antoine_{substance}_{k}") for k in "abc")
    return f"10^({a}-{b}/({c}+{t}))"


def strength_of(y):
    """% vol at 20 °C of a mixture of ethanol mole fraction y: its mass
    fraction, then the density formula."""
    e, w = constant("molar_ethanol"), constant("molar_water")
    p = f"({e}*{y}/({e}*{y}+{w}*(1-{y})))"
    return f"100*{p}*{density_20(p)}/{constant('rho_ethanol')}"


def interpolated(table, q):
    """A column of the strength rows at q % vol, between its 0.1 % steps."""
    i = f"MIN(INT({q}*10+0.000001);999)"
    return f"INDEX({table};{i}+1)+(INDEX({table};{i}+2)-INDEX({table};{i}+1))*({q}*10-{i})"


def row_below(pressures, last):
    """The last row whose pressure is below the day's, kept inside the table."""
    return f"MIN(MAX(SUMPRODUCT(({pressures}<{{pressure}})*1);1);{last - 1})"


def equilibrium(prefix, where):
    """From a temperature, the liquid boiling at it and the vapour over that
    liquid: the strength row whose bubble pressure at that temperature is
    the day's, between two rows in a straight line."""
    t = "{%s_t}" % prefix
    pe, pw, k, f = ("{%s_%s}" % (prefix, name) for name in ("pe", "pw", "k", "f"))

    def bubble(n):
        return f"(INDEX({ETHANOL_TERM};{k}+{n})*{pe}+INDEX({WATER_TERM};{k}+{n})*{pw})"

    steps = [
        step(f"{prefix}_pe", f"{where}: давление пара этанола", vapour_pressure("ethanol", t),
             "мм рт. ст.", "уравнение Антуана", 1, prefix),
        step(f"{prefix}_pw", f"{where}: давление пара воды", vapour_pressure("water", t),
             "мм рт. ст.", "", 1, prefix),
        step(f"{prefix}_k", f"{where}: строка «Таблицы кипения»",
             row_below(f"{ETHANOL_TERM}*{pe}+{WATER_TERM}*{pw}", RISING), "",
             "последняя, где жидкость кипит ниже", 0, prefix),
        step(f"{prefix}_f", f"{where}: доля шага таблицы",
             f"({{pressure}}-{bubble(0)})/({bubble(1)}-{bubble(0)})", "", "", 4, prefix),
        step(f"{prefix}_y", f"{where}: мольная доля этанола в паре",
             f"(INDEX({ETHANOL_TERM};{k})+(INDEX({ETHANOL_TERM};{k}+1)-INDEX({ETHANOL_TERM};{k}))"
             f"*{f})*{pe}/{{pressure}}", "", "x·γ × давление пара этанола / давление", 5, prefix),
    ]
    if prefix == POT:
        steps.insert(4, step(f"{prefix}_x", f"{where}: мольная доля этанола в жидкости",
                             f"INDEX({MOLE};{k})+(INDEX({MOLE};{k}+1)-INDEX({MOLE};{k}))*{f}",
                             "", "", 5, prefix))
    return steps


def temperature_checks(prefix, what):
    t = "{%s_t}" % prefix
    return [
        check("{check:main}>0", NOT_COMPUTED),
        between(f"{prefix}_t", what, 50, 110, "°C"),
        check(f"{vapour_pressure('water', t)}>{{pressure}}",
              f"{what} выше кипения воды при этом давлении"),
        check(f"INDEX({ETHANOL_TERM};{RISING})*{vapour_pressure('ethanol', t)}"
              f"+INDEX({WATER_TERM};{RISING})*{vapour_pressure('water', t)}<{{pressure}}",
              f"{what} ниже кипения азеотропа (≈97 % об.) при этом давлении"),
    ]


SHEET = calculation(
    "Кипение и пар", "Кипение и пар: температура и крепость пара", [
        YELLOW + " Крепость — % об. при 20 °C.",
        "Жидкость кипит, когда давление её пара равно атмосферному; пар над ней крепче, и "
        "сконденсированный он — дистиллят простого перегонного куба. Модель: закон Рауля с "
        "коэффициентами активности ван Лаара (Perry's Chemical Engineers' Handbook) и "
        "уравнения Антуана для этанола и воды (Dortmund Data Bank); против опытов Carey и "
        "Lewis (1932) при 760 мм рт. ст. — температуры в пределах 0,6 °C, пар в пределах "
        "0,01 мольной доли. Посчитано в «Таблице кипения», давление — в формулах.",
        "Пар в голове колонны при температуре t — на точке росы: он того же состава, что пар "
        "над жидкостью, кипящей при t. Температура в кубе — от кипения азеотропа (около "
        "97 % об.) до кипения воды при этом давлении.",
    ],
    answers=[
        status("status", "Проверка: давление"),
        answer("water_boils", "Вода кипит при этом давлении",
               f"INDEX({TEMPERATURES};{{water_k}})+{T_STEP}*({{pressure}}-INDEX({WATER};{{water_k}}))"
               f"/(INDEX({WATER};{{water_k}}+1)-INDEX({WATER};{{water_k}}))", "°C",
               "при 760 мм рт. ст. — 100 °C", 2),
        status("liquid_status", "Проверка: по крепости", LIQUID),
        answer("boiling", "Жидкость кипит при",
               f"INDEX({TEMPERATURES};{{k}})+{T_STEP}*({{pressure}}-{{bubble_k}})"
               "/({bubble_next}-{bubble_k})",
               "°C", "брага, спирт-сырец — по их крепости", 2, LIQUID),
        answer("vapour", "Крепость пара над ней", strength_of("{y}"), "% об.",
               "дистиллят куба в начале перегонки", 2, LIQUID),
        status("pot_status", "Проверка: температура в кубе", POT),
        answer("pot_liquid", "Крепость жидкости в кубе", strength_of("{pot_x}"), "% об.",
               "сейчас, при этой температуре", 2, POT),
        answer("pot_vapour", "Крепость пара из куба", strength_of("{pot_y}"), "% об.",
               "и дистиллята простого куба", 2, POT),
        status("head_status", "Проверка: температура пара", HEAD),
        answer("head_distillate", "Крепость дистиллята", strength_of("{head_y}"), "% об.",
               "пара в голове при этой температуре", 2, HEAD),
    ],
    inputs=[
        entry("mm", "Атмосферное давление", 760, "мм рт. ст.",
              "по барометру; пусто, если вводите в гПа"),
        entry("hpa", "Или атмосферное давление в гПа", None, "гПа",
              "пусто, если введено в мм рт. ст."),
        entry("strength", "Крепость жидкости", 10, "% об.", "браги или спирта-сырца"),
        entry("pot_t", "Температура в кубе", 92, "°C", "термометр в жидкости"),
        entry("head_t", "Температура пара в голове", 80, "°C", "у отвода в холодильник"),
    ],
    workings=[
        step("pressure", "Давление в расчёте",
             f"IF(ISNUMBER({{mm}});{{mm}};{{hpa}}*{constant('mm_per_hpa')})", "мм рт. ст.", "",
             1),
        step("water_k", "Вода: строка «Таблицы кипения»", row_below(WATER, T_ROWS), "",
             "", 0),
        step("a", "x·γ этанола в жидкости", interpolated(ALL_ETHANOL_TERM, "{strength}"), "",
             "по «Таблице кипения»", 5, LIQUID),
        step("b", "(1 − x)·γ воды в жидкости", interpolated(ALL_WATER_TERM, "{strength}"), "",
             "", 5, LIQUID),
        step("k", "Жидкость: строка «Таблицы кипения»",
             row_below(f"{{a}}*{ETHANOL}+{{b}}*{WATER}", T_ROWS), "",
             "последняя, где давление её пара ниже", 0, LIQUID),
        step("bubble_k", "Давление её пара в этой строке",
             f"{{a}}*INDEX({ETHANOL};{{k}})+{{b}}*INDEX({WATER};{{k}})", "мм рт. ст.", "", 1,
             LIQUID),
        step("bubble_next", "И в следующей",
             f"{{a}}*INDEX({ETHANOL};{{k}}+1)+{{b}}*INDEX({WATER};{{k}}+1)", "мм рт. ст.", "", 1,
             LIQUID),
        step("y", "Мольная доля этанола в паре",
             f"{{a}}*(INDEX({ETHANOL};{{k}})+(INDEX({ETHANOL};{{k}}+1)-INDEX({ETHANOL};{{k}}))"
             f"*({{pressure}}-{{bubble_k}})/({{bubble_next}}-{{bubble_k}}))/{{pressure}}", "",
             "x·γ × давление пара этанола / давление", 5, LIQUID),
        *equilibrium(POT, "Куб"),
        *equilibrium(HEAD, "Голова"),
    ],
    checks={
        "main": [
            between("mm", "давление", 600, 800, "мм рт. ст.", blank=True),
            between("hpa", "давление в гПа", 800, 1066, "гПа", blank=True),
            check("AND(ISBLANK({mm});ISBLANK({hpa}))",
                  "введите давление: в мм рт. ст. или в гПа"),
            check("AND(NOT(ISBLANK({mm}));NOT(ISBLANK({hpa})))",
                  "давление введено дважды: оставьте одно — в мм рт. ст. или в гПа"),
        ],
        LIQUID: [check("{check:main}>0", NOT_COMPUTED),
                 up_to_100("strength", "крепость жидкости", "% об.", zero=True)],
        POT: temperature_checks(POT, "температура в кубе"),
        HEAD: temperature_checks(HEAD, "температура пара"),
    })
