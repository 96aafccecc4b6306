# SPDX-License-Identifier: GPL-3.0-or-later
"""Отбор: heads, hearts and tails of a raw spirit."""
from workbook.vocabulary import HEADS_RULES, NO_HEARTS, TRUE_VALUES, YELLOW, amount, answer, \
    calculation, check, constant, entry, helper, status, step, up_to_100

# The heads' and the tails' alcohol in litres, from the inputs alone, for the
# check that they leave some hearts.
HEADS = (f"IF({{rule_index}}=1;{{volume}}*{{strength}}/100*{{heads_share}}/100;"
         f"{{sugar}}*{constant('heads_per_kg')}/1000)")
TAILS = "{volume}*{strength}/100*{tails_share}/100"

SHEET = calculation(
    "Отбор", "Отбор голов, «тела» и хвостов", [
        YELLOW + " " + TRUE_VALUES,
        "Головы, «тело» и хвосты спирта-сырца по его абсолютному спирту (а.с.) и выбранным "
        "долям. Головы — по одному из двух правил окна программы и считаются в абсолютном "
        "спирте, как там: 5 % а.с. («Головы с АС») или 50 мл на 1 кг сахара («Головы с СС»).",
    ],
    answers=[
        status("status", "Проверка данных"),
        answer("heads", "Головы", "IF({rule_index}=1;{heads_by_share};{heads_by_sugar})",
               "мл а.с.", "по выбранному правилу", 1),
        answer("heads_volume", "Головы при их крепости", "{heads}*100/{heads_strength}", "мл",
               "жидкость, которую отобрать", 1),
        answer("hearts", "«Тело» при его крепости", "{hearts_alcohol}*100/{hearts_strength}", "л",
               "", 3),
        answer("hearts_alcohol", "«Тело»: абсолютный спирт", "{alcohol}-{heads}/1000-{tails}",
               "л а.с.", "", 3),
        answer("tails_volume", "Хвосты при их крепости", "{tails}*100/{tails_strength}", "л",
               "обычно идут в следующую перегонку", 3),
        answer("tails", "Хвосты: абсолютный спирт", "{alcohol}*{tails_share}/100", "л а.с.", "",
               3),
    ],
    inputs=[
        entry("volume", "Объём спирта-сырца", 10, "л"),
        entry("strength", "Крепость спирта-сырца", 40, "% об."),
        entry("rule", "Правило голов", "доля от а.с.", "",
              "выберите из списка (стрелка у ячейки)", "heads_rules"),
        entry("heads_share", "Доля голов", 5, "% от а.с.", "5 % — как «Головы с АС» в окне"),
        entry("sugar", "Сахар в сырье", 6, "кг", "для правила 50 мл на 1 кг"),
        entry("heads_strength", "Крепость голов", 80, "% об.", "средняя крепость голов"),
        entry("tails_share", "Доля хвостов", 10, "% от а.с."),
        entry("hearts_strength", "Крепость «тела»", 80, "% об.", "средняя крепость отбора"),
        entry("tails_strength", "Крепость хвостов", 50, "% об.", "средняя крепость хвостов"),
    ],
    workings=[
        helper("rule_index", "Номер правила",
               f"SUMPRODUCT(({HEADS_RULES}={{rule}})*(ROW({HEADS_RULES})-20))", "",
               "0 — такого правила нет в списке"),
        step("alcohol", "Абсолютный спирт в сырце", "{volume}*{strength}/100", "л",
             "как «АС» в окне: объём × крепость / 100", 3),
        step("heads_by_share", "Головы по доле", "{alcohol}*1000*{heads_share}/100", "мл а.с.",
             "", 1),
        step("heads_by_sugar", "Головы: 50 мл на 1 кг сахара",
             f'IF(ISNUMBER({{sugar}});{{sugar}}*{constant("heads_per_kg")};"нужна масса сахара")',
             "мл а.с.", "", 1),
    ],
    checks=[
        check("{rule_index}=0", "выберите правило голов из списка"),
        amount("volume", "объём сырца", 10000, "л"),
        up_to_100("strength", "крепость сырца", "% об."),
        up_to_100("heads_share", "головы", zero=True),
        check("AND({rule_index}=2;NOT(ISNUMBER({sugar})))", "сахар: введите число"),
        amount("sugar", "сахар", 10000, "кг", zero=True, blank=True),
        up_to_100("heads_strength", "крепость голов", "% об."),
        up_to_100("tails_share", "хвосты", zero=True),
        up_to_100("hearts_strength", "крепость «тела»", "% об."),
        up_to_100("tails_strength", "крепость хвостов", "% об."),
        check(f"{HEADS}+{TAILS}>={{volume}}*{{strength}}/100", NO_HEARTS),
    ])
