# SPDX-License-Identifier: GPL-3.0-or-later
"""The workbook as one flat OpenDocument spreadsheet: every calculation
sheet laid out and written, then the reference and lookup sheets."""
from workbook.cells import MASTER_PAGES, PAGE, STYLES, WIDTHS, escape, formula_cell, lines_needed, \
    note_row, row, status_style, table_start, text_cell, value_cell
from workbook.sheets import reference, tables
from workbook.sheets.all import CALCULATION_SHEETS
from workbook.vocabulary import NOT_COMPUTED, OK, REFERENCE, Sheet


SHEET_COLUMNS = ["label", "value", "unit", "note"]


class Layout:
    """Row numbers of every named cell of every sheet."""

    def __init__(self):
        self.cells = {}  # (sheet, key) -> row
        self.checks = {}  # (sheet, group) -> rows of its first and last check
        self.printed = {}  # sheet -> its last row on paper: the checks are not printed
        self.sheets = []

    def index(self, sheet):
        return self.sheets.index(sheet.name)

    def place(self, sheet):
        self.sheets.append(sheet.name)
        number = 2 + len(sheet.notes)  # title, notes, blank row
        for item in sheet.rows:
            number += 1
            if "key" in item:
                self.cells[(sheet.name, item["key"])] = number
        self.printed[sheet.name] = number
        number += 1  # blank before the checks
        for n, (group, checks) in enumerate(sheet.checks.items()):
            number += 2 if n else 1  # a blank row between groups, the heading
            first = number + 1
            for i, _ in enumerate(checks):
                number += 1
                self.cells[(sheet.name, f"check{i}:{group}")] = number
            self.checks[(sheet.name, group)] = (first, number)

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
                out.append(f"[.B{self.checks[(sheet.name, g)][1]}]")
            elif name.startswith("messages:"):
                first, last = self.checks[(sheet.name, name.split(":", 1)[1])]
                out.append(f"[.D{first}:.D{last}]")
            elif "!" in name:
                other, key = name.split("!", 1)
                out.append(f"[$'{other}'.$B${self.cells[(other, key)]}]")
            else:
                out.append(f"[.B{self.cells[(sheet.name, name)]}]")
        return "".join(out)


def lines_of(*cells):
    """The lines a row needs: the most that any of its wrapped texts takes,
    each given as (text, width in cm, bold)."""
    return max(lines_needed(text, width, bold) for text, width, bold in cells)


def heading_row(texts, columns=SHEET_COLUMNS):
    return row(*(text_cell(t, "ce_head") for t in texts),
               lines=lines_of(*((t, WIDTHS[c], True) for t, c in zip(texts, columns))))


def described_row(label, value, unit, note, *value_texts, note_cell=None, note_texts=()):
    """A row of label, value, unit and note; `value_texts` are the texts the
    value cell may show, as (text, width, bold); a `note_cell` (a formula)
    stands in for the note's text, and `note_texts` are the others it may show."""
    return row(text_cell(label), value, unit, note_cell or text_cell(note, "ce_note"),
               lines=lines_of((label, WIDTHS["label"], False), (note, WIDTHS["note"], False),
                              *((t, WIDTHS["note"], False) for t in note_texts),
                              *value_texts))


def status_row(sheet, item, layout):
    """The status, across value, unit and note: tall enough for any message
    of the sheet."""
    group = item["group"]
    check = layout.resolve(sheet, "{check}", group)
    message = layout.resolve(sheet, "INDEX({messages:%s};{check})" % group, group)
    style = f"ce_status_{layout.index(sheet)}"
    texts = [m for checks in sheet.checks.values() for _condition, m in checks]
    if item["answer"]:
        answer = layout.resolve(sheet, "{%s}" % item["answer"])
        formula = (f'IF({check}=0;IF(ISNUMBER({answer});"{OK}";"{item["message"]}");'
                   f"{message}&\"\")")
        texts.append(item["message"])
    else:
        formula = f'IF({check}=0;"{OK}";{message}&"")'
    width = WIDTHS["value"] + WIDTHS["unit"] + WIDTHS["note"]
    return row(text_cell(item["label"]), formula_cell(formula, style, span=3),
               lines=lines_of((item["label"], WIDTHS["label"], False),
                              *((t, width, True) for t in texts)))


def item_row(sheet, item, layout):
    kind = item["kind"]
    if kind == "blank":
        return row()
    if kind == "heading":
        return heading_row((item["text"], "Значение", "Единица", "Пояснение"))
    if kind == "status":
        return status_row(sheet, item, layout)
    if kind == "input":
        shown = item["value"] if isinstance(item["value"], str) else ""
        return described_row(item["label"],
                             value_cell(item["value"], "ce_input", item["validation"]),
                             text_cell(item["unit"]), item["note"],
                             (shown, WIDTHS["value"], False))
    formula, unit = item["formula"], text_cell(item["unit"])
    if item["guard"]:
        formula = f'IF({{check}}=0;{formula};"{NOT_COMPUTED}")'
        if item["unit"]:  # no unit beside a result that is not there
            unit = formula_cell(layout.resolve(
                sheet, f'IF({{check}}=0;"{item["unit"]}";"")', item["group"]), "ce_text")
    formula = layout.resolve(sheet, formula, item["group"] or "main")
    style = "ce_text" if item["places"] is None else f"ce_r{item['places']}"
    note_cell, note_texts = None, ()
    if item.get("warning"):
        w = item["warning"]
        note = f'"{item["note"]}"'
        note_cell = formula_cell(layout.resolve(
            sheet, f'IF({{check}}=0;IF({w["condition"]};{w["text"]};{note});{note})',
            item["group"]), "ce_note")
        note_texts = (w["longest"],)
    return described_row(item["label"], formula_cell(formula, style), unit, item["note"],
                         (NOT_COMPUTED, WIDTHS["value"], True), note_cell=note_cell,
                         note_texts=note_texts)


def check_rows(sheet, layout):
    """Each group's chain of checks: a check's result is 0 (shown blank)
    while every check up to it passes, else the number of the first that
    fails."""
    out = []
    for n, (group, checks) in enumerate(sheet.checks.items()):
        if n:
            out.append(row())
        out.append(heading_row((Sheet.GROUP_TITLES[group], "Первая не пройденная", "",
                                "Что проверяется")))
        previous = None
        for i, (condition, message) in enumerate(checks):
            test = f"IF({condition};{i + 1};0)"
            formula = test if previous is None else f"IF({previous}>0;{previous};{test})"
            formula = layout.resolve(sheet, formula, group)
            out.append(described_row(f"Проверка {i + 1}", formula_cell(formula, "ce_check"),
                                     text_cell(""), message))
            previous = "{check%d:%s}" % (i, group)
    return out


def write_sheet(sheet, layout):
    width = sum(WIDTHS[c] for c in SHEET_COLUMNS)
    rows = [row(text_cell(sheet.title, "ce_title", 4), lines=2)]
    rows += [note_row(note, width) for note in sheet.notes]
    rows.append(row())
    rows += [item_row(sheet, item, layout) for item in sheet.rows]
    # One page, shrunk to fit it where it is long.
    out = [table_start(sheet.name, ["co_" + c for c in SHEET_COLUMNS], "ta",
                       print_range=f"$'{sheet.name}'.$A$1:.$D${layout.printed[sheet.name]}")]
    out += rows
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
<style:style style:name="StatusOk" style:family="table-cell" style:parent-style-name="Default"><style:text-properties fo:font-weight="bold" fo:color="#006000"/></style:style>
</office:styles>
<office:automatic-styles>
"""


def workbook_layout(sheets):
    """Where every named cell of the workbook is: the calculation sheets'
    and the reference sheet's constants."""
    layout = Layout()
    for sheet in sheets:
        layout.place(sheet)
    for i, (key, *_rest) in enumerate(reference.CONSTANTS):
        layout.cells[(REFERENCE, key)] = reference.CONSTANTS_FIRST_ROW + i
    return layout


def document():
    sheets = list(CALCULATION_SHEETS)
    layout = workbook_layout(sheets)
    statuses = "".join(status_style(f"ce_status_{layout.index(sheet)}",
                                    f"'{sheet.name}'.B{layout.cells[(sheet.name, 'status')]}")
                       for sheet in sheets)
    parts = [HEAD, STYLES, statuses, PAGE, "\n</office:automatic-styles>\n",
             MASTER_PAGES, "\n",
             "<office:body><office:spreadsheet>\n",
             # Excel's rules for text in lookups: no regular expressions.
             '<table:calculation-settings table:case-sensitive="false" '
             'table:use-regular-expressions="false" table:use-wildcards="true"/>\n',
             validations(sheets, layout), "\n"]
    parts += [write_sheet(sheet, layout) + "\n" for sheet in sheets]
    parts += [reference.write(), "\n", tables.coefficients(), "\n", tables.strength(), "\n",
              tables.meter(), "\n", tables.boiling(), "\n", named_ranges(), "\n",
              "</office:spreadsheet></office:body></office:document>\n"]
    return "".join(parts)
