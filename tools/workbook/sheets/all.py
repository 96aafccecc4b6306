# SPDX-License-Identifier: GPL-3.0-or-later
"""The calculation sheets, in the workbook's order."""
from workbook.sheets import alcoholmeter, blend, boiling, cost, cuts, dilution, dilution_by_mass, \
    fortification, fruit_wash, jars, saccharometer, sugar_wash, volume_at_20, wash_strength, yields

CALCULATION_SHEETS = [module.SHEET for module in (
    yields, cost, sugar_wash, fruit_wash, wash_strength, saccharometer, dilution, dilution_by_mass,
    fortification, blend, jars, alcoholmeter, volume_at_20, boiling, cuts)]
