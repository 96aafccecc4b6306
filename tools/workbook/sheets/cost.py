# SPDX-License-Identifier: GPL-3.0-or-later
"""Цена: the cost of the batch that «Выход» describes."""
from workbook.vocabulary import OK, TRUE_VALUES, YELLOW, amount, answer, between, calculation, \
    check, constant, density_20, entry, mass_fraction, status, step, too_strong_wash, \
    up_to_100

SHEET = calculation(
    "Цена", "Цена потребления", [
        YELLOW + " " + TRUE_VALUES,
        "Сырьё, спирт «тела» и крепость продукта — с листа «Выход». Энергия: если измерена "
        "(мощность × часы), введите её; если нет — берётся оценка по нагреву браги и "
        "испарению дистиллята.",
    ],
    answers=[
        status("status", "Проверка данных"),
        answer("batch", "Затраты на партию", "{without_bottles}+{bottles}*{bottle_price}", "руб.",
               "с бутылками", 2),
        answer("per_alcohol", "Цена 1 л абсолютного спирта", "{without_bottles}/{hearts}",
               "руб./л", "без бутылок", 2),
        answer("per_litre", "Цена 1 л продукта", "{without_bottles}/{product}", "руб./л",
               "без бутылок", 2),
        answer("bottles", "Бутылок из партии", "INT({product}/{bottle}+0.000001)", "шт.",
               "полных бутылок из продукта", 0),
        answer("per_bottle", "Цена одной бутылки", "{per_litre}*{bottle}+{bottle_price}",
               "руб./шт.", "продукт в бутылке + бутылка с пробкой", 2),
        answer("energy_per_litre", "Энергия на 1 л абсолютного спирта", "{energy}/{hearts}",
               "кВт·ч/л", "", 2),
    ],
    inputs=[
        entry("material_price", "Цена сырья", 80, "руб./кг"),
        entry("other", "Дрожжи, ферменты, прочее", 150, "руб."),
        entry("water", "Вода: объём", 40, "л"),
        entry("water_price", "Вода: тариф", 50, "руб./м³"),
        entry("measured", "Электроэнергия, измерено", None, "кВт·ч",
              "мощность нагревателя × часы; пусто — оценка ниже"),
        entry("wash", "Оценка: объём браги", 30, "л"),
        entry("start", "Оценка: нагрев от", 20, "°C"),
        entry("boil", "Оценка: нагрев до", 92, "°C", "температура кипения браги"),
        entry("distillate", "Оценка: отобрано дистиллята", 8, "л"),
        entry("distillate_strength", "Оценка: крепость дистиллята", 40, "% об."),
        entry("heater", "Оценка: КПД нагревателя", 90, "%"),
        entry("tariff", "Тариф электроэнергии", 6, "руб./(кВт·ч)"),
        entry("bottle", "Объём бутылки", 0.5, "л"),
        entry("bottle_price", "Цена бутылки с пробкой", 25, "руб./шт."),
        entry("amortisation", "Амортизация оборудования", 0, "руб.",
              "за одну перегонку: цена оборудования / число перегонок"),
    ],
    workings=[
        step("hearts", "Абсолютный спирт в «теле»", "{Выход!hearts}", "л", "с листа «Выход»", 3),
        step("strength", "Крепость продукта", "{Выход!strength}", "% об.",
             "меняется на листе «Выход»", 1),
        step("product", "Продукт", "{Выход!product}", "л", "с листа «Выход»", 3),
        step("mass", "Масса сырья", "{Выход!mass}", "кг", "с листа «Выход»", 2),
        step("heating", "Оценка: нагрев браги",
             f"{{wash}}*{constant('rho_water')}/1000*{constant('heat_capacity')}*({{boil}}-{{start}})",
             "кДж", "масса браги как воды × теплоёмкость воды × нагрев", 0),
        step("ethanol", "Оценка: этанол в дистилляте",
             f"{{distillate}}*{{distillate_strength}}/100*{constant('rho_ethanol')}/1000", "кг", "", 3),
        step("distillate_mass", "Оценка: масса дистиллята",
             "{distillate}*" + density_20("{distillate_fraction}") + "/1000", "кг", "", 3),
        step("distillate_fraction", "Оценка: массовая доля спирта в дистилляте",
             mass_fraction("{distillate_strength}"), "доля", "", 5),
        step("evaporation", "Оценка: испарение",
             f"({{distillate_mass}}-{{ethanol}})*{constant('heat_water')}"
             f"+{{ethanol}}*{constant('heat_ethanol')}",
             "кДж", "вода и этанол дистиллята; без теплопотерь", 0),
        step("estimate", "Оценка энергии", "({heating}+{evaporation})/3600/({heater}/100)",
             "кВт·ч", "1 кВт·ч = 3600 кДж", 2),
        step("energy", "Энергия в расчёте", "IF(ISBLANK({measured});{estimate};{measured})",
             "кВт·ч", "", 2),
        step("without_bottles", "Затраты без бутылок",
             "{material_price}*{mass}+{other}+{water}/1000*{water_price}+{energy}*{tariff}"
             "+{amortisation}", "руб.", "", 2),
    ],
    checks=[
        check('{Выход!status}<>"%s"' % OK, "исправьте лист «Выход»"),
        *(amount(key, what, high, unit, zero=True)
          for key, what, high, unit in [
              ("material_price", "цена сырья", 100000, "руб./кг"),
              ("other", "прочие расходы", 10000000, "руб."),
              ("water", "объём воды", 10000, "л"),
              ("water_price", "тариф воды", 10000, "руб./м³"),
              ("tariff", "тариф электроэнергии", 1000, "руб./(кВт·ч)"),
              ("bottle_price", "цена бутылки", 100000, "руб."),
              ("amortisation", "амортизация", 10000000, "руб.")]),
        amount("measured", "энергия", 100000, "кВт·ч", zero=True, blank=True),
        amount("wash", "объём браги", 10000, "л", zero=True),
        between("start", "нагрев от", 0, 100, "°C"),
        between("boil", "нагрев до", 0, 100, "°C"),
        check("{boil}<{start}", "нагрев до: конечная температура ниже начальной"),
        amount("distillate", "дистиллят", 10000, "л", zero=True),
        check("{distillate}>{wash}", "дистиллята больше, чем браги"),
        # «Выход»'s alcohol in this wash: the estimate's wash is the same batch.
        check(f"AND({{wash}}>0;{{Выход!alcohol}}*100>{{wash}}*{constant('wash_limit')})",
              too_strong_wash("крепость браги по спирту листа «Выход»", "проверьте объём браги")),
        up_to_100("distillate_strength", "крепость дистиллята", "% об.", zero=True),
        check("{distillate}*{distillate_strength}/100>{Выход!alcohol}",
              "в дистилляте больше спирта, чем в браге по листу «Выход»: проверьте объём и "
              "крепость дистиллята"),
        up_to_100("heater", "КПД нагревателя"),
        amount("bottle", "объём бутылки", 100, "л"),
    ])
