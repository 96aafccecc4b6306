# SPDX-License-Identifier: GPL-3.0-or-later
"""The yield-and-cost workbook tv_z.xls as data: `vocabulary` says what a
sheet is made of, `sheets/` declares each sheet, `document` writes them as
a flat OpenDocument spreadsheet."""
