// The workbook's calculations, recalculated by LibreOffice from the source:
// numbers for the default inputs, a message for each bad input, the fact
// sheet's values, seeded random cases against an independent reference
// (tests/workbook/reference.py), and the window's heads rules.

#include "WorkbookFixture.h"

#include "calc/HeadsCutCalculator.h"

#include <com/sun/star/i18n/NumberFormatIndex.hpp>
#include <com/sun/star/lang/Locale.hpp>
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

TEST_F(Workbook, EachBadInputShowsWhatToCorrect)
{
    const BadInput cases[] = {
        { "Разбавление", "Нужная крепость", "97", "крепость цели выше исходной" },
        { "Разбавление", "Нужная крепость", "0", "нужная крепость: больше 0 и до 100 % об." },
        { "Разбавление", "Крепость спирта", "101", "крепость спирта: больше 0 и до 100 % об." },
        { "Разбавление", "Крепость спирта", "%", "крепость спирта: число без знака %" },
        { "Разбавление", "Температура воды", "", "температура воды: введите число" },
        { "Разбавление", "Объём спирта", "много", "объём спирта: введите число" },
        { "Разбавление", "Объём спирта", "-1", "объём спирта: больше 0 л" },
        { "Смешивание", "Объём первой жидкости", "0", "" }, // one may be nothing...
        { "Смешивание", "Крепость второй жидкости", "-5", "крепость второй: от 0 до 100 % об." },
        { "Спиртомер", "Температура жидкости", "45", "температура: от 0 до 40 °C" },
        { "Спиртомер", "Показание спиртомера", "%", "показание: число без знака %" },
        { "Спиртомер", "Показание спиртомера", "0.5", "вне таблицы: такой смеси нет" },
        { "Выход", "Сырьё", "Сахар", "выберите сырьё из списка" },
        { "Выход", "Масса сырья", "0", "масса сырья: больше 0 кг" },
        { "Выход", "Содержание сахара или крахмала", "120", "содержание: больше 0 и до 100 %" },
        { "Выход", "Практический выход брожения", "%", "практический выход: число без знака %" },
        { "Выход", "Доля голов", "95", "головы и хвосты — весь спирт" },
        { "Выход", "Крепость продукта", "", "крепость продукта: введите число" },
        { "Цена", "Объём бутылки", "0", "объём бутылки: больше 0 л" },
        { "Цена", "Оценка: нагрев до", "10", "нагрев до — ниже начальной" },
        { "Цена", "Электроэнергия, измерено", "нет", "энергия: введите число или оставьте пусто" },
        { "Сахарная брага", "Потенциальная крепость браги", "30",
            "потенциальная крепость: больше 0 и до 25 % об." },
        { "Сахарная брага", "Объём браги", "", "объём браги: введите число" },
        { "Крепость браги", "Плотность после брожения", "1.1", "плотность после выше, чем до" },
        { "Крепость браги", "Плотность до брожения", "1080", "плотность до: от 1 до 1,2" },
        { "Крепость браги", "Показание после брожения", "25", "показание после выше, чем до" },
        { "Крепость браги", "Поправочный коэффициент сусла", "",
            "коэффициент сусла: введите число" },
        { "Укрепление", "Нужная крепость", "25", "нужная крепость не выше слабого" },
        { "Укрепление", "Нужная крепость", "96", "нужная крепость не ниже крепкого" },
        { "Укрепление", "Крепость крепкого спирта", "%", "крепость крепкого: число без знака %" },
        { "Объём при 20 °C", "Температура жидкости", "50", "температура: от −20 до 40 °C" },
        { "Объём при 20 °C", "Крепость", "", "крепость: введите число" },
        { "Отбор", "Правило голов", "по запаху", "выберите правило голов из списка" },
        { "Отбор", "Доля хвостов", "97", "головы и хвосты — весь спирт" },
        { "Отбор", "Крепость «тела»", "0", "крепость «тела»: больше 0 и до 100 % об." },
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
        // The sheet's check and every answer it guards show the message; on
        // a sheet with two methods, the other one still gives its numbers.
        int showing = 0;
        for (const Cell &answer : Answers(s))
            showing += IsText(answer) && Text(answer) == c.message;
        EXPECT_GE(showing, 2) << "status: " << Text(Answers(s).front());
        for (const Cell &answer : Answers(s))
            EXPECT_TRUE(!IsText(answer) || Text(answer) == c.message || Text(answer) == kAllIsWell)
                << Text(answer);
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

TEST_F(Workbook, RandomCasesAgreeWithTheReference)
{
    const std::string text = RunPython("tests/workbook/reference.py", "cases 2026 25");
    std::istringstream lines(text);
    int checked = 0;
    const auto document = open();
    for (std::string line; std::getline(lines, line); ++checked)
        Check(document, Parse(line));
    EXPECT_GT(checked, 150);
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
    EXPECT_EQ(Text(Row(price, "Цена одной бутылки")), "исправьте лист «Выход»");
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
