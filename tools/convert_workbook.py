#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Converts a spreadsheet into an Excel 97-2003 workbook with LibreOffice,
every formula computed afresh:

    convert_workbook.py SOURCE OUTPUT.xls

Runs its own headless LibreOffice on a throwaway profile and drives it over
UNO (python3-uno). A plain `soffice --convert-to` is not enough: it stores a
formula's text result as the number 0 whenever the cell has a style, so the
.xls would show 0 where the workbook says «в порядке» or what to correct.
Entering each formula again before the recalculation gives every cell its
true result type. The tables' header rows are frozen in the view here, which
the .xls keeps.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue

OFFICE = os.environ.get("KVARNEL_SOFFICE", "soffice")


def argument(name, value):
    p = PropertyValue()
    p.Name, p.Value = name, value
    return p


def connect(pipe, office):
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext(
        "com.sun.star.bridge.UnoUrlResolver", local)
    deadline = time.monotonic() + 120
    while True:
        try:
            return resolver.resolve(f"uno:pipe,name={pipe};urp;StarOffice.ComponentContext")
        except Exception:
            if office.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError("LibreOffice did not start")
            time.sleep(0.25)


def recompute(document):
    for sheet in document.Sheets:
        cursor = sheet.createCursor()
        cursor.gotoEndOfUsedArea(False)
        end = cursor.getRangeAddress()
        for row in range(end.EndRow + 1):
            for column in range(end.EndColumn + 1):
                cell = sheet.getCellByPosition(column, row)
                formula = cell.getFormula()
                if formula.startswith("="):
                    cell.setFormula(formula)
    document.calculateAll()


def freeze_headers(document):
    """Keeps in view on screen what repeats on every printed page: a table's
    header row and its first column. Only a view can freeze, so the
    document is loaded into one (a headless office shows no window)."""
    controller = document.getCurrentController()
    for sheet in document.Sheets:
        rows = sheet.getTitleRows().EndRow + 1 if sheet.getPrintTitleRows() else 0
        columns = sheet.getTitleColumns().EndColumn + 1 if sheet.getPrintTitleColumns() else 0
        if rows or columns:
            controller.setActiveSheet(sheet)
            controller.freezeAtPosition(columns, rows)
    controller.setActiveSheet(document.Sheets.getByIndex(0))


def convert(source, output):
    profile = tempfile.mkdtemp(prefix="kvarnel-convert-")
    pipe = f"kvarnel-convert-{os.getpid()}"
    office = subprocess.Popen(
        [OFFICE, f"-env:UserInstallation=file://{profile}", "--headless", "--norestore",
         "--nologo", "--nodefault", f"--accept=pipe,name={pipe};urp;"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        context = connect(pipe, office)
        desktop = context.ServiceManager.createInstanceWithContext(
            "com.sun.star.frame.Desktop", context)
        document = desktop.loadComponentFromURL(
            uno.systemPathToFileUrl(os.path.abspath(source)), "_blank", 0, ())
        if document is None:
            raise RuntimeError(f"LibreOffice cannot open {source}")
        recompute(document)
        freeze_headers(document)
        document.storeToURL(uno.systemPathToFileUrl(os.path.abspath(output)),
                            (argument("FilterName", "MS Excel 97"),))
        document.close(True)
        try:
            desktop.terminate()
        except Exception:
            pass  # the bridge goes down with the office
        office.wait(timeout=60)
    finally:
        if office.poll() is None:
            office.kill()
            office.wait()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    convert(sys.argv[1], sys.argv[2])
