# SPDX-License-Identifier: GPL-3.0-or-later
"""Справка: raw materials, heads rules, the constants the sheets use (each
used by a formula) and facts for reference, as text."""
import ethanol_water
from workbook.cells import WIDTHS, note_row, row, sized_row, table_start, text_cell, value_cell
from workbook.vocabulary import REFERENCE, WASH_LIMIT

MATERIAL_ROWS = [
    # name, typical content %, L AA per kg of the fermentable, substance, source
    ("Сахар (сахароза)", 100, 0.6821, "сахар", "C12H22O11 + H2O → 4 C2H5OH + 4 CO2"),
    ("Глюкоза (декстроза)", 100, 0.648, "гексоза", "C6H12O6 → 2 C2H5OH + 2 CO2"),
    ("Пшеница", 59, 0.72, "крахмал",
     "крахмал 69 % сухого вещества (HGCA Research Review 61, 2006), ок. 59 % при влажности 14 %"),
    ("Ячмень", 57, 0.72, "крахмал", "по выходам The Alcohol Textbook, 4th ed., Table 2, при η = 0,90"),
    ("Рожь", 55, 0.72, "крахмал", "там же"),
    ("Кукуруза", 63, 0.72, "крахмал", "там же (61–66 %)"),
    ("Яблоки", 10.39, 0.648, "фрукты", "сахара на 100 г съедобной части, USDA National Nutrient Database"),
    ("Груши", 9.8, 0.648, "фрукты", "USDA"),
    ("Сливы", 9.92, 0.648, "фрукты", "USDA; без косточек"),
    ("Виноград", 16.25, 0.648, "фрукты", "USDA"),
    ("Черешня", 12.82, 0.648, "фрукты", "USDA; без косточек"),
    ("Абрикосы", 9.24, 0.648, "фрукты", "USDA; без косточек"),
]

HEADS_RULE_ROWS = [("доля от а.с.", "как «Головы с АС»: доля абсолютного спирта"),
                   ("50 мл на 1 кг сахара", "как «Головы с СС»")]

# key, label, value, unit, source; rows 25 on. Every one is used by a formula.
CONSTANTS = [
    ("rho_ethanol", "Плотность этанола при 20 °C", 789.2391233, "кг/м³",
     "OIML R 22 (1975), формула плотности при p = 1, t = 20 °C"),
    ("rho_water", "Плотность воды при 20 °C", 998.20123, "кг/м³",
     "OIML R 22, коэффициент A1; 1 л жидкости плотностью SG (отн. воды при 20 °C) весит "
     "SG × 0,99820 кг"),
    ("heat_capacity", "Удельная теплоёмкость воды", 4.18, "кДж/(кг·К)", "для оценки энергии"),
    ("heat_water", "Теплота испарения воды при 100 °C", 2257, "кДж/кг", "CRC Handbook"),
    ("heat_ethanol", "Теплота испарения этанола при 78 °C", 840, "кДж/кг",
     "NIST Chemistry WebBook (38,6 кДж/моль)"),
    ("heads_per_kg", "Головы на 1 кг сахара", 50, "мл/кг", "правило окна программы «Головы с СС»"),
    ("sugar_volume", "Объём растворённой сахарозы", 0.62, "л/кг",
     "по плотности растворов сахарозы при 20 °C (CRC Handbook: 20 % — 1,0810 г/см³)"),
    ("sugar_solubility", "Растворимость сахарозы в воде при 20 °C", 2.0, "кг/кг",
     "около 200 г на 100 г воды; больше в браге не растворится"),
    ("invert", "Инвертный сахар из 1 кг сахарозы", 1.0526, "кг/кг",
     "C12H22O11 + H2O → 2 C6H12O6: 2 × 180,156 / 342,297"),
    ("plato_0", "°Plato по плотности: свободный член", -616.868, "",
     "°P = −616,868 + 1111,14·SG − 630,272·SG² + 135,997·SG³ (ASBC)"),
    ("plato_1", "°Plato по плотности: при SG", 1111.14, "", "там же"),
    ("plato_2", "°Plato по плотности: при SG²", -630.272, "", "там же"),
    ("plato_3", "°Plato по плотности: при SG³", 135.997, "", "там же"),
    ("abv_factor", "Формула крепости: множитель", 76.08, "",
     "% об. = 76,08 (OG − FG) / (1,775 − OG) × FG / 0,794 (R. Daniels, 1996)"),
    ("abv_og", "Формула крепости: 1,775", 1.775, "", "там же"),
    ("abv_simple", "Простая формула крепости", 131.25, "% об.",
     "% об. = 131,25 × (OG − FG): приближение для слабой браги"),
    ("abv_fg", "Формула крепости: 0,794", 0.794, "", "там же; плотность этанола, отн."),
    ("brix_1", "°Brix → плотность: 258,6", 258.6, "",
     "SG = 1 + Bx / (258,6 − Bx / 258,2 × 227,1)"),
    ("brix_2", "°Brix → плотность: 258,2", 258.2, "", "там же"),
    ("brix_3", "°Brix → плотность: 227,1", 227.1, "", "там же"),
    ("terrill_1", "Формула Террилла: при Bi", -0.0044993, "",
     "FG = 1 + a·Bi + b·Bf + c·Bi² + d·Bf² + e·Bi³ + f·Bf³ (S. Terrill, 2011)"),
    ("terrill_2", "Формула Террилла: при Bf", 0.011774, "", "там же"),
    ("terrill_3", "Формула Террилла: при Bi²", 0.00027581, "", "там же"),
    ("terrill_4", "Формула Террилла: при Bf²", -0.0012717, "", "там же"),
    ("terrill_5", "Формула Террилла: при Bi³", -0.0000072800, "", "там же"),
    ("terrill_6", "Формула Террилла: при Bf³", 0.000063293, "", "там же"),
    ("antoine_ethanol_a", "Уравнение Антуана, этанол: A", ethanol_water.ETHANOL[0], "",
     "lg(P, мм рт. ст.) = A − B / (C + t, °C); Dortmund Data Bank, от −57 до 80 °C "
     "(при 100 °C — в пределах 0,3 % от уравнения для 77–243 °C)"),
    ("antoine_ethanol_b", "Уравнение Антуана, этанол: B", ethanol_water.ETHANOL[1], "", "там же"),
    ("antoine_ethanol_c", "Уравнение Антуана, этанол: C", ethanol_water.ETHANOL[2], "", "там же"),
    ("antoine_water_a", "Уравнение Антуана, вода: A", ethanol_water.WATER[0], "",
     "Dortmund Data Bank, от 1 до 100 °C"),
    ("antoine_water_b", "Уравнение Антуана, вода: B", ethanol_water.WATER[1], "", "там же"),
    ("antoine_water_c", "Уравнение Антуана, вода: C", ethanol_water.WATER[2], "", "там же"),
    ("molar_ethanol", "Молярная масса этанола", ethanol_water.MOLAR_ETHANOL, "г/моль",
     "C2H5OH, атомные массы IUPAC"),
    ("molar_water", "Молярная масса воды", ethanol_water.MOLAR_WATER, "г/моль", "H2O"),
    ("mm_per_hpa", "1 гПа в мм рт. ст.", ethanol_water.MM_PER_HPA, "мм рт. ст.",
     "1 мм рт. ст. = 133,322 Па"),
    ("wash_limit", "Наибольшая крепость браги", WASH_LIMIT, "% об.",
     "спиртовые дрожжи останавливаются у 18–20 % об.: крепость выше по плотностям — ошибка "
     "в показаниях, выше в рецепте — не сбродится"),
]
CONSTANTS_FIRST_ROW = 26

# Shown for information only: text, so that no number is shown that is not used.
FACTS = [
    ("Практический выход, сахарная брага", "85–92 % от теории",
     "OIV Œno 21/2004: 16,83 г/л сахара на 1 % об. = 91,7 %"),
    ("Практический выход, зерновой затор", "80–85 % от теории",
     "HGCA: пшеница 435 л/т = 84 % теории"),
    ("Головы в домашней практике", "8–15 % от а.с.",
     "или 60–100 мл на 1 кг сахара; окончательно — по запаху и вкусу"),
    ("Расширение стекла спиртомера", "25·10⁻⁶ 1/°C",
     "ISO 1768:1975; заложено в «Таблицу спиртомера»"),
    ("Сахароза → этанол", "0,53835 кг/кг", "стехиометрия; 0,6821 л а.с./кг"),
    ("Глюкоза, фруктоза → этанол", "0,51143 кг/кг", "стехиометрия; 0,6480 л а.с./кг"),
    ("Крахмал → этанол", "0,56826 кг/кг", "через глюкозу (×1,1111); «72,0 дал а.с. на 1 т крахмала»"),
    ("Измерения кипения: Carey, Lewis (1932)", "15 точек, 760 мм рт. ст.",
     "J. A. Carey, W. K. Lewis, Ind. Eng. Chem. 24 (1932) 882; по Perry's Chemical Engineers' "
     "Handbook"),
    ("Измерения кипения: Kirschbaum, Gerstner (1939)", "18 точек, 740 мм рт. ст.",
     "E. Kirschbaum, F. Gerstner, Z. VDI Beih. Verfahrenstechnik (1939); по данным проекта "
     "VLizard (Lemonexe/VLizard)"),
    ("Модель кипения, этанол — вода",
     "Редлих — Кистер: c = 430,862; −126,055; 47,2104; −18,6246 К",
     "G/RT = x1·x2·Σ c_k·(x1 − x2)^k / T; подобрана методом наименьших квадратов по 33 точкам "
     "(tools/fit_boiling.py), азеотроп — 78,15 °C; заложена в «Таблицу кипения»"),
    ("Модель против опыта (33 точки)", "t: 0,240 °C ср. кв., до 0,745; пар: 0,0054, до 0,0109",
     "мольная доля этанола в паре; по тем же точкам Wilson — 0,286 °C и 0,0066 (до 0,724 и "
     "0,0124), NRTL — 0,244 °C и 0,0058 (до 0,742 и 0,0113)"),
    ("Азеотроп (760 мм рт. ст.)", "89,4 % мол., 95,6 % масс., 97,2 % об., 78,15 °C",
     "Carey, Lewis; по модели — 89,05 % мол. (97,07 % об.) при 78,149 °C"),
]


# The lists' ranges by name: Excel before 2010 takes a list on another sheet
# only by name.
LIST_NAMES = [("СписокСырья", f"$'{REFERENCE}'.$A$6:.$A$17"),
              ("ПравилаГолов", f"$'{REFERENCE}'.$A$21:.$A$22")]

# validation name, its range's name, the error's title and message.
LISTS = [
    ("materials", "СписокСырья", "Сырьё",
     "Выберите сырьё из списка: он открывается стрелкой у ячейки. Своё сырьё добавьте "
     "в таблицу на листе «Справка»."),
    ("heads_rules", "ПравилаГолов", "Правило голов",
     "Выберите правило из списка: он открывается стрелкой у ячейки."),
]


COLUMNS = ["label", "value", "unit", "note", "note"]


def texts_row(*texts, styles=("ce_text", "ce_text", "ce_text", "ce_text", "ce_note")):
    """A row of texts (None: a number cell given as such) in the sheet's columns."""
    return sized_row(*((cell if isinstance(cell, str) and cell.startswith("<")
                        else text_cell(cell, style), "" if str(cell).startswith("<") else cell,
                        WIDTHS[column], style == "ce_head")
                       for cell, style, column in zip(texts, styles, COLUMNS)))


def heading(*texts):
    return texts_row(*texts, styles=["ce_head"] * len(texts))


def write():
    out = [table_start(REFERENCE, ["co_" + c for c in COLUMNS], "ta_reference")]
    out.append(row(text_cell("Справка: сырьё и постоянные", "ce_title", 4), lines=2))
    width = sum(WIDTHS[c] for c in COLUMNS)
    out.append(note_row("Выход абсолютного спирта (а.с.) на 1 кг сбраживаемого вещества — по "
                        "стехиометрии брожения (атомные массы IUPAC). Содержание — типичное "
                        "значение для сырья «как есть»; своё (по рефрактометру, анализу) "
                        "вводите на листе «Выход».", width, span=5))
    out.append(note_row("Все числа на этом листе используются расчётами; то, что дано для "
                        "сведения, записано текстом.", width, span=5))
    out.append(row())
    out.append(heading("Сырьё", "Содержание, %", "л а.с. на 1 кг вещества", "Вещество",
                       "Источник"))
    for name, content, per_kg, kind, source in MATERIAL_ROWS:  # rows 6..17
        out.append(texts_row(name, value_cell(content, "ce_n2"), value_cell(per_kg, "ce_n4"),
                             kind, source))
    out.append(row())
    out.append(row())
    out.append(heading("Правило голов", "", "", "Пояснение"))  # row 20
    for name, note in HEADS_RULE_ROWS:  # rows 21..22
        out.append(texts_row(name, "", "", note, styles=("ce_text",) * 3 + ("ce_note",)))
    out.append(row())
    out.append(row())
    out.append(heading("Постоянные", "Значение", "Единица", "Источник"))  # row 25
    for key, label, value, unit, source in CONSTANTS:
        out.append(texts_row(label, value_cell(value, "ce_text"), unit, source,
                             styles=("ce_text",) * 3 + ("ce_note",)))
    out.append(row())
    out.append(heading("Для сведения", "Значение", "", "Источник"))
    for label, value, source in FACTS:
        out.append(texts_row(label, value, "", source, styles=("ce_text",) * 3 + ("ce_note",)))
    out.append("</table:table>")
    return "\n".join(out)
