// SPDX-License-Identifier: GPL-3.0-or-later
// The workbook's calculations, recalculated by LibreOffice from the source:
// numbers for the default inputs, a message for each bad input, the fact
// sheet's values, seeded random cases against an independent reference
// (tests/workbook/reference.py), and the window's heads rules.

#include "WorkbookFixture.h"

#include "calc/HeadsCutCalculator.h"

#include <com/sun/star/i18n/NumberFormatIndex.hpp>
#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/sheet/FormulaResult.hpp>
#include <com/sun/star/sheet/ValidationType.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/util/XNumberFormatTypes.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>

#include <cmath>
#include <sstream>

using namespace workbook;

namespace {

// Every cell of the sheet: no error value anywhere.
void ExpectNoErrorValue(const Sheet &sheet, const std::string &name)
{
    const auto end = UsedArea(sheet);
    for (sal_Int32 r = 0; r <= end.EndRow; ++r)
        for (sal_Int32 c = 0; c <= end.EndColumn; ++c)
            EXPECT_EQ(sheet->getCellByPosition(c, r)->getError(), 0)
                << name << " row " << r + 1 << " column " << c + 1;
}

TEST_F(Workbook, DefaultInputsGiveNumbersEverywhere)
{
    const auto document = open();
    for (const std::string &name : kCalculationSheets) {
        SCOPED_TRACE(name);
        const auto s = SheetOf(document, name);
        ExpectNoErrorValue(s, name);
        // The answers come first, how they are got last.
        EXPECT_LT(RowNumber(s, "Ответ"), RowNumber(s, "Как считается"));
        const auto results = Answers(s);
        ASSERT_GE(results.size(), 2u);
        int statuses = 0;
        for (const Cell &answer : results) {
            if (IsText(answer)) {
                EXPECT_EQ(Text(answer), kAllIsWell);
                ++statuses;
            } else {
                EXPECT_TRUE(std::isfinite(answer->getValue()));
            }
        }
        EXPECT_GE(statuses, 1);
    }
}

struct BadInput {
    const char *sheet;
    const char *input;
    const char *typed; // "" leaves the cell empty; "%" types the default as a percentage
    const char *message;
};

// Types a number as "96%" does: the value / 100, shown as a percentage.
void TypeAsPercentage(const Document &document, const Cell &cell)
{
    const double value = cell->getValue();
    cell->setValue(value / 100);
    const auto formats
        = uno::Reference<util::XNumberFormatsSupplier>(document, uno::UNO_QUERY_THROW)
              ->getNumberFormats();
    const sal_Int32 percent
        = uno::Reference<util::XNumberFormatTypes>(formats, uno::UNO_QUERY_THROW)
              ->getFormatIndex(i18n::NumberFormatIndex::PERCENT_INT, lang::Locale("ru", "RU", ""));
    uno::Reference<beans::XPropertySet>(cell, uno::UNO_QUERY_THROW)
        ->setPropertyValue("NumberFormat", uno::Any(percent));
}

const char *const kNoHearts = "на «тело» ничего не остаётся: уменьшите доли голов и хвостов";
const char *const kNotComputed = "не посчитано: см. выше";
const char *const kNoSuchMixture = "нет такой смеси"; // the answer beside the status's message
const char *const kNoMixture = "нет смеси спирта и воды с таким показанием при этой температуре";
const char *const kNoPressure = "введите давление: в мм рт. ст. или в гПа";
const char *const kPotAboveWater = "температура в кубе выше кипения воды при этом давлении";
const char *const kPotBelowAzeotrope
    = "температура в кубе ниже кипения азеотропа (≈97 % об.) при этом давлении";
const char *const kRefractometerAboveOriginal
    = "конечная плотность по рефрактометру не ниже начальной: проверьте показания";

TEST_F(Workbook, EachBadInputShowsWhatToCorrect)
{
    const BadInput cases[] = {
        { "Разбавление", "Нужная крепость", "97", "крепость цели выше исходной" },
        { "Разбавление", "Нужная крепость", "0", "нужная крепость: больше 0 и до 100 % об." },
        { "Разбавление", "Крепость спирта", "101", "крепость спирта: больше 0 и до 100 % об." },
        { "Разбавление", "Крепость спирта", "%", "крепость спирта: число без знака %" },
        { "Разбавление", "Температура воды", "", "температура воды: введите число" },
        { "Разбавление", "Объём спирта", "много", "объём спирта: введите число" },
        { "Разбавление", "Объём спирта", "-1", "объём спирта: больше 0 и до 10 000 л" },
        { "Смешивание", "Объём первой жидкости", "0", "" }, // one may be nothing...
        { "Смешивание", "Крепость второй жидкости", "-5", "крепость второй: от 0 до 100 % об." },
        { "Спиртомер", "Температура жидкости", "45", "температура: от 0 до 40 °C" },
        { "Спиртомер", "Показание спиртомера", "%", "показание: число без знака %" },
        { "Спиртомер", "Показание спиртомера", "0.5", kNoMixture },
        { "Выход", "Сырьё", "Сахар", "выберите сырьё из списка" },
        { "Выход", "Масса сырья", "0", "масса сырья: больше 0 и до 10 000 кг" },
        { "Выход", "Содержание сахара или крахмала", "120", "содержание: больше 0 и до 100 %" },
        { "Выход", "Практический выход брожения", "%", "практический выход: число без знака %" },
        { "Выход", "Доля голов", "95", kNoHearts },
        { "Выход", "Масса сырья", "1E308", "масса сырья: больше 0 и до 10 000 кг" },
        { "Выход", "Масса сырья", "%", "масса сырья: число без знака %" },
        { "Выход", "Крепость голов", "0", "крепость голов: больше 0 и до 100 % об." },
        { "Выход", "Крепость продукта", "", "крепость продукта: введите число" },
        { "Цена", "Объём бутылки", "0", "объём бутылки: больше 0 и до 100 л" },
        { "Цена", "Оценка: нагрев до", "10", "нагрев до: конечная температура ниже начальной" },
        { "Цена", "Оценка: нагрев от", "%", "нагрев от: число без знака %" },
        { "Цена", "Цена сырья", "1E308", "цена сырья: от 0 до 100 000 руб./кг" },
        { "Цена", "Цена сырья", "%", "цена сырья: число без знака %" },
        { "Цена", "Амортизация оборудования", "1E308", "амортизация: от 0 до 10 000 000 руб." },
        { "Цена", "Оценка: отобрано дистиллята", "31", "дистиллята больше, чем браги" },
        { "Цена", "Электроэнергия, измерено", "нет", "энергия: введите число или оставьте пусто" },
        { "Сахарная брага", "Потенциальная крепость браги", "101",
            "потенциальная крепость: больше 0 и до 100 % об." },
        { "Сахарная брага", "Объём браги", "", "объём браги: введите число" },
        { "Сахарная брага", "Объём браги", "1E308", "объём браги: больше 0 и до 10 000 л" },
        { "Сахарная брага", "Объём браги", "%", "объём браги: число без знака %" },
        { "Крепость браги", "Плотность после брожения", "1.1", "плотность после выше, чем до" },
        { "Крепость браги", "Плотность до брожения", "1080", "плотность до: от 1 до 1,2" },
        { "Крепость браги", "Показание после брожения", "25", "показание после выше, чем до" },
        // Terrill's cubic beyond what a wash can be: above the original gravity, or below 0.98.
        { "Крепость браги", "Показание после брожения", "20", kRefractometerAboveOriginal },
        { "Крепость браги", "Показание после брожения", "16", kRefractometerAboveOriginal },
        { "Крепость браги", "Показание после брожения", "0",
            "конечная плотность по рефрактометру ниже 0,98: проверьте показания" },
        { "Крепость браги", "Плотность до брожения", "%", "плотность до: число без знака %" },
        { "Крепость браги", "Поправочный коэффициент сусла", "",
            "коэффициент сусла: введите число" },
        { "Укрепление", "Нужная крепость", "25", "нужная крепость не выше слабого" },
        { "Укрепление", "Нужная крепость", "96", "нужная крепость не ниже крепкого" },
        { "Укрепление", "Крепость крепкого спирта", "%", "крепость крепкого: число без знака %" },
        { "Укрепление", "Объём слабого спирта", "1E308", "объём слабого: больше 0 и до 10 000 л" },
        { "Разбавление", "Объём спирта", "1E308", "объём спирта: больше 0 и до 10 000 л" },
        { "Разбавление", "Температура воды", "%", "температура воды: число без знака %" },
        { "Смешивание", "Объём второй жидкости", "1E308", "объём второй: от 0 до 10 000 л" },
        { "Смешивание", "Объём первой жидкости", "%", "объём первой: число без знака %" },
        { "Объём при 20 °C", "Температура жидкости", "50", "температура: от −20 до 40 °C" },
        { "Объём при 20 °C", "Крепость", "", "крепость: введите число" },
        { "Объём при 20 °C", "Объём при измерении", "1E308", "объём: больше 0 и до 10 000 л" },
        { "Отбор", "Правило голов", "по запаху", "выберите правило голов из списка" },
        { "Разбавление по массе", "Нужная крепость", "96",
            "нужная крепость не ниже крепости спирта" },
        { "Разбавление по массе", "Масса спирта", "0", "масса спирта: больше 0 и до 10 000 000 г" },
        { "Фруктовая брага", "Сахаристость сока", "25",
            "сок сам даёт такую крепость: сахар не нужен" },
        { "Фруктовая брага", "Практический выход брожения", "40",
            "практический выход: от 50 до 100 %" },
        { "Смешивание банок", "Банка 2: крепость", "",
            "банка 2: введите и объём, и крепость (или ни того, ни другого)" },
        { "Смешивание банок", "Банка 7: объём", "1",
            "банка 7: введите и объём, и крепость (или ни того, ни другого)" },
        { "Смешивание банок", "Банка 3: крепость", "101", "банка 3, крепость: от 0 до 100 % об." },
        { "Отбор", "Доля хвостов", "97", kNoHearts },
        { "Отбор", "Объём спирта-сырца", "1E308", "объём сырца: больше 0 и до 10 000 л" },
        { "Отбор", "Сахар в сырье", "%", "сахар: число без знака %" },
        { "Отбор", "Крепость голов", "101", "крепость голов: больше 0 и до 100 % об." },
        { "Отбор", "Крепость «тела»", "0", "крепость «тела»: больше 0 и до 100 % об." },
        { "Кипение и пар", "Атмосферное давление", "900", "давление: от 600 до 800 мм рт. ст." },
        { "Кипение и пар", "Атмосферное давление", "%", "давление: число без знака %" },
        { "Кипение и пар", "Атмосферное давление", "", kNoPressure },
        { "Кипение и пар", "Атмосферное давление", "1E308", "давление: от 600 до 800 мм рт. ст." },
        { "Кипение и пар", "Или атмосферное давление в гПа", "1013",
            "давление введено дважды: оставьте одно — в мм рт. ст. или в гПа" },
        { "Кипение и пар", "Или атмосферное давление в гПа", "много",
            "давление в гПа: введите число или оставьте пусто" },
        { "Кипение и пар", "Крепость жидкости", "101", "крепость жидкости: от 0 до 100 % об." },
        { "Кипение и пар", "Крепость жидкости", "%", "крепость жидкости: число без знака %" },
        { "Кипение и пар", "Температура в кубе", "", "температура в кубе: введите число" },
        { "Кипение и пар", "Температура в кубе", "100.1", kPotAboveWater },
        { "Кипение и пар", "Температура в кубе", "78.05", kPotBelowAzeotrope },
        { "Кипение и пар", "Температура пара в голове", "120",
            "температура пара: от 50 до 110 °C" },
        { "Кипение и пар", "Температура пара в голове", "100.5",
            "температура пара выше кипения воды при этом давлении" },
        { "Кипение и пар", "Температура пара в голове", "60",
            "температура пара ниже кипения азеотропа (≈97 % об.) при этом давлении" },
    };
    for (const BadInput &c : cases) {
        SCOPED_TRACE(std::string(c.sheet) + ": " + c.input + " = " + c.typed);
        const auto document = open();
        const auto s = SheetOf(document, c.sheet);
        const Cell input = Row(s, c.input, RowNumber(s, "Ответ"));
        if (std::string(c.typed) == "%")
            TypeAsPercentage(document, input);
        else
            Type(input, c.typed);
        Recalculate(document);
        ExpectNoErrorValue(s, c.sheet);
        if (*c.message == '\0') {
            for (const Cell &answer : Answers(s))
                EXPECT_TRUE(!IsText(answer) || Text(answer) == kAllIsWell) << Text(answer);
            continue;
        }
        // The sheet's status shows the message, every answer it guards that
        // it is not computed; on a sheet with two methods, the other one
        // still gives its numbers.
        int showing = 0, guarded = 0;
        for (const Cell &answer : Answers(s)) {
            showing += IsText(answer) && Text(answer) == c.message;
            guarded += IsText(answer) && Text(answer) != kAllIsWell;
            EXPECT_TRUE(!IsText(answer) || Text(answer) == c.message || Text(answer) == kAllIsWell
                || Text(answer) == kNotComputed || Text(answer) == kNoSuchMixture)
                << Text(answer);
        }
        EXPECT_EQ(showing, 1) << "status: " << Text(Answers(s).front());
        EXPECT_GE(guarded, 2);
    }
}

// Runs that cannot be: more alcohol out than went in, or a wash stronger than
// yeast makes (about 20 % vol): by its gravities, as a recipe's target, or as
// «Выход»'s alcohol in «Цена»'s wash. Each is refused with its message, on
// the sheet's status; the run just inside each bound passes.
TEST_F(Workbook, ImpossibleRunsAreRefused)
{
    const char *const hydrometerTooStrong
        = "крепость по ареометру больше 20 % об.: столько дрожжи не дают — проверьте показания";
    const char *const refractometerTooStrong = "крепость по рефрактометру больше 20 % об.: "
                                               "столько дрожжи не дают — проверьте показания";
    const char *const distillateTooStrong = "в дистилляте больше спирта, чем в браге по листу "
                                            "«Выход»: проверьте объём и крепость дистиллята";
    const char *const targetTooStrong = "потенциальная крепость больше 20 % об.: столько дрожжи "
                                        "не дают — уменьшите её";
    const char *const costWashTooStrong = "крепость браги по спирту листа «Выход» больше 20 % об.: "
                                          "столько дрожжи не дают — проверьте объём браги";
    const char *const headsBeyondRaw = "головы по 50 мл на 1 кг сахара больше всего спирта "
                                       "сырца: проверьте выход и КПД перегонки";
    const struct {
        const char *sheet, *status;
        std::vector<std::pair<std::string, std::string>> inputs;
        const char *message; // "" when the sheet is to answer
    } cases[] = {
        // 1.200 -> 0.980 reads as 35.9 % vol; 1.130 -> 0.995 as 19.95, 1.135 as 20.9.
        { "Крепость браги", "Проверка: ареометр",
            { { "Плотность до брожения", "1.2" }, { "Плотность после брожения", "0.98" } },
            hydrometerTooStrong },
        { "Крепость браги", "Проверка: ареометр",
            { { "Плотность до брожения", "1.135" }, { "Плотность после брожения", "0.995" } },
            hydrometerTooStrong },
        { "Крепость браги", "Проверка: ареометр",
            { { "Плотность до брожения", "1.13" }, { "Плотность после брожения", "0.995" } }, "" },
        // 30 °Bx -> 12 °Bx reads as 21.2 % vol, 25 -> 5 as 17.5.
        { "Крепость браги", "Проверка: рефрактометр",
            { { "Показание до брожения", "30" }, { "Показание после брожения", "12" } },
            refractometerTooStrong },
        { "Крепость браги", "Проверка: рефрактометр",
            { { "Показание до брожения", "25" }, { "Показание после брожения", "5" } }, "" },
        // «Выход»'s wash holds 6 kg × 0.6821 × 0.9 = 3.683 l of alcohol.
        { "Цена", "Проверка данных",
            { { "Оценка: отобрано дистиллята", "30" }, { "Оценка: крепость дистиллята", "90" } },
            distillateTooStrong },
        { "Цена", "Проверка данных",
            { { "Оценка: отобрано дистиллята", "8" }, { "Оценка: крепость дистиллята", "46.1" } },
            distillateTooStrong },
        { "Цена", "Проверка данных",
            { { "Оценка: отобрано дистиллята", "8" }, { "Оценка: крепость дистиллята", "46" } },
            "" },
        // The same 3.683 l in 18.51 l of wash is 19.9 % vol, in 18.42 l 20.0, in 18.32 l
        // 20.1; an estimate left at nothing is no wash at all.
        { "Цена", "Проверка данных", { { "Оценка: объём браги", "18.51" } }, "" },
        { "Цена", "Проверка данных", { { "Оценка: объём браги", "18.42" } }, "" },
        { "Цена", "Проверка данных", { { "Оценка: объём браги", "18.32" } }, costWashTooStrong },
        { "Цена", "Проверка данных", { { "Оценка: объём браги", "10" } }, costWashTooStrong },
        { "Цена", "Проверка данных",
            { { "Оценка: объём браги", "0" }, { "Оценка: отобрано дистиллята", "0" } }, "" },
        // A recipe's target strength, at most 20 % vol.
        { "Сахарная брага", "Проверка данных", { { "Потенциальная крепость браги", "19.9" } }, "" },
        { "Сахарная брага", "Проверка данных", { { "Потенциальная крепость браги", "20" } }, "" },
        { "Сахарная брага", "Проверка данных", { { "Потенциальная крепость браги", "20.1" } },
            targetTooStrong },
        { "Сахарная брага", "Проверка данных", { { "Потенциальная крепость браги", "25" } },
            targetTooStrong },
        { "Фруктовая брага", "Проверка данных", { { "Потенциальная крепость браги", "19.9" } },
            "" },
        { "Фруктовая брага", "Проверка данных", { { "Потенциальная крепость браги", "20" } }, "" },
        { "Фруктовая брага", "Проверка данных", { { "Потенциальная крепость браги", "20.1" } },
            targetTooStrong },
        { "Фруктовая брага", "Проверка данных", { { "Потенциальная крепость браги", "25" } },
            targetTooStrong },
        // Heads by the sugar rule, 300 ml, out of a raw spirit of 3.683 × 1 % = 37 ml;
        // grain has no such rule, and 9 % leaves 331 ml.
        { "Выход", "Проверка данных", { { "КПД перегонки", "1" } }, headsBeyondRaw },
        { "Выход", "Проверка данных", { { "КПД перегонки", "8" } }, headsBeyondRaw },
        { "Выход", "Проверка данных", { { "КПД перегонки", "9" } }, "" },
        { "Выход", "Проверка данных", { { "Сырьё", "Пшеница" }, { "КПД перегонки", "1" } }, "" },
        // «Отбор» leaves nothing for the hearts with either rule of the heads.
        { "Отбор", "Проверка данных",
            { { "Правило голов", "50 мл на 1 кг сахара" }, { "Сахар в сырье", "80" } }, kNoHearts },
        { "Отбор", "Проверка данных",
            { { "Правило голов", "50 мл на 1 кг сахара" }, { "Сахар в сырье", "70" } }, "" },
    };
    for (const auto &c : cases) {
        std::string typed;
        for (const auto &[label, value] : c.inputs)
            typed += label + " = " + value + "; ";
        SCOPED_TRACE(std::string(c.sheet) + ": " + typed);
        const auto document = open();
        const auto s = SheetOf(document, c.sheet);
        for (const auto &[label, value] : c.inputs)
            Type(Row(s, label, RowNumber(s, "Ответ")), value);
        Recalculate(document);
        ExpectNoErrorValue(s, c.sheet);
        EXPECT_EQ(Text(Row(s, c.status)), *c.message ? c.message : kAllIsWell);
    }
}

// Where a formula of the workbook holds an error value: none anywhere.
void ExpectNoErrorValueAnywhere(const Document &document, const std::string &after)
{
    for (const std::string &name : kCalculationSheets) {
        const uno::Reference<sheet::XCellRangesQuery> query(
            SheetOf(document, name), uno::UNO_QUERY_THROW);
        const auto errors = query->queryFormulaCells(sheet::FormulaResult::ERROR);
        EXPECT_EQ(errors->getRangeAddresses().getLength(), 0)
            << name << " after " << after << ": " << ToUtf8(errors->getRangeAddressesAsString());
    }
}

bool IsList(const Cell &cell)
{
    uno::Reference<beans::XPropertySet> validation;
    uno::Reference<beans::XPropertySet>(cell, uno::UNO_QUERY_THROW)->getPropertyValue("Validation")
        >>= validation;
    sheet::ValidationType type = sheet::ValidationType_ANY;
    validation->getPropertyValue("Type") >>= type;
    return type == sheet::ValidationType_LIST;
}

// Every input of every sheet, typed as no number should be, as a number a
// sheet may refuse, and beyond any sensible size: never an error value on
// any sheet, and what is no number never gives «в порядке».
TEST_F(Workbook, EveryInputRefusesWhatIsNoNumber)
{
    const auto document = open();
    const auto formats
        = uno::Reference<util::XNumberFormatsSupplier>(document, uno::UNO_QUERY_THROW)
              ->getNumberFormats();
    const sal_Int32 percent
        = uno::Reference<util::XNumberFormatTypes>(formats, uno::UNO_QUERY_THROW)
              ->getFormatIndex(i18n::NumberFormatIndex::PERCENT_INT, lang::Locale("ru", "RU", ""));
    const struct {
        const char *typed; // "%": the default, or 0, typed as a percentage
        bool refused;
    } values[] = { { "много", true }, { "", false }, { "-1", false }, { "0", false },
        { "1E308", true }, { "-1E308", true }, { "%", true } };
    int inputs = 0;
    for (const std::string &name : kCalculationSheets) {
        const auto s = SheetOf(document, name);
        const auto end = UsedArea(s);
        for (sal_Int32 r = 0; r <= end.EndRow; ++r) {
            const Cell input = s->getCellByPosition(1, r);
            const uno::Reference<beans::XPropertySet> properties(input, uno::UNO_QUERY_THROW);
            sal_Int32 colour = 0, format = 0;
            properties->getPropertyValue("CellBackColor") >>= colour;
            if (colour != 0xffff66 || IsList(input))
                continue;
            ++inputs;
            properties->getPropertyValue("NumberFormat") >>= format;
            const OUString typed = input->getFormula();
            for (const auto &v : values) {
                const std::string what
                    = name + ": " + Text(s->getCellByPosition(0, r)) + " = " + v.typed;
                SCOPED_TRACE(what);
                if (std::string(v.typed) == "%") {
                    input->setValue(input->getValue() / 100);
                    properties->setPropertyValue("NumberFormat", uno::Any(percent));
                } else {
                    Type(input, v.typed);
                }
                Recalculate(document);
                ExpectNoErrorValueAnywhere(document, what);
                if (v.refused) {
                    int messages = 0;
                    for (const Cell &answer : Answers(s))
                        messages += IsText(answer) && Text(answer) != kAllIsWell;
                    EXPECT_GE(messages, 2);
                }
                input->setFormula(typed);
                properties->setPropertyValue("NumberFormat", uno::Any(format));
            }
        }
    }
    EXPECT_GT(inputs, 50);
    Recalculate(document);
    for (const std::string &name : kCalculationSheets)
        EXPECT_EQ(Text(Answers(SheetOf(document, name)).front()), kAllIsWell) << name;
}

// Readings near 0 and 100 %, where the table's nodes around the reading
// reach past the mixtures that exist.
TEST_F(Workbook, AlcoholmeterNearTheEdgesOfTheTable)
{
    const auto document = open();
    const auto s = SheetOf(document, "Спиртомер");
    std::istringstream lines(RunPython("tests/workbook/reference.py", "meter-edges"));
    int exist = 0, none = 0;
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> fields = TabFields(line);
        ASSERT_EQ(fields.size(), 3u) << line;
        SCOPED_TRACE(fields[0] + " at " + fields[1] + " °C");
        Type(Row(s, "Показание спиртомера"), fields[0]);
        Type(Row(s, "Температура жидкости"), fields[1]);
        Recalculate(document);
        const Cell strength = Row(s, "Истинная крепость при 20 °C");
        if (fields[2] == "none") {
            EXPECT_EQ(Text(strength), kNoSuchMixture);
            EXPECT_EQ(Text(Row(s, "Проверка данных")), kNoMixture);
            ++none;
        } else {
            ASSERT_FALSE(IsText(strength)) << Text(strength);
            EXPECT_NEAR(strength->getValue(), std::stod(fields[2]), 0.011);
            ++exist;
        }
    }
    EXPECT_GT(exist, 50);
    EXPECT_GT(none, 20);
    // Water at 20 °C.
    Type(Row(s, "Показание спиртомера"), "0");
    Type(Row(s, "Температура жидкости"), "20");
    Recalculate(document);
    EXPECT_NEAR(Row(s, "Истинная крепость при 20 °C")->getValue(), 0, 1e-9);
}

// A wash whose sugar leaves no water, or more sugar than its water dissolves.
TEST_F(Workbook, SugarWashStaysWithinWaterAndSolubility)
{
    const struct {
        const char *volume, *strength, *efficiency, *message;
    } cases[] = {
        { "10", "20", "15", "сахар займёт весь объём: воды не останется" },
        { "10", "20", "25", "столько сахара в этой воде не растворится" },
        { "10", "20", "70", "" }, // 4.2 kg of sugar in 7.4 l of water dissolve
    };
    const auto document = open();
    const auto s = SheetOf(document, "Сахарная брага");
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.volume) + " l, " + c.strength + " %, " + c.efficiency + " %");
        Type(Row(s, "Объём браги"), c.volume);
        Type(Row(s, "Потенциальная крепость браги"), c.strength);
        Type(Row(s, "Практический выход брожения"), c.efficiency);
        Recalculate(document);
        if (*c.message == '\0') {
            EXPECT_EQ(Text(Row(s, "Проверка данных")), kAllIsWell);
            EXPECT_GT(Row(s, "Вода")->getValue(), 0);
            continue;
        }
        EXPECT_EQ(Text(Row(s, "Проверка данных")), c.message);
        for (const Cell &answer : Answers(s))
            if (Text(answer) != c.message)
                EXPECT_EQ(Text(answer), kNotComputed);
    }
}

// The inputs are set, everything recalculated, and each result compared.
struct Case {
    std::string sheet;
    std::vector<std::pair<std::string, std::string>> inputs;
    std::vector<std::tuple<std::string, double, double>> results; // label, expected, tolerance
};

void Check(const Document &document, const Case &c)
{
    const auto s = SheetOf(document, c.sheet);
    const sal_Int32 inputsStart = RowNumber(s, "Ответ");
    for (const auto &[label, value] : c.inputs)
        Type(Row(s, label, inputsStart), value);
    uno::Reference<sheet::XCalculatable>(document, uno::UNO_QUERY_THROW)->calculateAll();
    std::string inputs;
    for (const auto &[label, value] : c.inputs)
        inputs += label + "=" + value + " ";
    for (const auto &[label, expected, tolerance] : c.results) {
        const Cell result = Row(s, label);
        ASSERT_FALSE(IsText(result)) << c.sheet << " " << inputs << label << ": " << Text(result);
        EXPECT_NEAR(result->getValue(), expected, tolerance) << c.sheet << " " << inputs << label;
    }
}

Case Parse(const std::string &line)
{
    Case c;
    std::istringstream parts(line);
    std::string inputs, results;
    std::getline(parts, c.sheet, '|');
    std::getline(parts, inputs, '|');
    std::getline(parts, results, '|');
    std::istringstream in(inputs);
    for (std::string item; std::getline(in, item, ';');) {
        const size_t equals = item.find('=');
        c.inputs.emplace_back(item.substr(0, equals), item.substr(equals + 1));
    }
    std::istringstream out(results);
    for (std::string item; std::getline(out, item, ';');) {
        const size_t equals = item.find('='), colon = item.rfind(':');
        c.results.emplace_back(item.substr(0, equals),
            std::stod(item.substr(equals + 1, colon - equals - 1)),
            std::stod(item.substr(colon + 1)));
    }
    return c;
}

// Checks each case line the reference printed; answers how many there were.
int CheckEachLine(const Document &document, const std::string &text)
{
    std::istringstream lines(text);
    int checked = 0;
    for (std::string line; std::getline(lines, line); ++checked)
        Check(document, Parse(line));
    return checked;
}

TEST_F(Workbook, FactSheetValues)
{
    const Case cases[] = {
        // Dilution with contraction; water at 20 °C.
        { "Разбавление",
            { { "Объём спирта", "1" }, { "Крепость спирта", "96" }, { "Нужная крепость", "40" } },
            { { "Воды добавить (со сжатием)", 1.4705, 0.00006 }, { "Объём продукта", 2.4, 1e-12 },
                { "Сжатие", 0.0705, 0.00006 },
                { "Воды по простому правилу (окно программы)", 1.4, 1e-12 } } },
        { "Разбавление",
            { { "Объём спирта", "1" }, { "Крепость спирта", "70" }, { "Нужная крепость", "40" } },
            { { "Воды добавить (со сжатием)", 0.7749, 0.00006 },
                { "Объём продукта", 1.75, 1e-12 } } },
        { "Разбавление",
            { { "Объём спирта", "10" }, { "Крепость спирта", "60" }, { "Нужная крепость", "40" } },
            { { "Воды добавить (со сжатием)", 5.1388, 0.00006 }, { "Сжатие", 0.1388, 0.00006 } } },
        { "Разбавление",
            { { "Объём спирта", "3" }, { "Крепость спирта", "80" }, { "Нужная крепость", "45" } },
            { { "Воды добавить (со сжатием)", 2.4375, 0.00006 },
                { "Объём продукта", 5.33333, 0.00001 } } },
        // A Russian distillery table: 610.6 L of water per 1000 L of 40 % from 95.6 %.
        { "Разбавление",
            { { "Объём спирта", "418.410041841" }, { "Крепость спирта", "95.6" },
                { "Нужная крепость", "40" } },
            { { "Воды добавить (со сжатием)", 610.6, 0.25 } } },
        // Blends.
        { "Смешивание",
            { { "Объём первой жидкости", "1" }, { "Крепость первой жидкости", "96" },
                { "Объём второй жидкости", "1" }, { "Крепость второй жидкости", "40" } },
            { { "Объём смеси", 1.9759, 0.00006 }, { "Крепость смеси", 68.830, 0.0006 },
                { "Крепость по простому правилу (окно программы)", 68.0, 1e-12 } } },
        { "Смешивание",
            { { "Объём первой жидкости", "2" }, { "Крепость первой жидкости", "70" },
                { "Объём второй жидкости", "3" }, { "Крепость второй жидкости", "20" } },
            { { "Объём смеси", 4.9522, 0.00006 }, { "Крепость смеси", 40.386, 0.0006 } } },
        { "Смешивание",
            { { "Объём первой жидкости", "1" }, { "Крепость первой жидкости", "60" },
                { "Объём второй жидкости", "1" }, { "Крепость второй жидкости", "30" } },
            { { "Объём смеси", 1.9924, 0.00006 }, { "Крепость смеси", 45.172, 0.0006 } } },
        { "Смешивание",
            { { "Объём первой жидкости", "0.05" }, { "Крепость первой жидкости", "100" },
                { "Объём второй жидкости", "0.05" }, { "Крепость второй жидкости", "0" } },
            { { "Объём смеси", 0.09646, 0.000006 }, { "Крепость смеси", 51.83, 0.006 } } },
        // Volume at 20 °C; the last from a Russian standard's worked example
        // (510.0 cm³ at 23 °C of a spirit of 0.80420 g/cm³ at 20 °C).
        { "Объём при 20 °C",
            { { "Объём при измерении", "1" }, { "Температура жидкости", "30" },
                { "Крепость", "40" } },
            { { "Объём, приведённый к 20 °C", 0.99277, 0.000006 } } },
        { "Объём при 20 °C",
            { { "Объём при измерении", "1" }, { "Температура жидкости", "30" },
                { "Крепость", "96" } },
            { { "Объём, приведённый к 20 °C", 0.98923, 0.000006 } } },
        { "Объём при 20 °C",
            { { "Объём при измерении", "0.510" }, { "Температура жидкости", "23" },
                { "Крепость", "96.78" } },
            { { "Объём, приведённый к 20 °C", 0.5083, 0.0001 } } },
        // Hydrometer: OG 1.050, FG 1.010 is 5.34 % by the Daniels formula.
        { "Крепость браги",
            { { "Плотность до брожения", "1.05" }, { "Плотность после брожения", "1.01" } },
            { { "Крепость по ареометру", 5.34, 0.005 } } },
        // Sugar wash: 25 L at 12 % and 90 %: 3 L of alcohol from 4.887 kg.
        { "Сахарная брага",
            { { "Объём браги", "25" }, { "Потенциальная крепость браги", "12" },
                { "Практический выход брожения", "90" }, { "Крепость спирта-сырца", "40" } },
            { { "Абсолютный спирт в браге", 3, 1e-12 }, { "Сахар", 3 / (0.6821 * 0.9), 1e-9 },
                { "Вода", 25 - 3 / (0.6821 * 0.9) * 0.62, 1e-9 },
                { "Спирт-сырец заданной крепости", 7.5, 1e-12 } } },
        // ASBC's table: 12 °P is 1.04838, 20 °P 1.08297; read at the calibration's own
        // temperature, a reading needs no correction.
        { "Сахаромер",
            { { "Показание ареометра", "1.04838" }, { "Температура сусла", "20" },
                { "Температура градуировки", "20" }, { "Показание рефрактометра", "0" } },
            { { "Плотность при температуре градуировки", 1.04838, 1e-12 },
                { "То же в °Plato", 12, 0.005 }, { "Плотность по °Brix", 1, 1e-12 } } },
        { "Сахаромер",
            { { "Показание ареометра", "1.08297" }, { "Температура сусла", "15.56" },
                { "Температура градуировки", "15.56" } },
            { { "То же в °Plato", 20, 0.005 } } },
        // A juice with no sugar is water: the sugar wash's sugar per litre of wash.
        { "Фруктовая брага",
            { { "Объём сока", "10" }, { "Сахаристость сока", "0" },
                { "Потенциальная крепость браги", "12" }, { "Практический выход брожения", "90" } },
            { { "Сахар добавить", 1.2 / (0.9 * 0.6821 - 0.12 * 0.62), 1e-9 },
                { "Объём браги", 10 + 1.2 / (0.9 * 0.6821 - 0.12 * 0.62) * 0.62, 1e-9 },
                { "Или инвертного сахара", 1.2 / (0.9 * 0.6821 - 0.12 * 0.62) * 1.0526, 1e-9 } } },
        // The juice weighed by its true mass, 20 l × 1.0484 × 0.9982 kg/l: 1.733 kg of sugar
        // (weighed as if water were 1 kg/l, 1.729).
        { "Фруктовая брага",
            { { "Объём сока", "20" }, { "Сахаристость сока", "12" },
                { "Потенциальная крепость браги", "12" }, { "Практический выход брожения", "90" } },
            { { "Масса сока", 20 * (1 + 12 / (258.6 - 12 / 258.2 * 227.1)) * 0.99820123, 1e-9 },
                { "Сахар добавить", 1.7336, 0.0001 } } },
        // By mass, from the fact sheet's % mass: 96 % is 93.8384 %, 40 % is 33.2996 %.
        { "Разбавление по массе",
            { { "Масса спирта", "1000" }, { "Крепость спирта", "96" },
                { "Нужная крепость", "40" } },
            { { "Воды добавить", 1000 * (93.8384 / 33.2996 - 1), 0.01 },
                { "Масса продукта", 1000 * 93.8384 / 33.2996, 0.01 },
                { "Объём продукта", 2.4 / 0.807420, 0.00002 } } },
        // Jars: the two-liquid blends again, one jar empty between them.
        { "Смешивание банок",
            { { "Банка 1: объём", "1" }, { "Банка 1: крепость", "96" }, { "Банка 2: объём", "" },
                { "Банка 2: крепость", "" }, { "Банка 3: объём", "1" },
                { "Банка 3: крепость", "40" }, { "Банка 4: объём", "" },
                { "Банка 4: крепость", "" } },
            { { "Объём смеси", 1.9759, 0.00006 }, { "Крепость смеси", 68.830, 0.0006 },
                { "Абсолютный спирт", 1.36, 1e-12 } } },
        { "Смешивание банок",
            { { "Банка 1: объём", "0.05" }, { "Банка 1: крепость", "100" },
                { "Банка 2: объём", "0.05" }, { "Банка 2: крепость", "0" },
                { "Банка 3: объём", "" }, { "Банка 3: крепость", "" }, { "Банка 4: объём", "" },
                { "Банка 4: крепость", "" } },
            { { "Объём смеси", 0.09646, 0.000006 }, { "Крепость смеси", 51.83, 0.006 } } },
        // Fortification: 5 L of 30 % with 96 % to 40 %; blending that back gives 40 %.
        { "Укрепление",
            { { "Объём слабого спирта", "5" }, { "Крепость слабого спирта", "30" },
                { "Крепость крепкого спирта", "96" }, { "Нужная крепость", "40" } },
            { { "Добавить крепкого спирта", 0.85557, 0.0001 },
                { "По простому правилу", 5 * 10 / 56.0, 1e-12 } } },
    };
    for (const Case &c : cases)
        Check(open(), c);
}

TEST_F(Workbook, AlcoholmeterReadingsGiveTheTrueStrength)
{
    const struct {
        const char *reading, *temperature;
        double strength;
    } cases[] = {
        { "40", "30", 35.98 }, { "40", "25", 37.99 }, { "40", "15", 42.00 }, { "40", "10", 43.98 },
        { "50", "30", 46.22 }, { "70", "30", 66.67 }, { "20", "30", 16.88 }, { "96", "25", 94.93 },
        { "96", "15", 97.01 }, { "80", "28", 77.56 }, { "60", "10", 63.42 },
        { "97", "23", 96.39 }, // Redman's table: 96.38
    };
    const auto document = open();
    for (const auto &c : cases)
        Check(document,
            { "Спиртомер",
                { { "Показание спиртомера", c.reading },
                    { "Температура жидкости", c.temperature } },
                { { "Истинная крепость при 20 °C", c.strength, 0.011 } } });
}

// The model against the measurements it was fitted to (Carey and Lewis at
// 760 mm Hg, Kirschbaum and Gerstner at 740), within a little more than its
// largest residuals (0.75 K, 0.011 mole fraction), and against the pure
// liquids' boiling points; and the fit itself is what the workbook's model
// holds, no worse than Wilson's or NRTL's on the same points.
TEST_F(Workbook, BoilingAgreesWithPublishedMeasurements)
{
    const std::string text = RunPython("tests/workbook/reference.py", "boiling-published");
    EXPECT_EQ(CheckEachLine(open(), text), 35);
    const std::string fit = RunPython("tools/fit_boiling.py", "--check");
    EXPECT_EQ(fit.find("not the fit"), std::string::npos) << fit;
}

// At the measured azeotrope's temperature (78.15 °C under 760 mm Hg, 89.43
// mol %, 97.19 % vol) a still is answered, and a little below the model's
// own (78.149 °C, 97.07 % vol) as the azeotrope; there a thermometer's
// 0.3 °C moves the answers by percents, and the answers say so, as they do
// wherever it moves them by more than 1 % vol.
TEST_F(Workbook, BoilingNearTheAzeotrope)
{
    const auto document = open();
    const auto s = SheetOf(document, "Кипение и пар");
    const auto note
        = [&](const char *label) { return Text(s->getCellByPosition(3, RowNumber(s, label))); };
    const auto set = [&](const char *pot, const char *head) {
        Type(Row(s, "Атмосферное давление"), "760");
        Type(Row(s, "Или атмосферное давление в гПа"), "");
        Type(Row(s, "Температура в кубе"), pot);
        Type(Row(s, "Температура пара в голове"), head);
        Recalculate(document);
    };
    const char *const fromTemperature[]
        = { "Крепость жидкости в кубе", "Крепость пара из куба", "Крепость дистиллята" };
    for (const auto &[t, strength, tolerance] :
        { std::tuple { "78.15", 97.19, 0.5 }, std::tuple { "78.12", 97.19, 0.15 } }) {
        SCOPED_TRACE(t);
        set(t, t);
        EXPECT_EQ(Text(Row(s, "Проверка: температура в кубе")), kAllIsWell);
        EXPECT_EQ(Text(Row(s, "Проверка: температура пара")), kAllIsWell);
        for (const char *label : fromTemperature) {
            EXPECT_NEAR(Row(s, label)->getValue(), strength, tolerance) << label;
            EXPECT_EQ(note(label), "термометр ±0,3 °C: ±10 % об. и больше") << label;
        }
    }
    set("78.09", "78.09"); // 0.06 K below the model's azeotrope: no such liquid
    EXPECT_NE(Text(Row(s, "Проверка: температура в кубе")), kAllIsWell);
    EXPECT_NE(Text(Row(s, "Проверка: температура пара")), kAllIsWell);
    // Where a 0.3 °C error moves the answers less than 1 % vol (0.96 and 0.78 % vol
    // in the pot at 88 °C, 0.61 for the head at 85), the notes say what they always do.
    set("88", "85");
    EXPECT_EQ(note("Крепость жидкости в кубе"), "сейчас, при этой температуре");
    EXPECT_EQ(note("Крепость пара из куба"), "и дистиллята простого куба");
    EXPECT_EQ(note("Крепость дистиллята"), "пара в голове при этой температуре");
    // At 80 °C the liquid's strength moves by 3.0 % vol, its vapour's by 0.82.
    set("80", "80");
    const std::string warned = note("Крепость жидкости в кубе");
    EXPECT_TRUE(
        warned == "термометр ±0,3 °C: ±2,9 % об." || warned == "термометр ±0,3 °C: ±3 % об.")
        << warned;
    EXPECT_EQ(note("Крепость пара из куба"), "и дистиллята простого куба");
}

TEST_F(Workbook, BoilingFollowsThePressure)
{
    const auto document = open();
    const auto s = SheetOf(document, "Кипение и пар");
    const auto set = [&](const char *mm, const char *hpa, const char *pot) {
        Type(Row(s, "Атмосферное давление"), mm);
        Type(Row(s, "Или атмосферное давление в гПа"), hpa);
        Type(Row(s, "Температура в кубе"), pot);
        Recalculate(document);
    };
    set("760", "", "92");
    const double boiling = Row(s, "Жидкость кипит при")->getValue();
    const double vapour = Row(s, "Крепость пара над ней")->getValue();
    EXPECT_NEAR(Row(s, "Вода кипит при этом давлении")->getValue(), 100, 0.005);
    set("", "1013.25", "92"); // the standard atmosphere
    EXPECT_EQ(Text(Row(s, "Проверка: давление")), kAllIsWell);
    EXPECT_NEAR(Row(s, "Жидкость кипит при")->getValue(), boiling, 1e-5);
    EXPECT_NEAR(Row(s, "Крепость пара над ней")->getValue(), vapour, 1e-5);
    set("", "700", "92");
    EXPECT_EQ(Text(Row(s, "Проверка: давление")), "давление в гПа: от 800 до 1066 гПа");
    EXPECT_EQ(Text(Row(s, "Проверка: по крепости")), kNotComputed);
    EXPECT_EQ(Text(Row(s, "Жидкость кипит при")), kNotComputed);
    // High in the mountains: water boils at 93.5 °C under 600 mm Hg.
    set("600", "", "92");
    EXPECT_NEAR(Row(s, "Вода кипит при этом давлении")->getValue(), 93.53, 0.01);
    EXPECT_LT(Row(s, "Жидкость кипит при")->getValue(), boiling - 6);
    set("600", "", "94");
    EXPECT_EQ(Text(Row(s, "Проверка: температура в кубе")), kPotAboveWater);
    EXPECT_EQ(Text(Row(s, "Крепость жидкости в кубе")), kNotComputed);
    set("800", "", "79.3"); // below the azeotrope's 79.45 °C there, above its 78.15 at 760
    EXPECT_EQ(Text(Row(s, "Проверка: температура в кубе")), kPotBelowAzeotrope);
    set("760", "", "79.3");
    EXPECT_EQ(Text(Row(s, "Проверка: температура в кубе")), kAllIsWell);
    // The still's vapour at a temperature, and the vapour at its dew point at
    // the head at the same temperature, are one and the same.
    Type(Row(s, "Температура пара в голове"), "79.3");
    Recalculate(document);
    EXPECT_NEAR(Row(s, "Крепость дистиллята")->getValue(),
        Row(s, "Крепость пара из куба")->getValue(), 1e-12);
    EXPECT_GT(Row(s, "Крепость пара из куба")->getValue(),
        Row(s, "Крепость жидкости в кубе")->getValue());
}

TEST_F(Workbook, RandomCasesAgreeWithTheReference)
{
    const std::string text = RunPython("tests/workbook/reference.py", "cases 2026 25");
    EXPECT_GT(CheckEachLine(open(), text), 150);
}

TEST_F(Workbook, HeadsAgreeWithTheWindowsCalculators)
{
    const auto document = open();
    const auto yield = SheetOf(document, "Выход");
    const auto cuts = SheetOf(document, "Отбор");
    for (const char *mass : { "6", "2.5", "11" }) {
        for (int strength : { 40, 45, 96 }) {
            SCOPED_TRACE(std::string(mass) + " kg, " + std::to_string(strength) + " %");
            // On «Отбор», a raw spirit as the window takes it.
            Type(Row(cuts, "Объём спирта-сырца"), mass);
            Type(Row(cuts, "Крепость спирта-сырца"), std::to_string(strength));
            Type(Row(cuts, "Сахар в сырье"), mass);
            Type(Row(cuts, "Доля голов"), "5");
            Type(Row(cuts, "Правило голов"), "доля от а.с.");
            Recalculate(document);
            const double alcohol
                = kvarnel::HeadsCutCalculator::ComputeAbsoluteAlcohol(std::stod(mass), strength);
            EXPECT_NEAR(Row(cuts, "Абсолютный спирт в сырце")->getValue(), alcohol, 1e-12);
            EXPECT_NEAR(Row(cuts, "Головы")->getValue(),
                kvarnel::HeadsCutCalculator::ComputeHeadsFromAbsoluteAlcohol(alcohol), 1e-9);
            Type(Row(cuts, "Правило голов"), "50 мл на 1 кг сахара");
            Recalculate(document);
            EXPECT_NEAR(Row(cuts, "Головы")->getValue(),
                kvarnel::HeadsCutCalculator::ComputeRawSpiritHeads(std::stod(mass)), 1e-9);

            // On «Выход», of the sugar in the raw material and of the raw spirit's alcohol.
            Type(Row(yield, "Сырьё"), "Сахар (сахароза)");
            Type(Row(yield, "Масса сырья"), mass);
            Recalculate(document);
            const double raw = Row(yield, "Абсолютный спирт в спирте-сырце")->getValue();
            EXPECT_NEAR(Row(yield, "Головы по доле от а.с.")->getValue(),
                kvarnel::HeadsCutCalculator::ComputeHeadsFromAbsoluteAlcohol(raw), 1e-9);
            EXPECT_NEAR(Row(yield, "Головы: 50 мл на 1 кг сахара")->getValue(),
                kvarnel::HeadsCutCalculator::ComputeRawSpiritHeads(std::stod(mass)), 1e-9);
        }
    }
    // The sugar rule counts the sugar in fruit, and has nothing to say of starch.
    Type(Row(yield, "Сырьё"), "Яблоки");
    Type(Row(yield, "Масса сырья"), "100");
    Recalculate(document);
    EXPECT_NEAR(Row(yield, "Головы: 50 мл на 1 кг сахара")->getValue(),
        kvarnel::HeadsCutCalculator::ComputeRawSpiritHeads(10.39), 1e-9);
    Type(Row(yield, "Сырьё"), "Пшеница");
    Recalculate(document);
    EXPECT_EQ(Text(Row(yield, "Головы: 50 мл на 1 кг сахара")), "правило — для сахаров");
}

TEST_F(Workbook, YieldFollowsTheRawMaterial)
{
    const struct {
        const char *material;
        double litresPerKilogram; // theoretical, at the default content
    } cases[] = {
        { "Сахар (сахароза)", 0.6821 },
        { "Глюкоза (декстроза)", 0.6480 },
        { "Пшеница", 0.59 * 0.72 },
        { "Яблоки", 0.0673 },
        { "Виноград", 0.1053 },
        { "Абрикосы", 0.0599 },
    };
    const auto document = open();
    const auto yield = SheetOf(document, "Выход");
    for (const auto &c : cases) {
        Type(Row(yield, "Сырьё"), c.material);
        Type(Row(yield, "Масса сырья"), "1");
        Recalculate(document);
        EXPECT_NEAR(Row(yield, "Теоретический выход абсолютного спирта")->getValue(),
            c.litresPerKilogram, 0.00006)
            << c.material;
    }
    // A content of one's own replaces the typical one.
    Type(Row(yield, "Сырьё"), "Пшеница");
    Type(Row(yield, "Содержание сахара или крахмала"), "100");
    Recalculate(document);
    EXPECT_NEAR(Row(yield, "Теоретический выход абсолютного спирта")->getValue(), 0.72, 1e-12);
}

TEST_F(Workbook, CostFollowsTheBatchTheStrengthAndTheBottle)
{
    const auto document = open();
    const auto yield = SheetOf(document, "Выход");
    const auto price = SheetOf(document, "Цена");
    // 30 L heated 20 -> 92 °C and 8 L of 40 % boiled off take about 6.3 kWh before losses.
    Type(Row(price, "Оценка: КПД нагревателя"), "100");
    Recalculate(document);
    EXPECT_NEAR(Row(price, "Оценка энергии")->getValue(), 6.3, 0.05);

    // A cost of a batch that «Выход» cannot describe is no cost at all.
    Type(Row(yield, "Масса сырья"), "0");
    Recalculate(document);
    EXPECT_EQ(Text(Row(price, "Проверка данных")), "исправьте лист «Выход»");
    EXPECT_EQ(Text(Row(price, "Цена одной бутылки")), kNotComputed);
    Type(Row(yield, "Масса сырья"), "6");

    Type(Row(price, "Электроэнергия, измерено"), "10"); // measured, replaces the estimate
    for (const char *strength : { "40", "45", "96" }) {
        for (const char *bottle : { "0.5", "0.7", "1" }) {
            SCOPED_TRACE(std::string(strength) + " %, " + bottle + " L");
            Type(Row(yield, "Крепость продукта"), strength);
            Type(Row(price, "Объём бутылки"), bottle);
            Recalculate(document);
            const double hearts = 6 * 0.6821 * 0.90 * 0.95 * (1 - 0.05 - 0.10);
            const double product = hearts * 100 / std::stod(strength);
            const double spirit = 80 * 6 + 150 + 40 / 1000.0 * 50 + 10 * 6 + 0;
            const int bottles = static_cast<int>(product / std::stod(bottle) + 1e-9);
            EXPECT_NEAR(Row(price, "Бутылок из партии")->getValue(), bottles, 0);
            EXPECT_NEAR(Row(price, "Затраты на партию")->getValue(), spirit + bottles * 25, 1e-9);
            EXPECT_NEAR(
                Row(price, "Цена 1 л абсолютного спирта")->getValue(), spirit / hearts, 1e-9);
            EXPECT_NEAR(Row(price, "Цена 1 л продукта")->getValue(), spirit / product, 1e-9);
            EXPECT_NEAR(Row(price, "Цена одной бутылки")->getValue(),
                spirit / product * std::stod(bottle) + 25, 1e-9);
        }
    }
}

} // namespace
