# SPDX-License-Identifier: GPL-3.0-or-later
"""Выход: the alcohol a raw material gives, its hearts and the product."""
from workbook.vocabulary import MATERIALS, NO_HEARTS, REFERENCE, TRUE_VALUES, YELLOW, amount, \
    answer, calculation, check, constant, entry, helper, status, step, up_to_100

# The fermentable's kind, the sugar and the raw spirit's alcohol from the
# inputs alone, for the checks; the raw material's row is checked first.
KIND = f"INDEX([$'{REFERENCE}'.$D$6:.$D$17];MAX({{index}};1))"
SHARE = (f"IF(ISBLANK({{content}});INDEX([$'{REFERENCE}'.$B$6:.$B$17];MAX({{index}};1));"
         "{content})")
SUGAR = f"{{mass}}*{SHARE}/100"
RAW = (f"{SUGAR}*INDEX([$'{REFERENCE}'.$C$6:.$C$17];MAX({{index}};1))"
       "*{efficiency}/100*{distillation}/100")

SHEET = calculation(
    "Выход", "Выход спирта из сырья", [
        YELLOW + " " + TRUE_VALUES,
        "Теоретический выход — по стехиометрии брожения, ожидаемый — с практическим "
        "коэффициентом. Головы и хвосты — доли абсолютного спирта спирта-сырца; головы "
        "при 5 % — как «Головы с АС» в окне программы, второе правило — «Головы с СС».",
    ],
    answers=[
        status("status", "Проверка данных"),
        answer("alcohol", "Абсолютный спирт в браге (ожидаемый)", "{theory}*{efficiency}/100",
               "л", "сколько спирта даст брожение", 3),
        answer("hearts", "Абсолютный спирт в «теле»",
               "{raw}*(1-{heads_share}/100-{tails_share}/100)",
               "л", "после потерь перегонки, без голов и хвостов", 3),
        answer("product", "Продукт заданной крепости", "{hearts}*100/{strength}", "л",
               "по определению % об.: а.с. × 100 / крепость", 3),
        answer("heads", "Головы по доле от а.с.", "{raw}*1000*{heads_share}/100", "мл а.с.",
               "при 5 % — как «Головы с АС» в окне программы", 1),
        answer("heads_volume", "Головы по доле: жидкость", "{heads}*100/{heads_strength}", "мл",
               "при крепости голов", 1),
        answer("heads_sugar", "Головы: 50 мл на 1 кг сахара",
               f'IF({{kind}}="крахмал";"правило — для сахаров";{{sugar}}*{constant("heads_per_kg")})',
               "мл а.с.", "как «Головы с СС»; сахар — сырьё × содержание", 1),
        answer("heads_sugar_volume", "Головы по сахару: жидкость",
               'IF(ISNUMBER({heads_sugar});{heads_sugar}*100/{heads_strength};{heads_sugar})', "мл",
               "при крепости голов", 1),
        answer("tails", "Хвосты по доле от а.с.", "{raw}*1000*{tails_share}/100", "мл а.с.",
               "обычно идут в следующую перегонку", 1),
        answer("tails_volume", "Хвосты: жидкость", "{tails}*100/{tails_strength}", "мл",
               "при крепости хвостов", 1),
    ],
    inputs=[
        entry("material", "Сырьё", "Сахар (сахароза)", "",
              "выберите из списка (стрелка у ячейки); список — на листе «Справка»", "materials"),
        entry("mass", "Масса сырья", 6, "кг"),
        entry("content", "Содержание сахара или крахмала", None, "%",
              "пусто — типичное значение из «Справки»"),
        entry("efficiency", "Практический выход брожения", 90, "% от теории",
              "85–92 для сахарной браги, 80–85 для зернового затора"),
        entry("distillation", "КПД перегонки", 95, "%",
              "доля спирта браги, что попадает в спирт-сырец"),
        entry("heads_share", "Доля голов", 5, "% от а.с.", "5 % — правило окна; в практике 8–15 %"),
        entry("tails_share", "Доля хвостов", 10, "% от а.с.", "своё значение; общепринятого нет"),
        entry("strength", "Крепость продукта", 40, "% об."),
        entry("heads_strength", "Крепость голов", 80, "% об.", "по спиртомеру, средняя"),
        entry("tails_strength", "Крепость хвостов", 50, "% об.", "по спиртомеру, средняя"),
    ],
    workings=[
        helper("index", "Номер сырья в списке",
               f"SUMPRODUCT(({MATERIALS}={{material}})*(ROW({MATERIALS})-5))", "",
               "0 — такого сырья нет в списке"),
        step("kind", "Сбраживаемое вещество",
             f"INDEX([$'{REFERENCE}'.$D$6:.$D$17];{{index}})&\"\"", "", "", None),
        step("share", "Содержание в расчёте",
             f"IF(ISBLANK({{content}});INDEX([$'{REFERENCE}'.$B$6:.$B$17];{{index}});{{content}})",
             "%", "", 2),
        step("per_kg", "Выход на 1 кг сбраживаемого вещества",
             f"INDEX([$'{REFERENCE}'.$C$6:.$C$17];{{index}})", "л а.с./кг", "", 4),
        step("theory", "Теоретический выход абсолютного спирта", "{mass}*{share}/100*{per_kg}",
             "л", "", 3),
        step("raw", "Абсолютный спирт в спирте-сырце", "{alcohol}*{distillation}/100", "л", "", 3),
        step("sugar", "Сахар в сырье", "{mass}*{share}/100", "кг", "", 3),
    ],
    checks=[
        check("{index}=0", "выберите сырьё из списка"),
        amount("mass", "масса сырья", 10000, "кг"),
        up_to_100("content", "содержание", blank=True),
        up_to_100("efficiency", "практический выход"),
        up_to_100("distillation", "КПД перегонки"),
        up_to_100("heads_share", "головы", zero=True),
        up_to_100("tails_share", "хвосты", zero=True),
        check("{heads_share}+{tails_share}>=100", NO_HEARTS),
        # The heads by the sugar rule come out of the raw spirit too.
        check(f'AND({KIND}<>"крахмал";{SUGAR}*{constant("heads_per_kg")}/1000>{RAW})',
              "головы по 50 мл на 1 кг сахара больше всего спирта сырца: проверьте выход и "
              "КПД перегонки"),
        up_to_100("strength", "крепость продукта", "% об."),
        up_to_100("heads_strength", "крепость голов", "% об."),
        up_to_100("tails_strength", "крепость хвостов", "% об."),
    ])
