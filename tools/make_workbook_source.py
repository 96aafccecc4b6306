#!/usr/bin/env python3
"""Writes resources/tv_z.fods, the source of the yield-and-cost workbook
tv_z.xls (tools/make_workbook.sh converts it).

    tools/make_workbook_source.py [OUTPUT.fods]

Each calculation sheet reads top to bottom: the answers, the inputs (yellow,
the only cells left unlocked), then how the answers are got. Every input is
checked first, in order, by a chain of rows at the bottom of the sheet; the
first failed check's message is what every result cell then shows, so no
cell ever holds an error value. Only functions that Excel 97 knows are used,
nested at most seven deep.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import oiml  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Lookup sheets, filled from the density formula.
STRENGTH = "Крепость"
METER = "Таблица спиртомера"
COEFFICIENTS = "Коэф"
REFERENCE = "Справка"
MASS_PERCENT = f"[$'{STRENGTH}'.$B$2:.$B$1002]"
METER_TABLE = f"[$'{METER}'.$B$2:.$AP$102]"
MATERIALS = f"[$'{REFERENCE}'.$A$6:.$A$17]"
HEADS_RULES = f"[$'{REFERENCE}'.$A$21:.$A$22]"
# The lists' ranges by name: Excel before 2010 takes a list on another sheet
# only by name.
LIST_NAMES = [("СписокСырья", f"$'{REFERENCE}'.$A$6:.$A$17"),
              ("ПравилаГолов", f"$'{REFERENCE}'.$A$21:.$A$22")]

OK = "в порядке"


def mass_fraction(q):
    """Ethanol mass fraction of q % vol: linear interpolation in the 0.1 % steps
    of the strength table (error below 0.0001 % mass)."""
    i = f"MIN(INT({q}*10+0.000001);999)"
    lower = f"INDEX({MASS_PERCENT};{i}+1)"
    upper = f"INDEX({MASS_PERCENT};{i}+2)"
    return f"({lower}+({upper}-{lower})*({q}*10-{i}))/100"


def density_20(p):
    """OIML R 22 density at 20 °C, kg/m³: only the A terms are left."""
    a = f"[$'{COEFFICIENTS}'.$A$2:.$A$12]"
    return f"([$'{COEFFICIENTS}'.$A$1]+SUMPRODUCT({a};({p})^(ROW({a})-1)))"


def density(p, t):
    """OIML R 22 density at t °C, kg/m³."""
    a = f"[$'{COEFFICIENTS}'.$A$2:.$A$12]"
    b = f"[$'{COEFFICIENTS}'.$B$1:.$B$6]"
    c = f"[$'{COEFFICIENTS}'.$D$1:.$N$5]"
    k = f"(COLUMN([$'{COEFFICIENTS}'.$D$1:.$N$1])-3)"
    i = f"ROW([$'{COEFFICIENTS}'.$D$1:.$D$5])"
    return (f"([$'{COEFFICIENTS}'.$A$1]+SUMPRODUCT({a};({p})^(ROW({a})-1))"
            f"+SUMPRODUCT({b};(({t})-20)^ROW({b}))"
            f"+SUMPRODUCT({c};(({p})^{k})*((({t})-20)^{i})))")


def escape(text):
    return (text.replace("&", "&amp;").replace('"', "&quot;")
            .replace("<", "&lt;").replace(">", "&gt;"))


def number_text(x):
    return repr(float(x)) if not float(x).is_integer() else str(int(x))


class Sheet:
    """One calculation sheet. Rows are named; formulas name them in braces:
    {name} is this sheet's value cell, {Sheet!name} another sheet's, and
    {check} (or {check:group}) the outcome of the checks: "" when all pass."""

    def __init__(self, name, title, notes):
        self.name, self.title, self.notes = name, title, notes
        self.rows = []  # dicts: kind (heading, status, result, input, blank) and the cells
        self.checks = {}  # group -> [(condition, message)]

    def heading(self, text):
        if self.rows:
            self.rows.append(dict(kind="blank"))
        self.rows.append(dict(kind="heading", text=text))

    def status(self, key, label, group="main", answer=None, note=""):
        self.rows.append(dict(kind="status", key=key, label=label, group=group,
                              answer=answer, note=note))

    def answer(self, key, label, formula, unit, note="", places=2, group="main"):
        self.rows.append(dict(kind="result", key=key, label=label, formula=formula,
                              unit=unit, note=note, places=places, group=group, guard=True))

    calc = answer

    def helper(self, key, label, formula, unit, note="", places=0):
        """A result that cannot fail whatever the inputs, so the checks may use it."""
        self.rows.append(dict(kind="result", key=key, label=label, formula=formula,
                              unit=unit, note=note, places=places, group=None, guard=False))

    def input(self, key, label, value, unit, note="", validation=None):
        self.rows.append(dict(kind="input", key=key, label=label, value=value, unit=unit,
                              note=note, validation=validation))

    def check(self, condition, message, group="main"):
        self.checks.setdefault(group, []).append((condition, message))

    def number(self, key, what, rule, low=None, high=None, low_open=False, high_open=False,
               percent=True, blank=False, group="main"):
        """Checks that input `key` is a number within [low, high] (open ends
        as told); `rule` says the range in words for the message."""
        x = "{%s}" % key
        if blank:
            self.check(f"AND(NOT(ISBLANK({x}));NOT(ISNUMBER({x})))",
                       f"{what}: введите число или оставьте пусто", group)
        else:
            self.check(f"NOT(ISNUMBER({x}))", f"{what}: введите число", group)
        if percent:
            self.check(f'LEFT(CELL("format";{x});1)="P"', f"{what}: число без знака %", group)
        bounds = []
        if low is not None:
            bounds.append(f"{x}<={number_text(low)}" if low_open else f"{x}<{number_text(low)}")
        if high is not None:
            bounds.append(f"{x}>={number_text(high)}" if high_open else f"{x}>{number_text(high)}")
        if bounds:
            condition = bounds[0] if len(bounds) == 1 else f"OR({';'.join(bounds)})"
            if blank:
                condition = f"AND(ISNUMBER({x});{condition})"
            self.check(condition, f"{what}: {rule}", group)

    def up_to_100(self, key, what, unit="%", zero=False, **options):
        """Checks a percentage or a strength: above 0 (from 0 when `zero`), up to 100."""
        rule = f"от 0 до 100 {unit}" if zero else f"больше 0 и до 100 {unit}"
        self.number(key, what, rule, low=0, high=100, low_open=not zero, **options)


TRUE_VALUES = "Объёмы и крепости — истинные, при 20 °C."
YELLOW = "Жёлтые ячейки — исходные данные (лист защищён без пароля, открыты только они)."


# ---------------------------------------------------------------------------
# The calculation sheets


def yield_sheet():
    s = Sheet("Выход", "Выход спирта из сырья", [
        YELLOW + " " + TRUE_VALUES,
        "Теоретический выход — по стехиометрии брожения, ожидаемый — с практическим "
        "коэффициентом. Головы и хвосты — доли абсолютного спирта спирта-сырца; головы "
        "при 5 % — как «Головы с АС» в окне программы, второе правило — «Головы с СС».",
    ])
    s.heading("Ответ")
    s.status("status", "Проверка данных")
    s.answer("alcohol", "Абсолютный спирт в браге (ожидаемый)", "{theory}*{efficiency}/100",
             "л", "сколько спирта даст брожение", 3)
    s.answer("hearts", "Абсолютный спирт в «теле»", "{raw}*(1-{heads_share}/100-{tails_share}/100)",
             "л", "после потерь перегонки, без голов и хвостов", 3)
    s.answer("product", "Продукт заданной крепости", "{hearts}*100/{strength}", "л",
             "по определению % об.: а.с. × 100 / крепость", 3)
    s.answer("heads", "Головы по доле от а.с.", "{raw}*1000*{heads_share}/100", "мл",
             "при 5 % — как «Головы с АС» в окне программы", 1)
    s.answer("heads_sugar", "Головы: 50 мл на 1 кг сахара",
             f'IF({{kind}}="крахмал";"правило — для сахаров";{{sugar}}*{{{REFERENCE}!heads_per_kg}})',
             "мл", "как «Головы с СС»; сахар — сырьё × содержание", 1)
    s.answer("tails", "Хвосты по доле от а.с.", "{raw}*1000*{tails_share}/100", "мл",
             "обычно идут в следующую перегонку", 1)
    s.heading("Исходные данные")
    s.input("material", "Сырьё", "Сахар (сахароза)", "",
            "выберите из списка (стрелка у ячейки); список — на листе «Справка»", "materials")
    s.input("mass", "Масса сырья", 6, "кг")
    s.input("content", "Содержание сахара или крахмала", None, "%",
            "пусто — типичное значение из «Справки»")
    s.input("efficiency", "Практический выход брожения", 90, "% от теории",
            "85–92 для сахарной браги, 80–85 для зернового затора")
    s.input("distillation", "КПД перегонки", 95, "%",
            "доля спирта браги, что попадает в спирт-сырец")
    s.input("heads_share", "Доля голов", 5, "% от а.с.", "5 % — правило окна; в практике 8–15 %")
    s.input("tails_share", "Доля хвостов", 10, "% от а.с.", "своё значение; общепринятого нет")
    s.input("strength", "Крепость продукта", 40, "% об.")
    s.heading("Как считается")
    s.helper("index", "Номер сырья в списке",
             f"SUMPRODUCT(({MATERIALS}={{material}})*(ROW({MATERIALS})-5))", "",
             "0 — такого сырья нет в списке")
    s.calc("kind", "Сбраживаемое вещество",
           f"INDEX([$'{REFERENCE}'.$D$6:.$D$17];{{index}})&\"\"", "", "", None)
    s.calc("share", "Содержание в расчёте",
           f"IF(ISBLANK({{content}});INDEX([$'{REFERENCE}'.$B$6:.$B$17];{{index}});{{content}})",
           "%", "", 2)
    s.calc("per_kg", "Выход на 1 кг сбраживаемого вещества",
           f"INDEX([$'{REFERENCE}'.$C$6:.$C$17];{{index}})", "л а.с./кг", "", 4)
    s.calc("theory", "Теоретический выход абсолютного спирта", "{mass}*{share}/100*{per_kg}",
           "л", "", 3)
    s.calc("raw", "Абсолютный спирт в спирте-сырце", "{alcohol}*{distillation}/100", "л", "", 3)
    s.calc("sugar", "Сахар в сырье", "{mass}*{share}/100", "кг", "", 3)
    s.check("{index}=0", "выберите сырьё из списка")
    s.number("mass", "масса сырья", "больше 0 кг", low=0, low_open=True, percent=False)
    s.up_to_100("content", "содержание", blank=True)
    s.up_to_100("efficiency", "практический выход")
    s.up_to_100("distillation", "КПД перегонки")
    s.up_to_100("heads_share", "головы", zero=True)
    s.up_to_100("tails_share", "хвосты", zero=True)
    s.check("{heads_share}+{tails_share}>=100", "головы и хвосты — весь спирт")
    s.up_to_100("strength", "крепость продукта", "% об.")
    return s


def cost_sheet():
    s = Sheet("Цена", "Цена потребления", [
        YELLOW + " " + TRUE_VALUES,
        "Сырьё, спирт «тела» и крепость продукта — с листа «Выход». Энергия: если измерена "
        "(мощность × часы), введите её; если нет — берётся оценка по нагреву браги и "
        "испарению дистиллята.",
    ])
    s.heading("Ответ")
    s.status("status", "Проверка данных")
    s.answer("batch", "Затраты на партию", "{without_bottles}+{bottles}*{bottle_price}", "руб.",
             "с бутылками", 2)
    s.answer("per_alcohol", "Цена 1 л абсолютного спирта", "{without_bottles}/{hearts}",
             "руб./л", "без бутылок", 2)
    s.answer("per_litre", "Цена 1 л продукта", "{without_bottles}/{product}", "руб./л",
             "без бутылок", 2)
    s.answer("bottles", "Бутылок из партии", "INT({product}/{bottle}+0.000001)", "шт.",
             "полных бутылок из продукта", 0)
    s.answer("per_bottle", "Цена одной бутылки", "{per_litre}*{bottle}+{bottle_price}",
             "руб./шт.", "продукт в бутылке + бутылка с пробкой", 2)
    s.answer("energy_per_litre", "Энергия на 1 л абсолютного спирта", "{energy}/{hearts}",
             "кВт·ч/л", "", 2)
    s.heading("Исходные данные")
    s.input("material_price", "Цена сырья", 80, "руб./кг")
    s.input("other", "Дрожжи, ферменты, прочее", 150, "руб.")
    s.input("water", "Вода: объём", 40, "л")
    s.input("water_price", "Вода: тариф", 50, "руб./м³")
    s.input("measured", "Электроэнергия, измерено", None, "кВт·ч",
            "мощность нагревателя × часы; пусто — оценка ниже")
    s.input("wash", "Оценка: объём браги", 30, "л")
    s.input("start", "Оценка: нагрев от", 20, "°C")
    s.input("boil", "Оценка: нагрев до", 92, "°C", "температура кипения браги")
    s.input("distillate", "Оценка: отобрано дистиллята", 8, "л")
    s.input("distillate_strength", "Оценка: крепость дистиллята", 40, "% об.")
    s.input("heater", "Оценка: КПД нагревателя", 90, "%")
    s.input("tariff", "Тариф электроэнергии", 6, "руб./(кВт·ч)")
    s.input("bottle", "Объём бутылки", 0.5, "л")
    s.input("bottle_price", "Цена бутылки с пробкой", 25, "руб./шт.")
    s.input("amortisation", "Амортизация оборудования", 0, "руб.",
            "за одну перегонку: цена оборудования / число перегонок")
    s.heading("Как считается")
    s.calc("hearts", "Абсолютный спирт в «теле»", "{Выход!hearts}", "л", "с листа «Выход»", 3)
    s.calc("strength", "Крепость продукта", "{Выход!strength}", "% об.",
           "меняется на листе «Выход»", 1)
    s.calc("product", "Продукт", "{Выход!product}", "л", "с листа «Выход»", 3)
    s.calc("mass", "Масса сырья", "{Выход!mass}", "кг", "с листа «Выход»", 2)
    r = "{%s!%%s}" % REFERENCE
    s.calc("heating", "Оценка: нагрев браги", f"{{wash}}*{r % 'rho_water'}/1000*{r % 'heat_capacity'}*({{boil}}-{{start}})",
           "кДж", "масса браги как воды × теплоёмкость воды × нагрев", 0)
    s.calc("ethanol", "Оценка: этанол в дистилляте",
           f"{{distillate}}*{{distillate_strength}}/100*{r % 'rho_ethanol'}/1000", "кг", "", 3)
    s.calc("distillate_mass", "Оценка: масса дистиллята",
           "{distillate}*" + density_20("{distillate_fraction}") + "/1000", "кг", "", 3)
    s.calc("distillate_fraction", "Оценка: массовая доля спирта в дистилляте",
           mass_fraction("{distillate_strength}"), "доля", "", 5)
    s.calc("evaporation", "Оценка: испарение",
           f"({{distillate_mass}}-{{ethanol}})*{r % 'heat_water'}+{{ethanol}}*{r % 'heat_ethanol'}",
           "кДж", "вода и этанол дистиллята; без теплопотерь", 0)
    s.calc("estimate", "Оценка энергии", "({heating}+{evaporation})/3600/({heater}/100)",
           "кВт·ч", "1 кВт·ч = 3600 кДж", 2)
    s.calc("energy", "Энергия в расчёте", "IF(ISBLANK({measured});{estimate};{measured})",
           "кВт·ч", "", 2)
    s.calc("without_bottles", "Затраты без бутылок",
           "{material_price}*{mass}+{other}+{water}/1000*{water_price}+{energy}*{tariff}"
           "+{amortisation}", "руб.", "", 2)
    s.check('{Выход!status}<>"%s"' % OK, "исправьте лист «Выход»")
    for key, what in [("material_price", "цена сырья"), ("other", "прочие расходы"),
                      ("water", "объём воды"), ("water_price", "тариф воды"),
                      ("tariff", "тариф электроэнергии"), ("bottle_price", "цена бутылки"),
                      ("amortisation", "амортизация")]:
        s.number(key, what, "не меньше 0", low=0, percent=False)
    s.number("measured", "энергия", "не меньше 0", low=0, percent=False, blank=True)
    s.number("wash", "объём браги", "не меньше 0 л", low=0, percent=False)
    s.number("start", "нагрев от", "от 0 до 100 °C", low=0, high=100, percent=False)
    s.number("boil", "нагрев до", "от 0 до 100 °C", low=0, high=100, percent=False)
    s.check("{boil}<{start}", "нагрев до — ниже начальной")
    s.number("distillate", "дистиллят", "не меньше 0 л", low=0, percent=False)
    s.up_to_100("distillate_strength", "крепость дистиллята", "% об.", zero=True)
    s.up_to_100("heater", "КПД нагревателя")
    s.number("bottle", "объём бутылки", "больше 0 л", low=0, low_open=True, percent=False)
    return s


def sugar_wash_sheet():
    s = Sheet("Сахарная брага", "Сахарная брага: сахар и вода", [
        YELLOW + " " + TRUE_VALUES,
        "Сколько сахара и воды взять на брагу нужного объёма и потенциальной крепости "
        "(крепости, которую брага наберёт при заданном практическом выходе), и сколько "
        "спирта она даст. Растворённый сахар занимает около 0,62 л на 1 кг.",
    ])
    s.heading("Ответ")
    s.status("status", "Проверка данных")
    r = "{%s!%%s}" % REFERENCE
    s.answer("sugar", "Сахар", "{alcohol}/({per_kg}*{efficiency}/100)", "кг", "сахароза", 3)
    s.answer("water", "Вода", "{volume}-{sugar_volume}", "л",
             "объём браги минус объём растворённого сахара", 2)
    s.answer("alcohol", "Абсолютный спирт в браге", "{volume}*{strength}/100", "л",
             "ожидаемый выход", 3)
    s.answer("product", "Спирт-сырец заданной крепости", "{alcohol}*100/{product_strength}",
             "л", "весь спирт браги, до отбора голов и хвостов", 3)
    s.heading("Исходные данные")
    s.input("volume", "Объём браги", 30, "л")
    s.input("strength", "Потенциальная крепость браги", 12, "% об.",
            "обычно 10–14; дрожжи редко дают больше 18")
    s.input("efficiency", "Практический выход брожения", 90, "% от теории",
            "85–92 для сахарной браги")
    s.input("product_strength", "Крепость спирта-сырца", 40, "% об.")
    s.heading("Как считается")
    s.calc("per_kg", "Выход на 1 кг сахарозы", f"[$'{REFERENCE}'.$C$6]", "л а.с./кг",
           "теория, лист «Справка»", 4)
    s.calc("sugar_volume", "Объём растворённого сахара", f"{{sugar}}*{r % 'sugar_volume'}",
           "л", "", 3)
    s.calc("modulus", "Воды на 1 кг сахара", "{water}/{sugar}", "л/кг",
           "гидромодуль; обычно 4–5", 2)
    s.number("volume", "объём браги", "больше 0 л", low=0, low_open=True, percent=False)
    s.number("strength", "потенциальная крепость", "больше 0 и до 25 % об.", low=0, high=25,
             low_open=True)
    s.up_to_100("efficiency", "практический выход")
    s.up_to_100("product_strength", "крепость сырца", "% об.")
    return s


def wash_strength_sheet():
    s = Sheet("Крепость браги", "Крепость браги по ареометру и рефрактометру", [
        YELLOW + " Крепость — % об. при 20 °C.",
        "Ареометр (сахаромер): относительная плотность до и после брожения, при температуре "
        "градуировки прибора. Рефрактометр: °Brix до и после; после брожения спирт "
        "искажает показание, поэтому конечная плотность — по формуле Террилла (2011).",
    ])
    r = "{%s!%%s}" % REFERENCE
    s.heading("Ответ")
    s.status("status", "Проверка: ареометр", "hydrometer")
    s.answer("by_hydrometer", "Крепость по ареометру",
             f"{r % 'abv_factor'}*({{og}}-{{fg}})/({r % 'abv_og'}-{{og}})*{{fg}}/{r % 'abv_fg'}",
             "% об.", "формула Дэниелса: для крепкой браги точнее простой", 2,
             "hydrometer")
    s.answer("by_hydrometer_simple", "По ареометру, простая формула",
             f"({{og}}-{{fg}})*{r % 'abv_simple'}", "% об.", "131,25 × (OG − FG)", 2,
             "hydrometer")
    s.status("refractometer_status", "Проверка: рефрактометр", "refractometer")
    s.answer("by_refractometer", "Крепость по рефрактометру",
             f"{r % 'abv_factor'}*({{og_brix}}-{{fg_brix}})/({r % 'abv_og'}-{{og_brix}})"
             f"*{{fg_brix}}/{r % 'abv_fg'}",
             "% об.", "та же формула по плотностям из °Brix", 2, "refractometer")
    s.answer("by_refractometer_simple", "По рефрактометру, простая формула",
             f"({{og_brix}}-{{fg_brix}})*{r % 'abv_simple'}", "% об.", "131,25 × (OG − FG)", 2,
             "refractometer")
    s.answer("fg_brix", "Конечная плотность по рефрактометру",
             f"1+{r % 'terrill_1'}*{{bi}}+{r % 'terrill_2'}*{{bf}}+{r % 'terrill_3'}*{{bi}}^2"
             f"+{r % 'terrill_4'}*{{bf}}^2+{r % 'terrill_5'}*{{bi}}^3+{r % 'terrill_6'}*{{bf}}^3",
             "отн.", "с поправкой на спирт", 4, "refractometer")
    s.heading("Исходные данные: ареометр")
    s.input("og", "Плотность до брожения", 1.08, "отн.", "например 1,080")
    s.input("fg", "Плотность после брожения", 0.995, "отн.", "сухая брага — ниже 1,000")
    s.heading("Исходные данные: рефрактометр")
    s.input("brix_before", "Показание до брожения", 20, "°Brix")
    s.input("brix_after", "Показание после брожения", 8, "°Brix", "как показывает прибор")
    s.input("wcf", "Поправочный коэффициент сусла", 1, "",
            "1,00 для сахарной браги; 1,04 для солодового сусла")
    s.heading("Как считается")
    s.calc("bi", "Начальное °Brix с поправкой", "{brix_before}/{wcf}", "°Brix", "", 2,
           "refractometer")
    s.calc("bf", "Конечное показание с поправкой", "{brix_after}/{wcf}", "°Brix", "", 2,
           "refractometer")
    s.calc("og_brix", "Начальная плотность по рефрактометру",
           f"1+{{bi}}/({r % 'brix_1'}-{{bi}}/{r % 'brix_2'}*{r % 'brix_3'})", "отн.",
           "°Brix → относительная плотность", 4, "refractometer")
    g = "hydrometer"
    s.number("og", "плотность до", "от 1 до 1,2", low=1, high=1.2, percent=False, group=g)
    s.number("fg", "плотность после", "от 0,98 до 1,2", low=0.98, high=1.2, percent=False,
             group=g)
    s.check("{fg}>{og}", "плотность после выше, чем до", g)
    g = "refractometer"
    s.number("brix_before", "показание до", "больше 0 и до 35 °Brix", low=0, high=35,
             low_open=True, group=g)
    s.number("brix_after", "показание после", "от 0 до 35 °Brix", low=0, high=35, group=g)
    s.check("{brix_after}>{brix_before}", "показание после выше, чем до", g)
    s.number("wcf", "коэффициент сусла", "от 0,9 до 1,1", low=0.9, high=1.1, percent=False,
             group=g)
    return s


def dilution_sheet():
    s = Sheet("Разбавление", "Разбавление спирта водой", [
        YELLOW + " " + TRUE_VALUES,
        "Сколько воды добавить к спирту, чтобы получить нужную крепость, с учётом сжатия "
        "смеси воды и спирта (формула плотности OIML R 22); ниже — простое правило окна "
        "программы, которое сжатия не учитывает.",
    ])
    s.heading("Ответ")
    s.status("status", "Проверка данных")
    s.answer("water", "Воды добавить (со сжатием)", "{water_mass}/{water_density}*1000", "л",
             "вода отмеряется при её температуре", 4)
    s.answer("result", "Объём продукта", "{volume}*{from}/{to}", "л",
             "объём этанола сохраняется по определению % об.", 4)
    s.answer("contraction", "Сжатие", f"{{volume}}+{{water_mass}}/[$'{COEFFICIENTS}'.$A$1]*1000-{{result}}",
             "л", "", 4)
    s.answer("naive", "Воды по простому правилу (окно программы)", "{volume}*{from}/{to}-{volume}",
             "л", "объём × крепость / нужная крепость − объём", 4)
    s.answer("difference", "Разница", "{water}-{naive}", "л", "на столько воды больше на самом деле",
             4)
    s.heading("Исходные данные")
    s.input("volume", "Объём спирта", 1, "л")
    s.input("from", "Крепость спирта", 96, "% об.")
    s.input("to", "Нужная крепость", 40, "% об.")
    s.input("temperature", "Температура воды", 20, "°C", "от 0 до 40 °C")
    s.heading("Как считается")
    s.calc("p_from", "Массовая доля спирта в исходном", mass_fraction("{from}"), "доля", "", 5)
    s.calc("p_to", "Массовая доля спирта в продукте", mass_fraction("{to}"), "доля", "", 5)
    s.calc("density_from", "Плотность исходного при 20 °C", density_20("{p_from}"), "кг/м³", "", 3)
    s.calc("mass_from", "Масса исходного", "{volume}*{density_from}/1000", "кг", "", 4)
    s.calc("mass_to", "Масса продукта", "{mass_from}*{p_from}/{p_to}", "кг", "", 4)
    s.calc("water_mass", "Масса воды", "{mass_to}-{mass_from}", "кг", "", 4)
    s.calc("water_density", "Плотность воды при её температуре", density("0", "{temperature}"),
           "кг/м³", "", 3)
    s.number("volume", "объём спирта", "больше 0 л", low=0, low_open=True, percent=False)
    s.up_to_100("from", "крепость спирта", "% об.")
    s.up_to_100("to", "нужная крепость", "% об.")
    s.check("{to}>{from}", "крепость цели выше исходной")
    s.number("temperature", "температура воды", "от 0 до 40 °C", low=0, high=40, percent=False)
    return s


def fortification_sheet():
    s = Sheet("Укрепление", "Укрепление: сколько крепкого спирта добавить", [
        YELLOW + " " + TRUE_VALUES,
        "Сколько крепкого спирта добавить к слабому, чтобы получить нужную крепость, с "
        "учётом сжатия (формула плотности OIML R 22): сохраняются масса и масса этанола.",
    ])
    s.heading("Ответ")
    s.status("status", "Проверка данных")
    s.answer("strong", "Добавить крепкого спирта", "{mass_strong}/{density_strong}*1000", "л",
             "", 4)
    s.answer("result", "Объём смеси", "({mass_weak}+{mass_strong})/{density_target}*1000", "л",
             "", 4)
    s.answer("contraction", "Сжатие", "{volume}+{strong}-{result}", "л", "", 4)
    s.answer("naive", "По простому правилу", "{volume}*({target}-{weak})/({strength}-{target})",
             "л", "без сжатия: средняя крепость по объёмам", 4)
    s.heading("Исходные данные")
    s.input("volume", "Объём слабого спирта", 5, "л")
    s.input("weak", "Крепость слабого спирта", 30, "% об.", "0 — вода")
    s.input("strength", "Крепость крепкого спирта", 96, "% об.")
    s.input("target", "Нужная крепость", 40, "% об.")
    s.heading("Как считается")
    s.calc("p_weak", "Массовая доля спирта в слабом", mass_fraction("{weak}"), "доля", "", 5)
    s.calc("p_strong", "Массовая доля спирта в крепком", mass_fraction("{strength}"), "доля",
           "", 5)
    s.calc("p_target", "Массовая доля спирта в смеси", mass_fraction("{target}"), "доля", "", 5)
    s.calc("density_weak", "Плотность слабого при 20 °C", density_20("{p_weak}"), "кг/м³", "", 3)
    s.calc("density_strong", "Плотность крепкого при 20 °C", density_20("{p_strong}"), "кг/м³",
           "", 3)
    s.calc("density_target", "Плотность смеси при 20 °C", density_20("{p_target}"), "кг/м³",
           "", 3)
    s.calc("mass_weak", "Масса слабого", "{volume}*{density_weak}/1000", "кг", "", 4)
    s.calc("mass_strong", "Масса крепкого",
           "{mass_weak}*({p_target}-{p_weak})/({p_strong}-{p_target})", "кг",
           "из баланса этанола", 4)
    s.number("volume", "объём слабого", "больше 0 л", low=0, low_open=True, percent=False)
    s.up_to_100("weak", "крепость слабого", "% об.", zero=True)
    s.up_to_100("strength", "крепость крепкого", "% об.")
    s.up_to_100("target", "нужная крепость", "% об.")
    s.check("{target}<={weak}", "нужная крепость не выше слабого")
    s.check("{target}>={strength}", "нужная крепость не ниже крепкого")
    return s


def blend_sheet():
    s = Sheet("Смешивание", "Смешивание двух жидкостей", [
        YELLOW + " " + TRUE_VALUES,
        "Объём и крепость смеси двух жидкостей с учётом сжатия (формула плотности OIML R 22); "
        "ниже — простое правило окна программы (среднее крепостей, взвешенное по объёмам). "
        "Вода — жидкость крепостью 0.",
    ])
    s.heading("Ответ")
    s.status("status", "Проверка данных")
    s.answer("volume", "Объём смеси", "({mass_1}+{mass_2})/{density}*1000", "л", "", 4)
    s.answer("strength", "Крепость смеси", "({volume_1}*{strength_1}+{volume_2}*{strength_2})/{volume}",
             "% об.", "", 3)
    s.answer("contraction", "Сжатие", "{volume_1}+{volume_2}-{volume}", "л", "", 4)
    s.answer("naive", "Крепость по простому правилу (окно программы)",
             "({volume_1}*{strength_1}+{volume_2}*{strength_2})/({volume_1}+{volume_2})",
             "% об.", "", 3)
    s.answer("naive_volume", "Объём по простому правилу", "{volume_1}+{volume_2}", "л", "", 4)
    s.heading("Исходные данные")
    s.input("volume_1", "Объём первой жидкости", 1, "л")
    s.input("strength_1", "Крепость первой жидкости", 96, "% об.")
    s.input("volume_2", "Объём второй жидкости", 1, "л")
    s.input("strength_2", "Крепость второй жидкости", 40, "% об.")
    s.heading("Как считается")
    s.calc("p_1", "Массовая доля спирта в первой", mass_fraction("{strength_1}"), "доля", "", 5)
    s.calc("p_2", "Массовая доля спирта во второй", mass_fraction("{strength_2}"), "доля", "", 5)
    s.calc("mass_1", "Масса первой", "{volume_1}*" + density_20("{p_1}") + "/1000", "кг", "", 4)
    s.calc("mass_2", "Масса второй", "{volume_2}*" + density_20("{p_2}") + "/1000", "кг", "", 4)
    s.calc("p", "Массовая доля спирта в смеси", "({mass_1}*{p_1}+{mass_2}*{p_2})/({mass_1}+{mass_2})",
           "доля", "", 5)
    s.calc("density", "Плотность смеси при 20 °C", density_20("{p}"), "кг/м³", "", 3)
    s.number("volume_1", "объём первой", "не меньше 0 л", low=0, percent=False)
    s.up_to_100("strength_1", "крепость первой", "% об.", zero=True)
    s.number("volume_2", "объём второй", "не меньше 0 л", low=0, percent=False)
    s.up_to_100("strength_2", "крепость второй", "% об.", zero=True)
    s.check("{volume_1}+{volume_2}<=0", "обе жидкости — 0 л")
    return s


def meter_sheet():
    s = Sheet("Спиртомер", "Спиртомер: поправка на температуру", [
        YELLOW + " Крепость — % об. при 20 °C.",
        "Истинная крепость при 20 °C по показанию стеклянного спиртомера, градуированного "
        "при 20 °C, при другой температуре жидкости. «Таблица спиртомера» посчитана по "
        "формуле OIML R 22 с поправкой на расширение стекла (25·10⁻⁶ 1/°C, ISO 1768); "
        "между её узлами — линейная интерполяция.",
    ])
    s.heading("Ответ")
    s.status("status", "Проверка данных", answer="strength")
    s.answer("strength", "Истинная крепость при 20 °C",
             'IF({nodes}<4;"вне таблицы: такой смеси нет";'
             "{v00}*(1-{fr})*(1-{ft})+{v10}*{fr}*(1-{ft})+{v01}*(1-{fr})*{ft}+{v11}*{fr}*{ft})",
             "% об.", "правило «40 при 30 °C — около 36» выполняется", 2)
    s.heading("Исходные данные")
    s.input("reading", "Показание спиртомера", 40, "% об.")
    s.input("temperature", "Температура жидкости", 30, "°C", "таблица: от 0 до 40 °C")
    s.heading("Как считается")
    s.calc("i", "Строка таблицы", "MIN(INT({reading});99)", "", "показание, целые", 0)
    s.calc("j", "Столбец таблицы", "MIN(INT({temperature});39)", "", "температура, целые", 0)
    s.calc("fr", "Доля шага по показанию", "{reading}-{i}", "", "", 3)
    s.calc("ft", "Доля шага по температуре", "{temperature}-{j}", "", "", 3)
    nodes = []
    for key, di, dj, name in [("v00", 1, 1, "(i, j)"), ("v10", 2, 1, "(i+1, j)"),
                              ("v01", 1, 2, "(i, j+1)"), ("v11", 2, 2, "(i+1, j+1)")]:
        node = f"INDEX({METER_TABLE};{{i}}+{di};{{j}}+{dj})"
        nodes.append(f"ISNUMBER({node})")
        # An empty node is "нет": a formula that named it would give 0 in Excel.
        s.calc(key, f"Узел таблицы {name}", f'IF(ISNUMBER({node});{node};"нет")', "% об.", "", 4)
    s.calc("nodes", "Узлов в таблице", "+".join(f"IF({n};1;0)" for n in nodes), "",
           "меньше 4 — смеси с такими показаниями нет", 0)
    s.up_to_100("reading", "показание", "% об.", zero=True)
    s.number("temperature", "температура", "от 0 до 40 °C", low=0, high=40, percent=False)
    return s


def volume_sheet():
    s = Sheet("Объём при 20 °C", "Объём при 20 °C", [
        YELLOW,
        "Объём спирта, измеренный при другой температуре, приведённый к 20 °C: "
        "V20 = Vt × ρ(t) / ρ(20) по формуле плотности OIML R 22 (расширение посуды не "
        "учитывается). Крепость — истинная, при 20 °C (лист «Спиртомер»).",
    ])
    s.heading("Ответ")
    s.status("status", "Проверка данных")
    s.answer("volume_20", "Объём, приведённый к 20 °C", "{volume}*{factor}", "л", "", 4)
    s.answer("factor", "Множитель V20 / Vt", "{density_t}/{density_20}", "", "", 5)
    s.heading("Исходные данные")
    s.input("volume", "Объём при измерении", 10, "л")
    s.input("temperature", "Температура жидкости", 30, "°C", "от −20 до 40 °C")
    s.input("strength", "Крепость", 40, "% об.", "истинная, при 20 °C")
    s.heading("Как считается")
    s.calc("p", "Массовая доля спирта", mass_fraction("{strength}"), "доля", "", 5)
    s.calc("density_t", "Плотность при температуре измерения", density("{p}", "{temperature}"),
           "кг/м³", "", 3)
    s.calc("density_20", "Плотность при 20 °C", density_20("{p}"), "кг/м³", "", 3)
    s.number("volume", "объём", "больше 0 л", low=0, low_open=True, percent=False)
    s.number("temperature", "температура", "от −20 до 40 °C", low=-20, high=40, percent=False)
    s.up_to_100("strength", "крепость", "% об.", zero=True)
    return s


def cuts_sheet():
    s = Sheet("Отбор", "Отбор голов, «тела» и хвостов", [
        YELLOW + " " + TRUE_VALUES,
        "Головы, «тело» и хвосты спирта-сырца по его абсолютному спирту (а.с.) и выбранным "
        "долям. Головы — по одному из двух правил окна программы и считаются в абсолютном "
        "спирте, как там: 5 % а.с. («Головы с АС») или 50 мл на 1 кг сахара («Головы с СС»).",
    ])
    r = "{%s!%%s}" % REFERENCE
    s.heading("Ответ")
    s.status("status", "Проверка данных")
    s.answer("heads", "Головы", "IF({rule_index}=1;{heads_by_share};{heads_by_sugar})", "мл",
             "по выбранному правилу", 1)
    s.answer("hearts", "«Тело» при его крепости", "{hearts_alcohol}*100/{hearts_strength}", "л",
             "", 3)
    s.answer("hearts_alcohol", "«Тело»: абсолютный спирт", "{alcohol}-{heads}/1000-{tails}", "л",
             "", 3)
    s.answer("tails_volume", "Хвосты при их крепости", "{tails}*100/{tails_strength}", "л",
             "обычно идут в следующую перегонку", 3)
    s.answer("tails", "Хвосты: абсолютный спирт", "{alcohol}*{tails_share}/100", "л", "", 3)
    s.heading("Исходные данные")
    s.input("volume", "Объём спирта-сырца", 10, "л")
    s.input("strength", "Крепость спирта-сырца", 40, "% об.")
    s.input("rule", "Правило голов", "доля от а.с.", "",
            "выберите из списка (стрелка у ячейки)", "heads_rules")
    s.input("heads_share", "Доля голов", 5, "% от а.с.", "5 % — как «Головы с АС» в окне")
    s.input("sugar", "Сахар в сырье", 6, "кг", "для правила 50 мл на 1 кг")
    s.input("tails_share", "Доля хвостов", 10, "% от а.с.")
    s.input("hearts_strength", "Крепость «тела»", 80, "% об.", "средняя крепость отбора")
    s.input("tails_strength", "Крепость хвостов", 50, "% об.", "средняя крепость хвостов")
    s.heading("Как считается")
    s.helper("rule_index", "Номер правила",
             f"SUMPRODUCT(({HEADS_RULES}={{rule}})*(ROW({HEADS_RULES})-20))", "",
             "0 — такого правила нет в списке")
    s.calc("alcohol", "Абсолютный спирт в сырце", "{volume}*{strength}/100", "л",
           "как «АС» в окне: объём × крепость / 100", 3)
    s.calc("heads_by_share", "Головы по доле", "{alcohol}*1000*{heads_share}/100", "мл", "", 1)
    s.calc("heads_by_sugar", "Головы: 50 мл на 1 кг сахара",
           f'IF(ISNUMBER({{sugar}});{{sugar}}*{r % "heads_per_kg"};"нужна масса сахара")', "мл",
           "", 1)
    s.check("{rule_index}=0", "выберите правило голов из списка")
    s.number("volume", "объём сырца", "больше 0 л", low=0, low_open=True, percent=False)
    s.up_to_100("strength", "крепость сырца", "% об.")
    s.up_to_100("heads_share", "головы", zero=True)
    s.check("AND({rule_index}=2;NOT(ISNUMBER({sugar})))", "сахар: введите число")
    s.number("sugar", "сахар", "не меньше 0 кг", low=0, percent=False, blank=True)
    s.up_to_100("tails_share", "хвосты", zero=True)
    s.up_to_100("hearts_strength", "крепость «тела»", "% об.")
    s.up_to_100("tails_strength", "крепость хвостов", "% об.")
    heads = (f"IF({{rule_index}}=1;{{volume}}*{{strength}}/100*{{heads_share}}/100;"
             f"{{sugar}}*{r % 'heads_per_kg'}/1000)")
    s.check(f"{heads}+{{volume}}*{{strength}}/100*{{tails_share}}/100>={{volume}}*{{strength}}/100",
            "головы и хвосты — весь спирт")
    return s


CALCULATION_SHEETS = [yield_sheet, cost_sheet, sugar_wash_sheet, wash_strength_sheet,
                      dilution_sheet, fortification_sheet, blend_sheet, meter_sheet,
                      volume_sheet, cuts_sheet]

# ---------------------------------------------------------------------------
# Справка: raw materials, heads rules and the constants the sheets use.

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
    ("rho_water", "Плотность воды при 20 °C", 998.20123, "кг/м³", "OIML R 22, коэффициент A1"),
    ("heat_capacity", "Удельная теплоёмкость воды", 4.18, "кДж/(кг·К)", "для оценки энергии"),
    ("heat_water", "Теплота испарения воды при 100 °C", 2257, "кДж/кг", "CRC Handbook"),
    ("heat_ethanol", "Теплота испарения этанола при 78 °C", 840, "кДж/кг",
     "NIST Chemistry WebBook (38,6 кДж/моль)"),
    ("heads_per_kg", "Головы на 1 кг сахара", 50, "мл/кг", "правило окна программы «Головы с СС»"),
    ("sugar_volume", "Объём растворённой сахарозы", 0.62, "л/кг",
     "по плотности растворов сахарозы при 20 °C (CRC Handbook: 20 % — 1,0810 г/см³)"),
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
]


# ---------------------------------------------------------------------------
# Writing the document

COLUMN_WIDTHS = {"label": "7.4cm", "value": "5.4cm", "unit": "2.4cm", "note": "8.4cm"}
# A4, as many pages down as it takes but always one page wide.
PAGE = "".join(
    f'<style:page-layout style:name="{name}"><style:page-layout-properties '
    f'fo:page-width="{width}" fo:page-height="{height}" style:print-orientation="{orientation}" '
    'fo:margin-top="1.5cm" fo:margin-bottom="1.5cm" fo:margin-left="1.5cm" '
    'fo:margin-right="1.5cm" style:scale-to-X="1" style:scale-to-Y="0"/></style:page-layout>'
    for name, width, height, orientation in [("page", "21cm", "29.7cm", "portrait"),
                                             ("page_wide", "29.7cm", "21cm", "landscape")])

STYLES = """\
<number:number-style style:name="N0"><number:number number:decimal-places="0" number:min-integer-digits="1"/></number:number-style>
<number:number-style style:name="N1"><number:number number:decimal-places="1" number:min-integer-digits="1"/></number:number-style>
<number:number-style style:name="N2"><number:number number:decimal-places="2" number:min-integer-digits="1"/></number:number-style>
<number:number-style style:name="N3"><number:number number:decimal-places="3" number:min-integer-digits="1"/></number:number-style>
<number:number-style style:name="N4"><number:number number:decimal-places="4" number:min-integer-digits="1"/></number:number-style>
<number:number-style style:name="N5"><number:number number:decimal-places="5" number:min-integer-digits="1"/></number:number-style>
<style:style style:name="co_label" style:family="table-column"><style:table-column-properties style:column-width="{label}"/></style:style>
<style:style style:name="co_value" style:family="table-column"><style:table-column-properties style:column-width="{value}"/></style:style>
<style:style style:name="co_unit" style:family="table-column"><style:table-column-properties style:column-width="{unit}"/></style:style>
<style:style style:name="co_note" style:family="table-column"><style:table-column-properties style:column-width="{note}"/></style:style>
<style:style style:name="co_table" style:family="table-column"><style:table-column-properties style:column-width="1.5cm"/></style:style>
<style:style style:name="ta" style:family="table" style:master-page-name="Default"><style:table-properties table:display="true"/></style:style>
<style:style style:name="ta_wide" style:family="table" style:master-page-name="Wide"><style:table-properties table:display="true"/></style:style>
<style:style style:name="ce_title" style:family="table-cell"><style:text-properties fo:font-size="14pt" fo:font-weight="bold"/></style:style>
<style:style style:name="ce_head" style:family="table-cell"><style:table-cell-properties fo:background-color="#dddddd" fo:wrap-option="wrap"/><style:text-properties fo:font-weight="bold"/></style:style>
<style:style style:name="ce_note" style:family="table-cell"><style:table-cell-properties fo:wrap-option="wrap" style:vertical-align="top"/><style:text-properties fo:font-style="italic" fo:color="#444444"/></style:style>
<style:style style:name="ce_text" style:family="table-cell"><style:table-cell-properties fo:wrap-option="wrap" style:vertical-align="top"/></style:style>
<style:style style:name="ce_input" style:family="table-cell"><style:table-cell-properties fo:background-color="#ffff66" fo:border="0.06pt solid #808080" style:cell-protect="none" style:vertical-align="top"/></style:style>
<style:style style:name="ce_status" style:family="table-cell"><style:table-cell-properties fo:wrap-option="wrap" style:vertical-align="top"/><style:text-properties fo:font-weight="bold" fo:color="#800000"/></style:style>
""".format(**COLUMN_WIDTHS) + "".join(
    f'<style:style style:name="ce_r{n}" style:family="table-cell" style:data-style-name="N{n}">'
    '<style:table-cell-properties fo:wrap-option="wrap" style:vertical-align="top"/>'
    '<style:text-properties fo:font-weight="bold"/></style:style>\n' for n in range(6)) + "".join(
    f'<style:style style:name="ce_n{n}" style:family="table-cell" style:data-style-name="N{n}">'
    '<style:table-cell-properties style:vertical-align="top"/></style:style>\n'
    for n in range(6)) + "".join(
    f'<style:style style:name="ro{n}" style:family="table-row"><style:table-row-properties '
    f'style:row-height="{0.45 * n + 0.1:.2f}cm" style:use-optimal-row-height="false"/></style:style>\n'
    for n in range(1, 8))


def text_cell(text, style="ce_text", span=1):
    if text is None or text == "":
        return "<table:table-cell/>" if span == 1 else (
            f'<table:table-cell table:number-columns-spanned="{span}"/>'
            + "<table:covered-table-cell/>" * (span - 1))
    spanned = f' table:number-columns-spanned="{span}"' if span > 1 else ""
    cell = (f'<table:table-cell table:style-name="{style}"{spanned} office:value-type="string">'
            f"<text:p>{escape(text)}</text:p></table:table-cell>")
    return cell + "<table:covered-table-cell/>" * (span - 1)


def value_cell(value, style, validation=None):
    attributes = f' table:style-name="{style}"'
    if validation:
        attributes += f' table:content-validation-name="{validation}"'
    if value is None:
        return f"<table:table-cell{attributes}/>"
    if isinstance(value, str):
        return (f'<table:table-cell{attributes} office:value-type="string">'
                f"<text:p>{escape(value)}</text:p></table:table-cell>")
    return f'<table:table-cell{attributes} office:value-type="float" office:value="{number_text(value)}"/>'


def formula_cell(formula, style):
    # No cached value: LibreOffice then computes every result when it converts,
    # and those results are what the .xls stores.
    return f'<table:table-cell table:style-name="{style}" table:formula="of:={escape(formula)}"/>'


def note_row(text, style="ce_note", characters_per_line=80):
    lines = max(1, math.ceil(len(text) / characters_per_line))
    return (f'<table:table-row table:style-name="ro{min(lines, 7)}">'
            + text_cell(text, style, 4) + "</table:table-row>")


def row(*cells):
    return "<table:table-row>" + "".join(cells) + "</table:table-row>"


def table_start(name, columns, style="ta"):
    return (f'<table:table table:name="{escape(name)}" table:style-name="{style}" table:protected="true">'
            + "".join(f'<table:table-column table:style-name="{c}"/>' for c in columns))


class Layout:
    """Row numbers of every named cell of every sheet."""

    def __init__(self):
        self.cells = {}  # (sheet, key) -> row
        self.checks = {}  # (sheet, group) -> row of the last check

    def place(self, sheet):
        number = 2 + len(sheet.notes)  # title, notes, blank row
        for item in sheet.rows:
            number += 1
            if "key" in item:
                self.cells[(sheet.name, item["key"])] = number
        number += 1  # blank before the checks
        for n, (group, checks) in enumerate(sheet.checks.items()):
            number += 2 if n else 1  # a blank row between groups, the heading
            for i, _ in enumerate(checks):
                number += 1
                self.cells[(sheet.name, f"check{i}:{group}")] = number
            self.checks[(sheet.name, group)] = number

    def resolve(self, sheet, formula, group="main"):
        out, i = [], 0
        while i < len(formula):
            if formula[i] != "{":
                out.append(formula[i])
                i += 1
                continue
            end = formula.index("}", i)
            name = formula[i + 1:end]
            i = end + 1
            if name == "check" or name.startswith("check:"):
                g = name.split(":", 1)[1] if ":" in name else group
                out.append(f"[.B{self.checks[(sheet.name, g)]}]")
            elif "!" in name:
                other, key = name.split("!", 1)
                out.append(f"[$'{other}'.$B${self.cells[(other, key)]}]")
            else:
                out.append(f"[.B{self.cells[(sheet.name, name)]}]")
        return "".join(out)


def write_sheet(sheet, layout):
    out = [table_start(sheet.name, ["co_label", "co_value", "co_unit", "co_note"])]
    out.append(row(text_cell(sheet.title, "ce_title", 4)))
    for note in sheet.notes:
        out.append(note_row(note))
    out.append(row())
    for item in sheet.rows:
        kind = item["kind"]
        if kind == "blank":
            out.append(row())
        elif kind == "heading":
            out.append(row(*(text_cell(t, "ce_head") for t in
                             (item["text"], "Значение", "Единица", "Пояснение"))))
        elif kind == "status":
            check = layout.resolve(sheet, "{check}", item["group"])
            if item["answer"]:
                answer = layout.resolve(sheet, "{%s}" % item["answer"])
                formula = f'IF({check}="";IF(ISNUMBER({answer});"{OK}";{answer}&"");{check}&"")'
            else:
                formula = f'IF({check}="";"{OK}";{check}&"")'
            out.append(row(text_cell(item["label"]), formula_cell(formula, "ce_status"),
                           text_cell(""), text_cell(item["note"], "ce_note")))
        elif kind == "input":
            out.append(row(text_cell(item["label"]),
                           value_cell(item["value"], "ce_input", item["validation"]),
                           text_cell(item["unit"]), text_cell(item["note"], "ce_note")))
        else:
            formula = item["formula"]
            if item["guard"]:
                formula = "IF({check}=\"\";" + item["formula"] + ";{check}&\"\")"
            formula = layout.resolve(sheet, formula, item["group"] or "main")
            style = "ce_status" if item["places"] is None else f"ce_r{item['places']}"
            out.append(row(text_cell(item["label"]), formula_cell(formula, style),
                           text_cell(item["unit"]), text_cell(item["note"], "ce_note")))
    out.append(row())
    for n, (group, checks) in enumerate(sheet.checks.items()):
        if n:
            out.append(row())
        title = "Проверки" if group == "main" else f"Проверки ({dict(hydrometer='ареометр', refractometer='рефрактометр')[group]})"
        out.append(row(*(text_cell(t, "ce_head") for t in
                         (title, "Результат", "", "Что проверяется"))))
        previous = None
        for i, (condition, message) in enumerate(checks):
            test = f'IF({condition};"{message}";"")'
            formula = test if previous is None else f'IF({previous}<>"";{previous}&"";{test})'
            formula = layout.resolve(sheet, formula, group)
            out.append(row(text_cell(f"Проверка {i + 1}"), formula_cell(formula, "ce_status"),
                           text_cell(""), text_cell(message, "ce_note")))
            previous = "{check%d:%s}" % (i, group)
    out.append("</table:table>")
    return "\n".join(out)


def reference_sheet():
    out = [table_start(REFERENCE, ["co_label", "co_value", "co_unit", "co_note", "co_note"])]
    out.append(row(text_cell("Справка: сырьё и постоянные", "ce_title", 4)))
    out.append(note_row("Выход абсолютного спирта (а.с.) на 1 кг сбраживаемого вещества — по "
                        "стехиометрии брожения (атомные массы IUPAC). Содержание — типичное "
                        "значение для сырья «как есть»; своё (по рефрактометру, анализу) "
                        "вводите на листе «Выход»."))
    out.append(note_row("Все числа на этом листе используются расчётами; то, что дано для "
                        "сведения, записано текстом."))
    out.append(row())
    out.append(row(*(text_cell(t, "ce_head") for t in
                     ("Сырьё", "Содержание, %", "л а.с. на 1 кг вещества", "Вещество", "Источник"))))
    for name, content, per_kg, kind, source in MATERIAL_ROWS:  # rows 6..17
        out.append(row(text_cell(name), value_cell(content, "ce_n2"), value_cell(per_kg, "ce_n4"),
                       text_cell(kind), text_cell(source, "ce_note")))
    out.append(row())
    out.append(row())
    out.append(row(*(text_cell(t, "ce_head") for t in
                     ("Правило голов", "", "", "Пояснение"))))  # row 20
    for name, note in HEADS_RULE_ROWS:  # rows 21..22
        out.append(row(text_cell(name), text_cell(""), text_cell(""), text_cell(note, "ce_note")))
    out.append(row())
    out.append(row())
    out.append(row(*(text_cell(t, "ce_head") for t in
                     ("Постоянные", "Значение", "Единица", "Источник"))))  # row 25
    for key, label, value, unit, source in CONSTANTS:
        out.append(row(text_cell(label), value_cell(value, "ce_text"), text_cell(unit),
                       text_cell(source, "ce_note")))
    out.append(row())
    out.append(row(*(text_cell(t, "ce_head") for t in ("Для сведения", "Значение", "", "Источник"))))
    for label, value, source in FACTS:
        out.append(row(text_cell(label), text_cell(value), text_cell(""),
                       text_cell(source, "ce_note")))
    out.append("</table:table>")
    return "\n".join(out)


def coefficient_sheet():
    out = [table_start(COEFFICIENTS, ["co_value"] * 14)]
    for r in range(12):
        cells = [value_cell(oiml.A[r], "ce_text"),
                 value_cell(oiml.B[r], "ce_text") if r < 6 else text_cell(""), text_cell("")]
        if r < 5:
            cells += [value_cell(oiml.C[r][k] if k < len(oiml.C[r]) else 0.0, "ce_text")
                      for k in range(11)]
        out.append(row(*cells))
    out.append(row())
    out.append(note_row("Коэффициенты формулы плотности смесей этанола и воды OIML R 22 (1975): "
                        "A1…A12 в столбце A, B1…B6 в столбце B, C(i,k) в D1:N5 (строка i — "
                        "степень (t−20), столбец k — степень p). Источник: "
                        "wagenbreth-blanke-oiml-r22, CC0.", characters_per_line=40))
    out.append("</table:table>")
    return "\n".join(out)


def strength_sheet():
    out = [table_start(STRENGTH, ["co_value"] * 3)]
    out.append(row(text_cell("% об. при 20 °C", "ce_head"), text_cell("% масс.", "ce_head"),
                   text_cell("Плотность при 20 °C, кг/м³", "ce_head")))
    for i in range(1001):
        q = i / 10
        p = oiml.mass_fraction(q)
        out.append(row(value_cell(q, "ce_n1"), value_cell(round(100 * p, 6), "ce_n4"),
                       value_cell(round(oiml.rho(p, 20.0), 4), "ce_n3")))
    out.append("</table:table>")
    return "\n".join(out)


def meter_table_sheet():
    out = [table_start(METER, ["co_table"] * 42, "ta_wide")]
    out.append(row(text_cell("Показание \\ °C", "ce_head"),
                   *(text_cell(str(t), "ce_head") for t in range(41))))
    for reading in range(101):
        cells = [value_cell(reading, "ce_n0")]
        for t in range(41):
            r = oiml.true_strength(reading, t)
            cells.append(text_cell("") if r is None else value_cell(round(r, 4), "ce_n2"))
        out.append(row(*cells))
    out.append("</table:table>")
    return "\n".join(out)


def validations(layout):
    def where(sheet, key):
        return f"'{sheet}'.B{layout.cells[(sheet, key)]}"

    entries = [
        ("materials", "СписокСырья", where("Выход", "material"), "Сырьё",
         "Выберите сырьё из списка: он открывается стрелкой у ячейки. Своё сырьё добавьте "
         "в таблицу на листе «Справка»."),
        ("heads_rules", "ПравилаГолов", where("Отбор", "rule"), "Правило голов",
         "Выберите правило из списка: он открывается стрелкой у ячейки."),
    ]
    out = ["<table:content-validations>"]
    for name, source, base, title, message in entries:
        out.append(
            f'<table:content-validation table:name="{name}" '
            f'table:condition="of:cell-content-is-in-list({escape(source)})" '
            f'table:allow-empty-cell="false" table:display-list="unsorted" '
            f'table:base-cell-address="{escape(base)}">'
            f'<table:error-message table:title="{escape(title)}" table:display="true" '
            f'table:message-type="stop"><text:p>{escape(message)}</text:p></table:error-message>'
            "</table:content-validation>")
    out.append("</table:content-validations>")
    return "\n".join(out)


def named_ranges():
    return ("<table:named-expressions>" + "".join(
        f'<table:named-range table:name="{name}" table:base-cell-address="$\'{REFERENCE}\'.$A$1" '
        f'table:cell-range-address="{escape(address)}"/>' for name, address in LIST_NAMES)
        + "</table:named-expressions>")


def document():
    sheets = [make() for make in CALCULATION_SHEETS]
    layout = Layout()
    for sheet in sheets:
        layout.place(sheet)
    for i, (key, *_rest) in enumerate(CONSTANTS):
        layout.cells[(REFERENCE, key)] = CONSTANTS_FIRST_ROW + i
    head = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:styles>
<style:style style:name="Default" style:family="table-cell"><style:text-properties style:font-name="Arial" fo:font-family="Arial" fo:font-size="10pt"/></style:style>
</office:styles>
<office:automatic-styles>
"""
    parts = [head, STYLES, PAGE, "\n</office:automatic-styles>\n",
             '<office:master-styles><style:master-page style:name="Default" '
             'style:page-layout-name="page"/><style:master-page style:name="Wide" '
             'style:page-layout-name="page_wide"/></office:master-styles>\n',
             "<office:body><office:spreadsheet>\n",
             # Excel's rules for text in lookups: no regular expressions.
             '<table:calculation-settings table:case-sensitive="false" '
             'table:use-regular-expressions="false" table:use-wildcards="true"/>\n',
             validations(layout), "\n"]
    parts += [write_sheet(sheet, layout) + "\n" for sheet in sheets]
    parts += [reference_sheet(), "\n", coefficient_sheet(), "\n", strength_sheet(), "\n",
              meter_table_sheet(), "\n", named_ranges(), "\n",
              "</office:spreadsheet></office:body></office:document>\n"]
    return "".join(parts)


if __name__ == "__main__":
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "resources", "tv_z.fods")
    with open(target, "w", encoding="utf-8") as f:
        f.write(document())
