"""The workbook as one flat OpenDocument spreadsheet: every calculation
sheet laid out and written, then the reference and lookup sheets."""
from workbook.cells import PAGE, STYLES, escape, formula_cell, note_row, row, table_start, \
    text_cell, value_cell
from workbook.sheets import reference, tables
from workbook.sheets.all import CALCULATION_SHEETS
from workbook.vocabulary import OK, REFERENCE, Sheet


class Layout:
    """Row numbers of every named cell of every sheet."""

    def __init__(self):
        self.cells = {}  # (sheet, key) -> row
        self.checks = {}  # (sheet, group) -> row of the last check

    def place(self, sheet):
        number = 2 + len(sheet.notes)  # title, notes, blank row
        for item in sheet.rows:
            number += 1
            if "key" in item:
                self.cells[(sheet.name, item["key"])] = number
        number += 1  # blank before the checks
        for n, (group, checks) in enumerate(sheet.checks.items()):
            number += 2 if n else 1  # a blank row between groups, the heading
            for i, _ in enumerate(checks):
                number += 1
                self.cells[(sheet.name, f"check{i}:{group}")] = number
            self.checks[(sheet.name, group)] = number

    def resolve(self, sheet, formula, group="main"):
        out, i = [], 0
        while i < len(formula):
            if formula[i] != "{":
                out.append(formula[i])
                i += 1
                continue
            end = formula.index("}", i)
            name = formula[i + 1:end]
            i = end + 1
            if name == "check" or name.startswith("check:"):
                g = name.split(":", 1)[1] if ":" in name else group
                out.append(f"[.B{self.checks[(sheet.name, g)]}]")
            elif "!" in name:
                other, key = name.split("!", 1)
                out.append(f"[$'{other}'.$B${self.cells[(other, key)]}]")
            else:
                out.append(f"[.B{self.cells[(sheet.name, name)]}]")
        return "".join(out)


def heading_row(*texts):
    return row(*(text_cell(t, "ce_head") for t in texts))


def item_row(sheet, item, layout):
    kind = item["kind"]
    if kind == "blank":
        return row()
    if kind == "heading":
        return heading_row(item["text"], "Значение", "Единица", "Пояснение")
    if kind == "status":
        check = layout.resolve(sheet, "{check}", item["group"])
        if item["answer"]:
            answer = layout.resolve(sheet, "{%s}" % item["answer"])
            formula = f'IF({check}="";IF(ISNUMBER({answer});"{OK}";{answer}&"");{check}&"")'
        else:
            formula = f'IF({check}="";"{OK}";{check}&"")'
        return row(text_cell(item["label"]), formula_cell(formula, "ce_status"),
                   text_cell(""), text_cell(item["note"], "ce_note"))
    if kind == "input":
        return row(text_cell(item["label"]),
                   value_cell(item["value"], "ce_input", item["validation"]),
                   text_cell(item["unit"]), text_cell(item["note"], "ce_note"))
    formula = item["formula"]
    if item["guard"]:
        formula = "IF({check}=\"\";" + item["formula"] + ";{check}&\"\")"
    formula = layout.resolve(sheet, formula, item["group"] or "main")
    style = "ce_status" if item["places"] is None else f"ce_r{item['places']}"
    return row(text_cell(item["label"]), formula_cell(formula, style),
               text_cell(item["unit"]), text_cell(item["note"], "ce_note"))


def check_rows(sheet, layout):
    out = []
    for n, (group, checks) in enumerate(sheet.checks.items()):
        if n:
            out.append(row())
        out.append(heading_row(Sheet.GROUP_TITLES[group], "Результат", "", "Что проверяется"))
        previous = None
        for i, (condition, message) in enumerate(checks):
            test = f'IF({condition};"{message}";"")'
            formula = test if previous is None else f'IF({previous}<>"";{previous}&"";{test})'
            formula = layout.resolve(sheet, formula, group)
            out.append(row(text_cell(f"Проверка {i + 1}"), formula_cell(formula, "ce_status"),
                           text_cell(""), text_cell(message, "ce_note")))
            previous = "{check%d:%s}" % (i, group)
    return out


def write_sheet(sheet, layout):
    out = [table_start(sheet.name, ["co_label", "co_value", "co_unit", "co_note"])]
    out.append(row(text_cell(sheet.title, "ce_title", 4)))
    for note in sheet.notes:
        out.append(note_row(note))
    out.append(row())
    out += [item_row(sheet, item, layout) for item in sheet.rows]
    out.append(row())
    out += check_rows(sheet, layout)
    out.append("</table:table>")
    return "\n".join(out)


def validations(sheets, layout):
    """The lists: each on the one input that names it."""
    where = {item["validation"]: f"'{sheet.name}'.B{layout.cells[(sheet.name, item['key'])]}"
             for sheet in sheets for item in sheet.rows if item.get("validation")}
    out = ["<table:content-validations>"]
    for name, source, title, message in reference.LISTS:
        out.append(
            f'<table:content-validation table:name="{name}" '
            f'table:condition="of:cell-content-is-in-list({escape(source)})" '
            f'table:allow-empty-cell="false" table:display-list="unsorted" '
            f'table:base-cell-address="{escape(where[name])}">'
            f'<table:error-message table:title="{escape(title)}" table:display="true" '
            f'table:message-type="stop"><text:p>{escape(message)}</text:p></table:error-message>'
            "</table:content-validation>")
    out.append("</table:content-validations>")
    return "\n".join(out)


def named_ranges():
    return ("<table:named-expressions>" + "".join(
        f'<table:named-range table:name="{name}" table:base-cell-address="$\'{REFERENCE}\'.$A$1" '
        f'table:cell-range-address="{escape(address)}"/>' for name, address in reference.LIST_NAMES)
        + "</table:named-expressions>")


HEAD = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:styles>
<style:style style:name="Default" style:family="table-cell"><style:text-properties style:font-name="Arial" fo:font-family="Arial" fo:font-size="10pt"/></style:style>
</office:styles>
<office:automatic-styles>
"""


def document():
    sheets = list(CALCULATION_SHEETS)
    layout = Layout()
    for sheet in sheets:
        layout.place(sheet)
    for i, (key, *_rest) in enumerate(reference.CONSTANTS):
        layout.cells[(REFERENCE, key)] = reference.CONSTANTS_FIRST_ROW + i
    parts = [HEAD, STYLES, PAGE, "\n</office:automatic-styles>\n",
             '<office:master-styles><style:master-page style:name="Default" '
             'style:page-layout-name="page"/><style:master-page style:name="Wide" '
             'style:page-layout-name="page_wide"/></office:master-styles>\n',
             "<office:body><office:spreadsheet>\n",
             # Excel's rules for text in lookups: no regular expressions.
             '<table:calculation-settings table:case-sensitive="false" '
             'table:use-regular-expressions="false" table:use-wildcards="true"/>\n',
             validations(sheets, layout), "\n"]
    parts += [write_sheet(sheet, layout) + "\n" for sheet in sheets]
    parts += [reference.write(), "\n", tables.coefficients(), "\n", tables.strength(), "\n",
              tables.meter(), "\n", named_ranges(), "\n",
              "</office:spreadsheet></office:body></office:document>\n"]
    return "".join(parts)
