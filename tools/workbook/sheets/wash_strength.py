# SPDX-License-Identifier: GPL-3.0-or-later
"""Крепость браги: the wash's strength by hydrometer and by refractometer,
each method with checks of its own."""
from workbook.vocabulary import YELLOW, Sheet, answer, between, check, constant, entry, \
    gravity, number, status, step, too_strong_wash

HYDROMETER, REFRACTOMETER = "hydrometer", "refractometer"
FG_LOW = 0.98  # the lowest final gravity of a wash


def terrill(bi, bf):
    """The final gravity from the corrected °Brix readings before and after
    (S. Terrill's cubic, 2011)."""
    return (f"1+{constant('terrill_1')}*{bi}+{constant('terrill_2')}*{bf}"
            f"+{constant('terrill_3')}*{bi}^2+{constant('terrill_4')}*{bf}^2"
            f"+{constant('terrill_5')}*{bi}^3+{constant('terrill_6')}*{bf}^3")


def daniels(og, fg):
    """% vol from the gravities before and after (R. Daniels, 1996)."""
    return (f"{constant('abv_factor')}*({og}-{fg})/({constant('abv_og')}-{og})"
            f"*{fg}/{constant('abv_fg')}")


def too_strong(what):
    return too_strong_wash(f"крепость {what}")


# The readings corrected for the wort, from the inputs alone, for the checks.
BI, BF = "({brix_before}/{wcf})", "({brix_after}/{wcf})"

SHEET = Sheet(
    "Крепость браги", "Крепость браги по ареометру и рефрактометру", [
        YELLOW + " Крепость — % об. при 20 °C.",
        "Ареометр (сахаромер): относительная плотность до и после брожения, при температуре "
        "градуировки прибора. Рефрактометр: °Brix до и после; после брожения спирт "
        "искажает показание, поэтому конечная плотность — по формуле Террилла (2011).",
    ], [
        ("Ответ", [
            status("status", "Проверка: ареометр", HYDROMETER),
            answer("by_hydrometer", "Крепость по ареометру", daniels("{og}", "{fg}"),
                   "% об.", "формула Дэниелса: для крепкой браги точнее простой", 2, HYDROMETER),
            answer("by_hydrometer_simple", "По ареометру, простая формула",
                   f"({{og}}-{{fg}})*{constant('abv_simple')}", "% об.", "131,25 × (OG − FG)", 2,
                   HYDROMETER),
            status("refractometer_status", "Проверка: рефрактометр", REFRACTOMETER),
            answer("by_refractometer", "Крепость по рефрактометру",
                   daniels("{og_brix}", "{fg_brix}"),
                   "% об.", "та же формула по плотностям из °Brix", 2, REFRACTOMETER),
            answer("by_refractometer_simple", "По рефрактометру, простая формула",
                   f"({{og_brix}}-{{fg_brix}})*{constant('abv_simple')}", "% об.",
                   "131,25 × (OG − FG)", 2, REFRACTOMETER),
            answer("fg_brix", "Конечная плотность по рефрактометру",
                   terrill("{bi}", "{bf}"),
                   "отн.", "с поправкой на спирт", 4, REFRACTOMETER),
        ]),
        ("Исходные данные: ареометр", [
            entry("og", "Плотность до брожения", 1.08, "отн.", "например 1,080"),
            entry("fg", "Плотность после брожения", 0.995, "отн.", "сухая брага — ниже 1,000"),
        ]),
        ("Исходные данные: рефрактометр", [
            entry("brix_before", "Показание до брожения", 20, "°Brix"),
            entry("brix_after", "Показание после брожения", 8, "°Brix", "как показывает прибор"),
            entry("wcf", "Поправочный коэффициент сусла", 1, "",
                  "1,00 для сахарной браги; 1,04 для солодового сусла"),
        ]),
        ("Как считается", [
            step("bi", "Начальное °Brix с поправкой", "{brix_before}/{wcf}", "°Brix", "", 2,
                 REFRACTOMETER),
            step("bf", "Конечное показание с поправкой", "{brix_after}/{wcf}", "°Brix", "", 2,
                 REFRACTOMETER),
            step("og_brix", "Начальная плотность по рефрактометру",
                 gravity("{bi}"),
                 "отн.", "°Brix → относительная плотность", 4, REFRACTOMETER),
        ]),
    ], {
        HYDROMETER: [
            between("og", "плотность до", 1, 1.2),
            between("fg", "плотность после", FG_LOW, 1.2),
            check("{fg}>{og}", "плотность после выше, чем до"),
            check(f"{daniels('{og}', '{fg}')}>{constant('wash_limit')}", too_strong("по ареометру")),
        ],
        REFRACTOMETER: [
            number("brix_before", "показание до", "больше 0 и до 35 °Brix", low=0, high=35,
                   low_open=True),
            number("brix_after", "показание после", "от 0 до 35 °Brix", low=0, high=35),
            check("{brix_after}>{brix_before}", "показание после выше, чем до"),
            between("wcf", "коэффициент сусла", 0.9, 1.1),
            # Terrill's cubic holds only where it gives a gravity a wash can have.
            check(f"{terrill(BI, BF)}<{FG_LOW}",
                  "конечная плотность по рефрактометру ниже 0,98: проверьте показания"),
            check(f"{terrill(BI, BF)}>={gravity(BI)}",
                  "конечная плотность по рефрактометру не ниже начальной: проверьте показания"),
            check(f"{daniels(gravity(BI), '(' + terrill(BI, BF) + ')')}>{constant('wash_limit')}",
                  too_strong("по рефрактометру")),
        ],
    })
