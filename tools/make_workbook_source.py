#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes resources/tv_z.fods, the source of the yield-and-cost workbook
tv_z.xls (tools/make_workbook.sh converts it), or, with --web, the web
page's description of the same workbook (workbook.json).

    tools/make_workbook_source.py [OUTPUT.fods]
    tools/make_workbook_source.py --web OUTPUT.json

The sheets are declared in tools/workbook/sheets/, one module each, with the
words of tools/workbook/vocabulary.py; tools/workbook/document.py writes them,
tools/workbook/web.py describes them for the page.
"""
import os
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from workbook import web  # noqa: E402
from workbook.document import document  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--web":
        web.write(sys.argv[2])
        sys.exit(0)
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "resources", "tv_z.fods")
    with open(target, "w", encoding="utf-8") as f:
        f.write(document())
