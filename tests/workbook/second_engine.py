#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Recalculates an .xls workbook in a second spreadsheet engine, Gnumeric
(its ssconvert), and prints every non-empty cell it then shows:

    second_engine.py WORKBOOK.xls

one line per cell: sheet, row, column (both from 0) and the text of the
cell as Gnumeric writes it to CSV (numbers in full), tab-separated.
"""
import csv
import os
import subprocess
import sys
import tempfile

import xlrd


def main(path):
    names = [sheet.name for sheet in xlrd.open_workbook(path, on_demand=True).sheets()]
    with tempfile.TemporaryDirectory(prefix="kvarnel-gnumeric-") as folder:
        subprocess.run(["ssconvert", "--recalc", "-S", path, os.path.join(folder, "%n.csv")],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       env=dict(os.environ, HOME=folder))
        for index, name in enumerate(names):
            with open(os.path.join(folder, f"{index}.csv"), encoding="utf-8", newline="") as f:
                for r, row in enumerate(csv.reader(f)):
                    for c, text in enumerate(row):
                        if text != "":
                            sys.stdout.write(f"{name}\t{r}\t{c}\t{text}\n")


if __name__ == "__main__":
    main(sys.argv[1])
