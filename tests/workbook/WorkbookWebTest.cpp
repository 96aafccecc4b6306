// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's workbook against the spreadsheet: the same seeded random
// inputs (tests/workbook/web/engine_cases.mjs makes them and computes them
// in the page's engine, under node) set in tv_z.xls in LibreOffice; every
// answer, working, unit, check and status the same, numbers within 1e-9
// relative, texts exactly, and no error value on either side.

#include "WorkbookFixture.h"

#include <com/sun/star/i18n/NumberFormatIndex.hpp>
#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/sheet/FormulaResult.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/util/XNumberFormatTypes.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using namespace workbook;

namespace {

const fs::path kDescription = KVARNEL_WEB_WORKBOOK;
const char *const kNotComputed = "не посчитано: см. выше";

int EnvironmentNumber(const char *name, int otherwise)
{
    const char *text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoi(text) : otherwise;
}

// "B7" as (column, row) from 0.
std::pair<sal_Int32, sal_Int32> Position(const std::string &a1)
{
    sal_Int32 column = 0;
    size_t i = 0;
    for (; i < a1.size() && a1[i] >= 'A' && a1[i] <= 'Z'; ++i)
        column = column * 26 + (a1[i] - 'A' + 1);
    return { column - 1, std::stoi(a1.substr(i)) - 1 };
}

// Within 1e-9 relative; or, for a difference of nearly equal quantities
// (the contraction: the volumes poured less the mixture's), within 1e-13 of
// `scale`, the largest number the sheet shows in the case: both engines
// lose the same leading digits there, and LibreOffice rounds a difference
// within a few units of the last place to 0.
bool Near(double a, double b, double scale)
{
    const double difference = std::fabs(a - b);
    return a == b || difference <= 1e-9 * std::max(std::fabs(a), std::fabs(b))
        || difference <= 1e-13 * scale;
}

class WebWorkbook : public Workbook {
protected:
    // Sets an input as the case says, with the number format it had unless
    // the case types a percentage.
    void set(const Document &document, const Cell &cell, const std::string &key,
        const std::string &kind, const std::string &value)
    {
        const uno::Reference<beans::XPropertySet> properties(cell, uno::UNO_QUERY_THROW);
        if (formats.find(key) == formats.end())
            properties->getPropertyValue("NumberFormat") >>= formats[key];
        properties->setPropertyValue("NumberFormat", uno::Any(formats[key]));
        if (kind == "number") {
            cell->setValue(std::stod(value));
        } else if (kind == "text") {
            uno::Reference<text::XText>(cell, uno::UNO_QUERY_THROW)->setString(FromUtf8(value));
        } else if (kind == "blank") {
            cell->setFormula(OUString());
        } else if (kind == "percent") {
            cell->setValue(std::stod(value) / 100);
            properties->setPropertyValue("NumberFormat", uno::Any(percentFormat(document)));
        } else {
            ADD_FAILURE() << "an input of kind " << kind;
        }
    }

    sal_Int32 percentFormat(const Document &document)
    {
        const auto numberFormats
            = uno::Reference<util::XNumberFormatsSupplier>(document, uno::UNO_QUERY_THROW)
                  ->getNumberFormats();
        return uno::Reference<util::XNumberFormatTypes>(numberFormats, uno::UNO_QUERY_THROW)
            ->getFormatIndex(i18n::NumberFormatIndex::PERCENT_INT, lang::Locale("ru", "RU", ""));
    }

    void compare(const std::string &arguments, int cases);

    std::map<std::string, sal_Int32> formats; // each input's own, by its address
};

// The cases engine_cases.mjs makes and what it read back for them (by
// `arguments`: the engine's, or with a Chromium the page's), each set in a
// fresh copy of tv_z.xls and compared.
void WebWorkbook::compare(const std::string &arguments, int cases)
{
    const std::string output = Output(std::string(KVARNEL_NODE) + " "
        + Quoted(kSourceDirectory / "tests/workbook/web/engine_cases.mjs") + " "
        + Quoted(kSourceDirectory) + " " + Quoted(kDescription) + " " + arguments);
    ASSERT_FALSE(output.empty());

    // A workbook of its own for each sheet's cases, so that a sheet that
    // reads another (Цена reads Выход) finds the other's defaults, as the
    // page's engine for it does.
    Document document;
    Sheet sheet;
    std::string name, caseName, inputs;
    std::vector<std::vector<std::string>> expected;
    int compared = 0, failures = 0, casesSeen = 0, refused = 0;
    std::set<std::string> sheetsSeen;

    const auto check = [&] {
        if (!sheet.is())
            return;
        Recalculate(document);
        const uno::Reference<sheet::XCellRangesQuery> query(sheet, uno::UNO_QUERY_THROW);
        const auto errors = query->queryFormulaCells(sheet::FormulaResult::ERROR);
        EXPECT_EQ(errors->getRangeAddresses().getLength(), 0)
            << caseName << ": error values in LibreOffice at "
            << ToUtf8(errors->getRangeAddressesAsString()) << "\n"
            << inputs;
        double scale = 0;
        for (const auto &fields : expected) {
            const auto [column, row] = Position(fields[1]);
            const Cell cell = sheet->getCellByPosition(column, row);
            if (!IsText(cell) && cell->getError() == 0)
                scale = std::max(scale, std::fabs(cell->getValue()));
        }
        bool refusedHere = false;
        for (const auto &fields : expected) {
            const auto [column, row] = Position(fields[1]);
            const Cell cell = sheet->getCellByPosition(column, row);
            const std::string &kind = fields[2];
            const std::string want = fields.size() > 3 ? fields[3] : "";
            std::string got = IsText(cell) ? "text " + Text(cell)
                : cell->getError() != 0    ? "error " + std::to_string(cell->getError())
                                           : "number";
            bool same = false;
            if (kind == "number")
                same = got == "number" && Near(cell->getValue(), std::stod(want), scale);
            else if (kind == "text")
                same = got == "text " + want;
            refusedHere = refusedHere || (kind == "text" && want == kNotComputed);
            if (got == "number") {
                char buffer[40];
                std::snprintf(buffer, sizeof buffer, "number %.17g", cell->getValue());
                got = buffer;
            }
            ++compared;
            if (!same && ++failures <= 25)
                ADD_FAILURE() << caseName << " " << name << "!" << fields[1] << ": the page "
                              << kind << " " << want << ", LibreOffice " << got << "\n"
                              << inputs;
        }
        refused += refusedHere;
        expected.clear();
    };

    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const auto fields = TabFields(line);
        if (fields.empty())
            continue;
        if (fields[0] == "case") {
            check();
            if (fields.at(1) != name) {
                document = open(kWorkbook);
                formats.clear();
            }
            name = fields.at(1);
            caseName = "case " + fields.at(2) + " of " + name;
            sheet = SheetOf(document, name);
            sheetsSeen.insert(name);
            inputs.clear();
            ++casesSeen;
        } else if (fields[0] == "in") {
            const auto [column, row] = Position(fields.at(1));
            set(document, sheet->getCellByPosition(column, row), fields[1], fields.at(2),
                fields.size() > 3 ? fields[3] : "");
            inputs += "  " + fields[1] + " " + fields[2] + " "
                + (fields.size() > 3 ? fields[3] : "") + "\n";
        } else if (fields[0] == "out") {
            expected.push_back(fields);
        } else if (fields[0] == "errors") {
            EXPECT_TRUE(fields.size() < 2 || fields[1].empty())
                << caseName << ": error values in the page: " << fields[1] << "\n"
                << inputs;
        }
    }
    check();
    EXPECT_EQ(failures, 0) << "of " << compared << " values";
    EXPECT_EQ(sheetsSeen.size(), kCalculationSheets.size());
    EXPECT_EQ(casesSeen, cases * static_cast<int>(kCalculationSheets.size()));
    // Both kinds of case came: some refused with a message, most computed.
    EXPECT_GT(refused, casesSeen / 5);
    EXPECT_LT(refused, casesSeen);
}

TEST_F(WebWorkbook, EveryAnswerAndMessageIsTheSpreadsheets)
{
    const int seed = EnvironmentNumber("KVARNEL_WEB_SEED", 2027);
    const int cases = EnvironmentNumber("KVARNEL_WEB_CASES", 24);
    compare(std::to_string(seed) + " " + std::to_string(cases), cases);
}

// A sample of such cases typed into the page's section in Chromium, its
// values read by their data-cell.
TEST_F(WebWorkbook, ThePageInChromiumShowsTheSpreadsheets)
{
    if (!fs::exists(KVARNEL_CHROMIUM)
        || !fs::exists(kSourceDirectory / "node_modules/playwright-core"))
        GTEST_SKIP() << "needs Chromium at " << KVARNEL_CHROMIUM << " and playwright-core (npm ci)";
    const int seed = EnvironmentNumber("KVARNEL_WEB_SEED", 2027);
    const int cases = EnvironmentNumber("KVARNEL_WEB_PAGE_CASES", 4);
    compare(
        std::to_string(seed) + " " + std::to_string(cases) + " " + Quoted(KVARNEL_CHROMIUM), cases);
}

} // namespace
