"""One module a sheet: its inputs, checks and formulas, declared with the
words of workbook.vocabulary."""
