# SPDX-License-Identifier: GPL-3.0-or-later
"""The workbook for the web page: every cell of every sheet as the
spreadsheet gets it, and each calculation sheet's form.

The cells are read back from the flat OpenDocument that `document` writes,
so the page's engine is given the very formula texts, lookup tables and
constants that LibreOffice is given (in OpenFormula syntax; the page
translates the syntax alone, app/web/workbook/formula.js). The forms come
from the sheets' declarations and the layout's row numbers: which cell is
an input (its default, unit, range and help), an answer or a working (its
unit and decimals), a status row or a check (its message).
"""
import json
import re
import xml.etree.ElementTree as ElementTree

from workbook.document import document, workbook_layout
from workbook.sheets import reference
from workbook.sheets.all import CALCULATION_SHEETS
from workbook.vocabulary import NOT_COMPUTED, OK, Sheet

NS = {"table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
      "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
      "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0"}
WORKBOOK_FILE = "tv_z.xls"


def attribute(element, name):
    prefix, local = name.split(":")
    return element.get(f"{{{NS[prefix]}}}{local}")


def cell_content(cell):
    """A cell as the engine takes it: a number, a text, None (empty) or
    {"f": formula} in OpenFormula syntax, without its "of:=" prefix."""
    formula = attribute(cell, "table:formula")
    if formula is not None:
        if not formula.startswith("of:="):
            raise ValueError(f"a formula of another syntax: {formula}")
        return {"f": formula[len("of:="):]}
    kind = attribute(cell, "office:value-type")
    if kind in ("float", "percentage", "currency"):
        value = float(attribute(cell, "office:value"))
        return int(value) if value.is_integer() and abs(value) < 2 ** 53 else value
    if kind == "boolean":
        return attribute(cell, "office:boolean-value") == "true"
    if kind == "string":
        return "\n".join("".join(p.itertext()) for p in cell.findall("text:p", NS))
    if kind is not None:
        raise ValueError(f"a cell of type {kind}")
    return None


def grids(source):
    """Each sheet's name and cells, row by row, empty ends cut off."""
    root = ElementTree.fromstring(source)
    out = []
    for table in root.iter(f"{{{NS['table']}}}table"):
        rows = []
        for row in table.iter(f"{{{NS['table']}}}table-row"):
            cells = []
            for cell in row:
                if cell.tag not in (f"{{{NS['table']}}}table-cell",
                                    f"{{{NS['table']}}}covered-table-cell"):
                    continue
                content = cell_content(cell)
                cells += [content] * int(attribute(cell, "table:number-columns-repeated") or 1)
            while cells and cells[-1] is None:
                cells.pop()
            rows += [cells] * int(attribute(row, "table:number-rows-repeated") or 1)
        while rows and not rows[-1]:
            rows.pop()
        out.append({"name": attribute(table, "table:name"), "cells": rows})
    return out


def list_options(validation, cells_by_sheet):
    """The texts a list input takes, from the reference sheet's range."""
    range_name = next(source for name, source, _t, _m in reference.LISTS if name == validation)
    address = next(a for name, a in reference.LIST_NAMES if name == range_name)
    sheet, first, last = parse_column_range(address)
    return [cells_by_sheet[sheet][r - 1][0] for r in range(first, last + 1)]


def parse_column_range(address):
    """$'Sheet'.$A$6:.$A$17: the sheet and the first and last rows of column A."""
    match = re.fullmatch(r"\$'([^']+)'\.\$A\$(\d+):\.\$A\$(\d+)", address)
    if match is None:
        raise ValueError(f"a list not in column A: {address}")
    return match.group(1), int(match.group(2)), int(match.group(3))


def form(sheet, layout, cells_by_sheet):
    """A calculation sheet's form: its rows, each with the cell it mirrors."""
    def cell(key, column="B"):
        return f"{column}{layout.cells[(sheet.name, key)]}"

    sections, current = [], None
    for item in sheet.rows:
        kind = item["kind"]
        if kind == "blank":
            continue
        if kind == "heading":
            current = {"heading": item["text"], "rows": []}
            sections.append(current)
            continue
        row = {"kind": kind, "key": item["key"], "cell": cell(item["key"]),
               "label": item["label"]}
        if kind == "input":
            row.update(unit=item["unit"], help=item["note"], default=item["value"],
                       range=sheet.ranges.get(item["key"]))
            if item["validation"]:
                row["options"] = list_options(item["validation"], cells_by_sheet)
        elif kind == "result":
            row.update(unit=item["unit"], note=item["note"], decimals=item["places"],
                       guarded=item["guard"])
            if item["guard"] and item["unit"]:
                row["unit_cell"] = cell(item["key"], "C")
        current["rows"].append(row)
    checks = []
    for group, group_checks in sheet.checks.items():
        first, _last = layout.checks[(sheet.name, group)]
        checks.append({"group": group, "title": Sheet.GROUP_TITLES[group], "rows": [
            {"cell": f"B{first + i}", "condition": layout.resolve(sheet, condition, group),
             "message": message} for i, (condition, message) in enumerate(group_checks)]})
    return {"sheet": sheet.name, "title": sheet.title, "notes": sheet.notes,
            "sections": sections, "checks": checks}


def check_cells(form, cells):
    """That the layout's addresses are the written cells: each input holds
    its default, each answer, working, status and check is a formula."""
    def at(a1):  # a cell of columns A to Z
        column, row = ord(a1[0]) - ord("A"), int(a1[1:]) - 1
        return cells[row][column] if row < len(cells) and column < len(cells[row]) else None

    rows = [r for section in form["sections"] for r in section["rows"]]
    rows += [{"cell": r["unit_cell"]} for r in rows if "unit_cell" in r]
    rows += [c for group in form["checks"] for c in group["rows"]]
    for row in rows:
        found = at(row["cell"])
        expected = row["default"] if row.get("kind") == "input" else "a formula"
        if (found != expected if row.get("kind") == "input" else not isinstance(found, dict)):
            raise ValueError(f"{form['sheet']}!{row['cell']} holds {found!r}, not {expected!r}")


def description():
    """The web page's workbook: the engine's sheets and the forms."""
    source = document()
    sheets = grids(source)
    cells_by_sheet = {s["name"]: s["cells"] for s in sheets}
    layout = workbook_layout(CALCULATION_SHEETS)
    forms = [form(sheet, layout, cells_by_sheet) for sheet in CALCULATION_SHEETS]
    for f in forms:
        check_cells(f, cells_by_sheet[f["sheet"]])
    return {"file": WORKBOOK_FILE, "ok": OK, "not_computed": NOT_COMPUTED,
            "sheets": sheets, "forms": forms}


def write(path):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(description(), f, ensure_ascii=False, separators=(",", ":"))
        f.write("\n")
