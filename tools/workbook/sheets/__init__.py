# SPDX-License-Identifier: GPL-3.0-or-later
"""One module a sheet: its inputs, checks and formulas, declared with the
words of workbook.vocabulary."""
