"""The lookup sheets, filled from the density formula (tools/oiml.py): the
coefficients, % vol → % mass and density, and the alcoholmeter's table."""
import oiml
from workbook.cells import WIDTHS, escape, note_row, row, sized_row, table_start, text_cell, \
    value_cell
from workbook.vocabulary import COEFFICIENTS, METER, STRENGTH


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

