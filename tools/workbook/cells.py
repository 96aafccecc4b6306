# SPDX-License-Identifier: GPL-3.0-or-later
"""The flat OpenDocument spreadsheet's XML: styles, page layouts, cells, rows."""

from workbook.vocabulary import OK, number_text

def escape(text):
    return (text.replace("&", "&amp;").replace('"', "&quot;")
            .replace("<", "&lt;").replace(">", "&gt;"))



# Column widths, cm: label, value, unit and note of a calculation sheet.
WIDTHS = {"label": 7.4, "value": 5.4, "unit": 2.4, "note": 8.4, "table": 1.5, "number": 3.0}
COLUMN_WIDTHS = {name: f"{width}cm" for name, width in WIDTHS.items()}

# A4. The calculation sheets fit one page (they are made to fit at a readable
# size); the reference sheet is one page wide; the tables print at full size
# with their header row (and the alcoholmeter's readings) on every page.
PAGE_LAYOUTS = [
    # name, master page, orientation, how it scales
    ("page", "Default", "portrait", 'style:scale-to-X="1" style:scale-to-Y="1"'),
    ("page_reference", "Reference", "landscape", 'style:scale-to-X="1" style:scale-to-Y="0"'),
    ("page_table", "Table", "portrait", 'style:scale-to="100%"'),
    ("page_wide", "Wide", "landscape", 'style:scale-to="100%"'),
]
PAGE = "".join(
    f'<style:page-layout style:name="{name}"><style:page-layout-properties '
    f'fo:page-width="{"21cm" if orientation == "portrait" else "29.7cm"}" '
    f'fo:page-height="{"29.7cm" if orientation == "portrait" else "21cm"}" '
    f'style:print-orientation="{orientation}" '
    'fo:margin-top="1.5cm" fo:margin-bottom="1.5cm" fo:margin-left="1.5cm" '
    f'fo:margin-right="1.5cm" {scale}/></style:page-layout>'
    for name, _master, orientation, scale in PAGE_LAYOUTS)
MASTER_PAGES = ("<office:master-styles>" + "".join(
    f'<style:master-page style:name="{master}" style:page-layout-name="{name}"/>'
    for name, master, _orientation, _scale in PAGE_LAYOUTS) + "</office:master-styles>")

# What a portrait page prints on within its margins, cm.
PRINTABLE = (21 - 3, 29.7 - 3)

# Height of a row of n lines of 10 pt text, cm.
LINE, ROW_PADDING = 0.45, 0.1
MOST_LINES = 9


def lines_needed(text, width, bold=False):
    """Lines that `text` takes wrapped in a column `width` cm wide, reckoned
    generously: every character as wide as a wide letter of Arial 10 pt."""
    if not text:
        return 1
    character = 0.22 if bold else 0.2
    usable = int((width - 0.2) / character)
    lines, length = 1, 0
    for word in text.split():
        if length and length + 1 + len(word) > usable:
            lines, length = lines + 1, 0
        length += (1 if length else 0) + len(word)
        while length > usable:  # a word longer than the line breaks anywhere
            lines, length = lines + 1, length - usable
    return lines


STYLES = """\
<number:number-style style:name="N0"><number:number number:decimal-places="0" number:min-integer-digits="1"/></number:number-style>
<number:number-style style:name="N1"><number:number number:decimal-places="1" number:min-integer-digits="1"/></number:number-style>
<number:number-style style:name="N2"><number:number number:decimal-places="2" number:min-integer-digits="1"/></number:number-style>
<number:number-style style:name="N3"><number:number number:decimal-places="3" number:min-integer-digits="1"/></number:number-style>
<number:number-style style:name="N4"><number:number number:decimal-places="4" number:min-integer-digits="1"/></number:number-style>
<number:number-style style:name="N5"><number:number number:decimal-places="5" number:min-integer-digits="1"/></number:number-style>
<style:style style:name="co_label" style:family="table-column"><style:table-column-properties style:column-width="{label}"/></style:style>
<style:style style:name="co_value" style:family="table-column"><style:table-column-properties style:column-width="{value}"/></style:style>
<style:style style:name="co_unit" style:family="table-column"><style:table-column-properties style:column-width="{unit}"/></style:style>
<style:style style:name="co_note" style:family="table-column"><style:table-column-properties style:column-width="{note}"/></style:style>
<style:style style:name="co_table" style:family="table-column"><style:table-column-properties style:column-width="1.5cm"/></style:style>
<style:style style:name="co_number" style:family="table-column"><style:table-column-properties style:column-width="{number}"/></style:style>
<style:style style:name="ta" style:family="table" style:master-page-name="Default"><style:table-properties table:display="true"/></style:style>
<style:style style:name="ta_reference" style:family="table" style:master-page-name="Reference"><style:table-properties table:display="true"/></style:style>
<style:style style:name="ta_table" style:family="table" style:master-page-name="Table"><style:table-properties table:display="true"/></style:style>
<style:style style:name="ta_wide" style:family="table" style:master-page-name="Wide"><style:table-properties table:display="true"/></style:style>
<style:style style:name="ce_title" style:family="table-cell"><style:text-properties fo:font-size="14pt" fo:font-weight="bold"/></style:style>
<style:style style:name="ce_head" style:family="table-cell"><style:table-cell-properties fo:background-color="#dddddd" fo:wrap-option="wrap"/><style:text-properties fo:font-weight="bold"/></style:style>
<style:style style:name="ce_note" style:family="table-cell"><style:table-cell-properties fo:wrap-option="wrap" style:vertical-align="top"/><style:text-properties fo:font-style="italic" fo:color="#444444"/></style:style>
<style:style style:name="ce_text" style:family="table-cell"><style:table-cell-properties fo:wrap-option="wrap" style:vertical-align="top"/></style:style>
<style:style style:name="ce_input" style:family="table-cell"><style:table-cell-properties fo:background-color="#ffff66" fo:border="0.06pt solid #808080" style:cell-protect="none" style:vertical-align="top"/></style:style>
<style:style style:name="ce_n2_continued" style:family="table-cell" style:data-style-name="N2"><style:table-cell-properties style:vertical-align="top"/><style:text-properties fo:font-style="italic" fo:color="#808080"/></style:style>
<number:number-style style:name="N_failed"><number:number number:decimal-places="0" number:min-integer-digits="1"/></number:number-style>
<number:number-style style:name="N_check"><number:text></number:text><style:map style:condition="value()&gt;0" style:apply-style-name="N_failed"/></number:number-style>
<style:style style:name="ce_check" style:family="table-cell" style:data-style-name="N_check"><style:table-cell-properties style:vertical-align="top"/></style:style>
""".format(**COLUMN_WIDTHS) + "".join(
    f'<style:style style:name="ce_r{n}" style:family="table-cell" style:data-style-name="N{n}">'
    '<style:table-cell-properties fo:wrap-option="wrap" style:vertical-align="top"/>'
    '<style:text-properties fo:font-weight="bold"/></style:style>\n' for n in range(6)) + "".join(
    f'<style:style style:name="ce_n{n}" style:family="table-cell" style:data-style-name="N{n}">'
    '<style:table-cell-properties style:vertical-align="top"/></style:style>\n'
    for n in range(6)) + "".join(
    f'<style:style style:name="ro{n}" style:family="table-row"><style:table-row-properties '
    f'style:row-height="{LINE * n + ROW_PADDING:.2f}cm" style:use-optimal-row-height="false"/>'
    '</style:style>\n' for n in range(1, MOST_LINES + 1))


def status_style(name, base):
    """A sheet's status style: dark red, green when all is well. One a sheet:
    a condition in a style is kept on the first sheet that uses it only."""
    return (f'<style:style style:name="{name}" style:family="table-cell">'
            '<style:table-cell-properties fo:wrap-option="wrap" style:vertical-align="top"/>'
            '<style:text-properties fo:font-weight="bold" fo:color="#a00000"/>'
            f'<style:map style:condition="cell-content()=&quot;{escape(OK)}&quot;" '
            f'style:apply-style-name="StatusOk" style:base-cell-address="{escape(base)}"/>'
            "</style:style>\n")


def text_cell(text, style="ce_text", span=1):
    if text is None or text == "":
        return "<table:table-cell/>" if span == 1 else (
            f'<table:table-cell table:number-columns-spanned="{span}"/>'
            + "<table:covered-table-cell/>" * (span - 1))
    spanned = f' table:number-columns-spanned="{span}"' if span > 1 else ""
    cell = (f'<table:table-cell table:style-name="{style}"{spanned} office:value-type="string">'
            f"<text:p>{escape(text)}</text:p></table:table-cell>")
    return cell + "<table:covered-table-cell/>" * (span - 1)


def value_cell(value, style, validation=None):
    attributes = f' table:style-name="{style}"'
    if validation:
        attributes += f' table:content-validation-name="{validation}"'
    if value is None:
        return f"<table:table-cell{attributes}/>"
    if isinstance(value, str):
        return (f'<table:table-cell{attributes} office:value-type="string">'
                f"<text:p>{escape(value)}</text:p></table:table-cell>")
    return f'<table:table-cell{attributes} office:value-type="float" office:value="{number_text(value)}"/>'


def formula_cell(formula, style, span=1):
    # No cached value: LibreOffice then computes every result when it converts,
    # and those results are what the .xls stores.
    spanned = f' table:number-columns-spanned="{span}"' if span > 1 else ""
    return (f'<table:table-cell table:style-name="{style}"{spanned} '
            f'table:formula="of:={escape(formula)}"/>' + "<table:covered-table-cell/>" * (span - 1))


def row(*cells, lines=1):
    style = f' table:style-name="ro{min(lines, MOST_LINES)}"'
    return f"<table:table-row{style}>" + "".join(cells) + "</table:table-row>"


def sized_row(*cells):
    """A row as tall as its wrapped texts need; each cell given as
    (cell, text, width in cm, bold)."""
    return row(*(cell for cell, _text, _width, _bold in cells),
               lines=max(lines_needed(text, width, bold) for _cell, text, width, bold in cells))


def note_row(text, width, style="ce_note", span=4):
    return row(text_cell(text, style, span), lines=lines_needed(text, width))


def table_start(name, columns, style="ta", print_range=None):
    printed = f' table:print-ranges="{escape(print_range)}"' if print_range else ""
    return (f'<table:table table:name="{escape(name)}" table:style-name="{style}" '
            f'table:protected="true"{printed}>'
            + "".join(f'<table:table-column table:style-name="{c}"/>' for c in columns))
