# SPDX-License-Identifier: GPL-3.0-or-later
"""Кипение и пар: the boiling temperature of a wash or raw spirit and the
strength of the vapour above it, the liquid and vapour of a still from its
temperature, and the distillate from the vapour's temperature at the head,
at the day's pressure. The equilibrium is tabulated in «Таблица кипения»
(tools/ethanol_water.py); the pressure enters through the formulas."""
from workbook.sheets.tables import HIGHEST_PRESSURE, LOWEST_PRESSURE, T_ROWS, T_STEP, \
    azeotropes, boiling_rising_rows
from workbook.vocabulary import BOILING, NOT_COMPUTED, YELLOW, answer, between, calculation, \
    check, constant, density_20, entry, number_text, shown, status, step, up_to_100, warning

LIQUID, POT, HEAD = "liquid", "pot", "head"
# A still's temperature this far below the model's azeotrope is answered as
# the azeotrope: the measured one lies within it.
AZEOTROPE_TOLERANCE = 0.05  # K
# The thermometer's error whose effect each answer from a temperature shows
# when it moves the answer by more than SENSITIVE % vol.
THERMOMETER, SENSITIVE = 0.3, 1


def column(letter, rows):
    return f"[$'{BOILING}'.${letter}$2:.${letter}${rows + 1}]"


TEMPERATURES, ETHANOL, WATER = (column(c, T_ROWS) for c in "ABC")
# Only the rows below the azeotrope, where the bubble pressure rises with
# the strength: a count of rows below the pressure then finds the row.
RISING = boiling_rising_rows()
AZEOTROPES = azeotropes()
MOLE, ETHANOL_TERM, WATER_TERM = (column(c, RISING) for c in "EFG")
# The strength rows below the azeotrope at the day's pressure.
AZEOTROPE_ROWS = f"SUMPRODUCT(({MOLE}<{{azeotrope}})*1)"
ALL_MOLE, ALL_ETHANOL_TERM, ALL_WATER_TERM = (column(c, 1001) for c in "EFG")


def vapour_pressure(substance, t):
    """Antoine's equation, mm Hg."""
    a, b, c = (constant(f"antoine_{substance}_{k}") for k in "abc")
    return f"10^({a}-{b}/({c}+{t}))"


def kelvin(t):
    return f"({t}+273.15)"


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


def partial(x, term, pressure, t):
    """A component's share of the bubble pressure: x·γ × its vapour pressure."""
    return f"{x}*10^({term}/{kelvin(t)})*{pressure}"


def strength_bubble(n, k, t, pe, pw):
    """The bubble pressure of strength row k + n at t, and its ethanol's part."""
    def at(table):
        return f"INDEX({table};{k}+{n})"
    ethanol = partial(at(MOLE), at(ETHANOL_TERM), pe, t)
    return f"({ethanol}+{partial(f'(1-{at(MOLE)})', at(WATER_TERM), pw, t)})", ethanol


def all_strength_bubbles(t, pe, pw):
    """The bubble pressures of every rising strength row at t, as an array."""
    return (f"{partial(MOLE, ETHANOL_TERM, pe, t)}"
            f"+{partial(f'(1-{MOLE})', WATER_TERM, pw, t)}")


def rising(substance, term, t):
    """d ln(γ × vapour pressure) / dt of a component, 1/°C: Antoine's slope,
    less d ln γ / dt = -ln 10 × T·lg γ / T² (the activity falls as the
    temperature rises)."""
    b, c = constant(f"antoine_{substance}_b"), constant(f"antoine_{substance}_c")
    return f"LN(10)*({b}/({c}+{t})^2-{term}/{kelvin(t)}^2)"


def equilibrium(prefix, where):
    """From a temperature, the liquid boiling at it and the vapour over that
    liquid: the strength row whose bubble pressure at that temperature is
    the day's, between two rows in a straight line; at or just below the
    temperature of the last row before the azeotrope, the azeotrope itself.
    And the vapour at the thermometer's error above, in a straight line:
    along the boiling liquid, rows per degree = -(d bubble / dt) / (step of
    the bubble pressure between the rows)."""
    t = "{%s_t}" % prefix
    pe, pw = vapour_pressure("ethanol", t), vapour_pressure("water", t)
    k, f, b0, e0, b1, e1 = ("{%s_%s}" % (prefix, name) for name in ("k", "f", "b0", "e0", "b1", "e1"))
    at_azeotrope = f"{f}>=1"
    steps = [
        step(f"{prefix}_k", f"{where}: строка «Таблицы кипения»",
             f"MIN(MAX(SUMPRODUCT(({all_strength_bubbles(t, pe, pw)}<{{pressure}})"
             f"*({MOLE}<{{azeotrope}}));1);{AZEOTROPE_ROWS}-1)", "",
             "последняя, где жидкость кипит ниже", 0, prefix),
    ]
    for n, (b, e, words) in enumerate(((b0, e0, "в ней"), (b1, e1, "в следующей"))):
        bubble, ethanol = strength_bubble(n, k, t, pe, pw)
        steps += [
            step(b[1:-1], f"{where}: давление пара {words}", bubble, "мм рт. ст.",
                 "уравнения Антуана" if not n else "", 1, prefix),
            step(e[1:-1], f"{where}: из него этанола", ethanol, "мм рт. ст.", "", 1, prefix),
        ]
    steps.append(step(f"{prefix}_f", f"{where}: доля шага таблицы",
                      f"MAX(0;MIN(1;({{pressure}}-{b0})/({b1}-{b0})))", "", "1 — азеотроп", 4,
                      prefix))
    if prefix == POT:
        steps += [
            step(f"{prefix}_x", f"{where}: мольная доля этанола в жидкости",
                 f"IF({at_azeotrope};{{azeotrope}};INDEX({MOLE};{k})"
                 f"+(INDEX({MOLE};{k}+1)-INDEX({MOLE};{k}))*{f})", "", "", 5, prefix),
            step(f"{prefix}_rate", f"{where}: строк таблицы на 1 °C", rate(prefix), "1/°C",
                 "по кипящей жидкости; строка — 0,1 % об.", 1, prefix),
        ]
    steps += [
        step(f"{prefix}_y", f"{where}: мольная доля этанола в паре",
             f"IF({at_azeotrope};{{azeotrope}};({e0}+({e1}-{e0})*{f})/({b0}+({b1}-{b0})*{f}))",
             "", "доля этанола в давлении пара", 5, prefix),
        step(f"{prefix}_shifted_y", f"{where}: пар при t + {shown(THERMOMETER)} °C",
             f"MIN(1;MAX(0;{{{prefix}_y}}+{number_text(THERMOMETER)}*({e0}*{rising_ethanol(prefix)}"
             f"+({e1}-{e0})*{rate_of(prefix)})/{{pressure}}))", "",
             "мольная доля, в линейном приближении", 5, prefix),
        step(f"{prefix}_shifted", f"{where}: крепость этого пара",
             strength_of(f"{{{prefix}_shifted_y}}"), "% об.", "", 2, prefix),
    ]
    return steps


def rising_ethanol(prefix):
    return rising("ethanol", f"INDEX({ETHANOL_TERM};{{{prefix}_k}})", "{%s_t}" % prefix)


def rate_of(prefix):
    """The pot's rate from its step, the head's written out."""
    return "{pot_rate}" if prefix == POT else rate(prefix)


def rate(prefix):
    """Rows of the table per degree along the boiling liquid."""
    b0, e0, b1 = ("{%s_%s}" % (prefix, name) for name in ("b0", "e0", "b1"))
    water = rising("water", f"INDEX({WATER_TERM};{{{prefix}_k}})", "{%s_t}" % prefix)
    return f"(-({e0}*{rising_ethanol(prefix)}+({b0}-{e0})*{water})/({b1}-{b0}))"


def thermometer_warning(prefix, answer, spread):
    """Beside an answer from a temperature: how far the thermometer's error
    moves it, where that is more than SENSITIVE % vol (always at the
    azeotrope)."""
    f = "{%s_f}" % prefix
    shown_spread = f'SUBSTITUTE(ROUND({spread};1)&"";".";",")'
    return warning(f"OR({f}>=1;{spread}>{SENSITIVE})",
                   f'IF(OR({f}>=1;{spread}>=10);"термометр ±{shown(THERMOMETER)} °C: ±10 % об. '
                   f'и больше";"термометр ±{shown(THERMOMETER)} °C: ±"&{shown_spread}&" % об.")',
                   f"термометр ±{shown(THERMOMETER)} °C: ±10 % об. и больше")


def liquid_spread(prefix):
    """% vol: a row of the table is 0.1 % vol."""
    return f"ABS({number_text(THERMOMETER)}*0.1*{rate_of(prefix)})"


def vapour_spread(prefix, answer):
    return f"ABS({{{prefix}_shifted}}-{answer})"


def temperature_checks(prefix, what):
    t = "{%s_t}" % prefix
    lowest = f"({t}+{number_text(AZEOTROPE_TOLERANCE)})"
    bubble, _ethanol = strength_bubble(0, AZEOTROPE_ROWS, lowest,
                                       vapour_pressure("ethanol", lowest),
                                       vapour_pressure("water", lowest))
    return [
        check("{check:main}>0", NOT_COMPUTED),
        between(f"{prefix}_t", what, 50, 110, "°C"),
        check(f"{vapour_pressure('water', t)}>{{pressure}}",
              f"{what} выше кипения воды при этом давлении"),
        check(f"{bubble}<{{pressure}}",
              f"{what} ниже кипения азеотропа (≈97 % об.) при этом давлении"),
    ]


SHEET = calculation(
    "Кипение и пар", "Кипение и пар: температура и крепость пара", [
        YELLOW + " Крепость — % об. при 20 °C.",
        "Жидкость кипит, когда давление её пара равно атмосферному; пар над ней крепче — это "
        "дистиллят простого куба. Модель подобрана по измерениям (см. «Справку»): ±0,24 °C, "
        "±0,005 мольной доли пара.",
        "Пар в голове — на точке росы: как пар над жидкостью, кипящей при этой температуре. До "
        "0,05 °C ниже азеотропа ответ — азеотроп; где 0,3 °C термометра меняют ответ больше "
        "чем на 1 % об., это сказано рядом.",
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
               "сейчас, при этой температуре", 2, POT,
               warning=thermometer_warning(POT, "{pot_liquid}", liquid_spread(POT))),
        answer("pot_vapour", "Крепость пара из куба", strength_of("{pot_y}"), "% об.",
               "и дистиллята простого куба", 2, POT,
               warning=thermometer_warning(POT, "{pot_vapour}",
                                           vapour_spread(POT, "{pot_vapour}"))),
        status("head_status", "Проверка: температура пара", HEAD),
        answer("head_distillate", "Крепость дистиллята", strength_of("{head_y}"), "% об.",
               "пара в голове при этой температуре", 2, HEAD,
               warning=thermometer_warning(HEAD, "{head_distillate}",
                                           vapour_spread(HEAD, "{head_distillate}"))),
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
        step("azeotrope", "Азеотроп: мольная доля этанола",
             f"{number_text(AZEOTROPES[0])}+({number_text(AZEOTROPES[1])}"
             f"-{number_text(AZEOTROPES[0])})*({{pressure}}-{LOWEST_PRESSURE})"
             f"/({HIGHEST_PRESSURE}-{LOWEST_PRESSURE})", "",
             f"по прямой от {LOWEST_PRESSURE} до {HIGHEST_PRESSURE} мм рт. ст.", 5),
        step("x", "Мольная доля этанола в жидкости", interpolated(ALL_MOLE, "{strength}"), "",
             "по «Таблице кипения»", 5, LIQUID),
        step("l1", "T·lg γ этанола", interpolated(ALL_ETHANOL_TERM, "{strength}"), "К",
             "γ = 10^(T·lg γ / T)", 2, LIQUID),
        step("l2", "T·lg γ воды", interpolated(ALL_WATER_TERM, "{strength}"), "К", "", 2,
             LIQUID),
        step("k", "Жидкость: строка «Таблицы кипения»",
             row_below(f"{partial('{x}', '{l1}', ETHANOL, TEMPERATURES)}"
                       f"+{partial('(1-{x})', '{l2}', WATER, TEMPERATURES)}", T_ROWS), "",
             "последняя, где давление её пара ниже", 0, LIQUID),
        *(step(key, label,
               f"{partial('{x}', '{l1}', at(ETHANOL), at(TEMPERATURES))}"
               f"+{partial('(1-{x})', '{l2}', at(WATER), at(TEMPERATURES))}",
               "мм рт. ст.", "", 1, LIQUID)
          for key, label, at in (
              ("bubble_k", "Давление её пара в этой строке", lambda c: f"INDEX({c};{{k}})"),
              ("bubble_next", "И в следующей", lambda c: f"INDEX({c};{{k}}+1)"))),
        step("y", "Мольная доля этанола в паре",
             f"({partial('{x}', '{l1}', 'INDEX(%s;{k})' % ETHANOL, 'INDEX(%s;{k})' % TEMPERATURES)}"
             f"+({partial('{x}', '{l1}', 'INDEX(%s;{k}+1)' % ETHANOL, 'INDEX(%s;{k}+1)' % TEMPERATURES)}"
             f"-{partial('{x}', '{l1}', 'INDEX(%s;{k})' % ETHANOL, 'INDEX(%s;{k})' % TEMPERATURES)})"
             "*({pressure}-{bubble_k})/({bubble_next}-{bubble_k}))/{pressure}", "",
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
