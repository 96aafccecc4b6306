# SPDX-License-Identifier: GPL-3.0-or-later
"""Сахаромер: a hydrometer's reading taken at another temperature than its
own, and the specific gravity as °Plato; °Brix as specific gravity."""
from workbook.vocabulary import YELLOW, answer, between, calculation, constant, density, entry, \
    gravity, status, step

GLASS = 0.000025  # the conventional cubic expansion of a glass hydrometer, 1/°C (ISO 1768)

SHEET = calculation(
    "Сахаромер", "Сахаромер: поправка на температуру, °Plato и °Brix", [
        YELLOW,
        "Ареометр (сахаромер) показывает верно лишь при температуре своей градуировки "
        "(20 °C; у приборов в °F — 60 °F = 15,56 °C). При другой температуре показание "
        "приводится к ней так, будто сусло расширяется как вода (плотность воды — по "
        "формуле OIML R 22 при p = 0), с поправкой на расширение стекла (25·10⁻⁶ 1/°C, "
        "ISO 1768). °Plato — по полиному ASBC; °Brix → плотность — как на листе «Крепость "
        "браги».",
    ],
    answers=[
        status("status", "Проверка данных"),
        answer("corrected", "Плотность при температуре градуировки",
               "{reading}*{water_calibration}/{water_now}*{glass}", "отн.",
               "её и вводите в «Крепость браги»", 4),
        answer("plato", "То же в °Plato",
               f"{constant('plato_0')}+{constant('plato_1')}*{{corrected}}"
               f"+{constant('plato_2')}*{{corrected}}^2+{constant('plato_3')}*{{corrected}}^3",
               "°P", "°Plato ≈ °Brix: % сахара по массе", 2),
        answer("brix_gravity", "Плотность по °Brix", gravity("{brix}"), "отн.",
               "показание рефрактометра до брожения", 4),
    ],
    inputs=[
        entry("reading", "Показание ареометра", 1.05, "отн.", "относительная плотность"),
        entry("temperature", "Температура сусла", 30, "°C", "при отсчёте"),
        entry("calibration", "Температура градуировки", 20, "°C", "написана на приборе"),
        entry("brix", "Показание рефрактометра", 12, "°Brix", "для перевода в плотность"),
    ],
    workings=[
        step("water_now", "Плотность воды при температуре сусла", density("0", "{temperature}"),
             "кг/м³", "", 3),
        step("water_calibration", "Плотность воды при температуре градуировки",
             density("0", "{calibration}"), "кг/м³", "", 3),
        step("glass", "Поправка на расширение стекла",
             f"(1+{GLASS}*({{calibration}}-20))/(1+{GLASS}*({{temperature}}-20))", "", "", 6),
    ],
    checks=[
        between("reading", "показание ареометра", 0.99, 1.2),
        between("temperature", "температура сусла", 0, 40, "°C"),
        between("calibration", "температура градуировки", 10, 30, "°C"),
        between("brix", "показание рефрактометра", 0, 35, "°Brix"),
    ])
