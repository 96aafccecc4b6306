"""The flat OpenDocument spreadsheet's XML: styles, page layouts, cells, rows."""
import math

from workbook.vocabulary import number_text

def escape(text):
    return (text.replace("&", "&amp;").replace('"', "&quot;")
            .replace("<", "&lt;").replace(">", "&gt;"))



COLUMN_WIDTHS = {"label": "7.4cm", "value": "5.4cm", "unit": "2.4cm", "note": "8.4cm"}
# A4, as many pages down as it takes but always one page wide.
PAGE = "".join(
    f'<style:page-layout style:name="{name}"><style:page-layout-properties '
    f'fo:page-width="{width}" fo:page-height="{height}" style:print-orientation="{orientation}" '
    'fo:margin-top="1.5cm" fo:margin-bottom="1.5cm" fo:margin-left="1.5cm" '
    'fo:margin-right="1.5cm" style:scale-to-X="1" style:scale-to-Y="0"/></style:page-layout>'
    for name, width, height, orientation in [("page", "21cm", "29.7cm", "portrait"),
                                             ("page_wide", "29.7cm", "21cm", "landscape")])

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
<style:style style:name="ta" style:family="table" style:master-page-name="Default"><style:table-properties table:display="true"/></style:style>
<style:style style:name="ta_wide" style:family="table" style:master-page-name="Wide"><style:table-properties table:display="true"/></style:style>
<style:style style:name="ce_title" style:family="table-cell"><style:text-properties fo:font-size="14pt" fo:font-weight="bold"/></style:style>
<style:style style:name="ce_head" style:family="table-cell"><style:table-cell-properties fo:background-color="#dddddd" fo:wrap-option="wrap"/><style:text-properties fo:font-weight="bold"/></style:style>
<style:style style:name="ce_note" style:family="table-cell"><style:table-cell-properties fo:wrap-option="wrap" style:vertical-align="top"/><style:text-properties fo:font-style="italic" fo:color="#444444"/></style:style>
<style:style style:name="ce_text" style:family="table-cell"><style:table-cell-properties fo:wrap-option="wrap" style:vertical-align="top"/></style:style>
<style:style style:name="ce_input" style:family="table-cell"><style:table-cell-properties fo:background-color="#ffff66" fo:border="0.06pt solid #808080" style:cell-protect="none" style:vertical-align="top"/></style:style>
<style:style style:name="ce_n2_continued" style:family="table-cell" style:data-style-name="N2"><style:table-cell-properties style:vertical-align="top"/><style:text-properties fo:font-style="italic" fo:color="#808080"/></style:style>
<style:style style:name="ce_status" style:family="table-cell"><style:table-cell-properties fo:wrap-option="wrap" style:vertical-align="top"/><style:text-properties fo:font-weight="bold" fo:color="#800000"/></style:style>
""".format(**COLUMN_WIDTHS) + "".join(
    f'<style:style style:name="ce_r{n}" style:family="table-cell" style:data-style-name="N{n}">'
    '<style:table-cell-properties fo:wrap-option="wrap" style:vertical-align="top"/>'
    '<style:text-properties fo:font-weight="bold"/></style:style>\n' for n in range(6)) + "".join(
    f'<style:style style:name="ce_n{n}" style:family="table-cell" style:data-style-name="N{n}">'
    '<style:table-cell-properties style:vertical-align="top"/></style:style>\n'
    for n in range(6)) + "".join(
    f'<style:style style:name="ro{n}" style:family="table-row"><style:table-row-properties '
    f'style:row-height="{0.45 * n + 0.1:.2f}cm" style:use-optimal-row-height="false"/></style:style>\n'
    for n in range(1, 8))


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


def formula_cell(formula, style):
    # No cached value: LibreOffice then computes every result when it converts,
    # and those results are what the .xls stores.
    return f'<table:table-cell table:style-name="{style}" table:formula="of:={escape(formula)}"/>'


def note_row(text, style="ce_note", characters_per_line=80):
    lines = max(1, math.ceil(len(text) / characters_per_line))
    return (f'<table:table-row table:style-name="ro{min(lines, 7)}">'
            + text_cell(text, style, 4) + "</table:table-row>")


def row(*cells):
    return "<table:table-row>" + "".join(cells) + "</table:table-row>"


def table_start(name, columns, style="ta"):
    return (f'<table:table table:name="{escape(name)}" table:style-name="{style}" table:protected="true">'
            + "".join(f'<table:table-column table:style-name="{c}"/>' for c in columns))
