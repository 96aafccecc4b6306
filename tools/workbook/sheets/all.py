"""The calculation sheets, in the workbook's order."""
from workbook.sheets import alcoholmeter, blend, cost, cuts, dilution, fortification, \
    sugar_wash, volume_at_20, wash_strength, yields

CALCULATION_SHEETS = [module.SHEET for module in (
    yields, cost, sugar_wash, wash_strength, dilution, fortification, blend, alcoholmeter,
    volume_at_20, cuts)]
