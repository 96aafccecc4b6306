#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints every cell that an .xls workbook stores, as the file holds it,
without any spreadsheet program recalculating it:

    stored_cells.py WORKBOOK.xls

one line per non-empty cell: sheet, row, column (both from 0), kind
(number, text, boolean, error, blank) and the stored value, tab-separated;
an error's value is Excel's error text (#N/A, #DIV/0! ...). Needs python3-xlrd.
"""
import sys

import xlrd

KINDS = {xlrd.XL_CELL_NUMBER: "number", xlrd.XL_CELL_TEXT: "text",
         xlrd.XL_CELL_BOOLEAN: "boolean", xlrd.XL_CELL_ERROR: "error"}


def main(path):
    book = xlrd.open_workbook(path)
    out = sys.stdout
    for sheet in book.sheets():
        for r in range(sheet.nrows):
            for c in range(sheet.ncols):
                cell = sheet.cell(r, c)
                kind = KINDS.get(cell.ctype)
                if kind is None:
                    continue
                if kind == "error":
                    value = xlrd.error_text_from_code.get(cell.value, "#?")
                elif kind == "number":
                    value = repr(cell.value)
                else:
                    value = str(cell.value).replace("\t", " ").replace("\n", " ")
                out.write(f"{sheet.name}\t{r}\t{c}\t{kind}\t{value}\n")


if __name__ == "__main__":
    main(sys.argv[1])
