# SPDX-License-Identifier: GPL-3.0-or-later
"""The lookup sheets, filled from the density formula (tools/oiml.py): the
coefficients, % vol → % mass and density, and the alcoholmeter's table; and
the table of boiling from the liquid-vapour equilibrium
(tools/ethanol_water.py)."""
import functools
import math

import ethanol_water
import oiml
from workbook.cells import WIDTHS, escape, note_row, row, sized_row, table_start, text_cell, \
    value_cell
from workbook.vocabulary import BOILING, COEFFICIENTS, METER, STRENGTH


def coefficients():
    out = [table_start(COEFFICIENTS, ["co_number"] * 14, "ta_wide")]
    for r in range(12):
        cells = [value_cell(oiml.A[r], "ce_text"),
                 value_cell(oiml.B[r], "ce_text") if r < 6 else text_cell(""), text_cell("")]
        if r < 5:
            cells += [value_cell(oiml.C[r][k] if k < len(oiml.C[r]) else 0.0, "ce_text")
                      for k in range(11)]
        out.append(row(*cells))
    out.append(row())
    out.append(note_row("Коэффициенты формулы плотности смесей этанола и воды OIML R 22 (1975): "
                        "A1…A12 в столбце A, B1…B6 в столбце B, C(i,k) в D1:N5 (строка i — "
                        "степень (t−20), столбец k — степень p). Источник: "
                        "wagenbreth-blanke-oiml-r22, CC0.", 8 * WIDTHS["number"], span=8))
    out.append("</table:table>")
    return "\n".join(out)


def header_rows(*rows):
    """Rows printed atop every page."""
    return "<table:table-header-rows>" + "".join(rows) + "</table:table-header-rows>"


def strength():
    out = [table_start(STRENGTH, ["co_value"] * 3, "ta_table")]
    titles = ("% об. при 20 °C", "% масс.", "Плотность при 20 °C, кг/м³")
    out.append(header_rows(sized_row(*((text_cell(t, "ce_head"), t, WIDTHS["value"], True)
                                       for t in titles))))
    for i in range(1001):
        q = i / 10
        p = oiml.mass_fraction(q)
        out.append(row(value_cell(q, "ce_n1"), value_cell(round(100 * p, 6), "ce_n4"),
                       value_cell(round(oiml.rho(p, 20.0), 4), "ce_n3")))
    out.append("</table:table>")
    return "\n".join(out)


def continued(values):
    """A column of the alcoholmeter's table with its gaps (no such mixture)
    filled by going on in a straight line from the last two true values, so
    that interpolation near 0 and 100 % has all four nodes; which are filled."""
    known = [i for i, v in enumerate(values) if v is not None]
    first, last = known[0], known[-1]
    out = list(values)
    for i in range(first - 1, -1, -1):
        out[i] = out[first] - (first - i) * (out[first + 1] - out[first])
    for i in range(last + 1, len(values)):
        out[i] = out[last] + (i - last) * (out[last] - out[last - 1])
    return out, [v is None for v in values]


def meter():
    columns = [continued([oiml.true_strength(reading, t) for reading in range(101)])
               for t in range(41)]
    # The readings' column is printed on every page too.
    out = [f'<table:table table:name="{escape(METER)}" table:style-name="ta_wide" '
           'table:protected="true"><table:table-header-columns>'
           '<table:table-column table:style-name="co_unit"/></table:table-header-columns>'
           + '<table:table-column table:style-name="co_table"/>' * 41]
    out.append(header_rows(row(text_cell("Показание \\ t, °C", "ce_head"),
                               *(text_cell(str(t), "ce_head") for t in range(41)), lines=2)))
    for reading in range(101):
        cells = [value_cell(reading, "ce_n0")]
        for values, filled in columns:
            cells.append(value_cell(round(values[reading], 4),
                                    "ce_n2_continued" if filled[reading] else "ce_n2"))
        out.append(row(*cells))
    out.append("</table:table>")
    return "\n".join(out)



# «Таблица кипения»: the vapour pressures on a temperature grid (columns A-C)
# and each strength's mole fraction and terms of its activity coefficients
# (D-G), from tools/ethanol_water.py: T lg γ depends on the liquid alone, so
# the formulas take γ = 10^(term / T) at the temperature they need (a power,
# not EXP: every spreadsheet takes an operator on a range inside SUMPRODUCT
# element by element, not every one a function). They find
# a row by counting the rows below the given pressure, so each column's
# bubble pressures must rise along it: the strengths stop short of the
# azeotrope at every pressure allowed (its mole fraction grows with the
# pressure).
T_FIRST, T_STEP, T_ROWS = 70, 0.05, 641
LOWEST_PRESSURE, HIGHEST_PRESSURE = 600, 800  # mm Hg
Q_ROWS = 1001


@functools.lru_cache(maxsize=None)
def azeotropes():
    """The azeotrope's mole fraction at the lowest and the highest pressure:
    in between it goes in a straight line to within 0.0002."""
    return tuple(round(ethanol_water.azeotrope(p), 6) for p in (LOWEST_PRESSURE, HIGHEST_PRESSURE))


@functools.lru_cache(maxsize=None)
def boiling_rising_rows():
    """How many strength rows, from 0 % on, lie below the azeotrope at the
    highest pressure, where its mole fraction is the largest."""
    x_az = max(azeotropes())
    return sum(1 for i in range(Q_ROWS) if ethanol_water.mole_fraction(i / 10) < x_az)


def boiling():
    out = [table_start(BOILING, ["co_unit"] * 7, "ta_table")]
    titles = ("t, °C", "Давление пара этанола, мм рт. ст.", "Давление пара воды, мм рт. ст.",
              "Жидкость, % об. при 20 °C", "Мольная доля этанола x", "T·lg γ этанола, К",
              "T·lg γ воды, К")
    out.append(header_rows(sized_row(*((text_cell(t, "ce_head"), t, WIDTHS["unit"], True)
                                       for t in titles))))
    for i in range(Q_ROWS):
        cells = [text_cell("")] * 3
        if i < T_ROWS:
            t = round(T_FIRST + i * T_STEP, 2)
            cells = [value_cell(t, "ce_n2"),
                     value_cell(round(ethanol_water.vapour_pressure(ethanol_water.ETHANOL, t), 6),
                                "ce_n2"),
                     value_cell(round(ethanol_water.vapour_pressure(ethanol_water.WATER, t), 6),
                                "ce_n2")]
        q = i / 10
        x = ethanol_water.mole_fraction(q)
        l1, l2 = (term / math.log(10) for term in ethanol_water.excess_terms(x))
        cells += [value_cell(q, "ce_n1"), value_cell(round(x, 10), "ce_n5"),
                  value_cell(round(l1, 8), "ce_n2"), value_cell(round(l2, 8), "ce_n2")]
        out.append(row(*cells))
    out.append(row())
    out.append(note_row(
        "Равновесие жидкость — пар этанола и воды: закон Рауля с коэффициентами активности "
        "по разложению Редлиха — Кистера, подобранному по измерениям (см. «Справку»); давления "
        "пара — по уравнениям Антуана (Dortmund Data Bank). Над кипящей жидкостью с мольной "
        "долей x при температуре t (T = t + 273,15 К) давление — x·10^(T·lg γ этанола / T) × "
        "давление пара этанола + (1 − x)·10^(T·lg γ воды / T) × давление пара воды.",
        7 * WIDTHS["unit"], span=7))
    out.append("</table:table>")
    return "\n".join(out)
