// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped workbook as a file: written by its generator, converted from
// its source, its stored results right without any recalculation, its
// formulas within what Excel 97 reads, protected, printable, its lists strict.

#include "WorkbookFixture.h"

#include "support/TemporaryFolder.h"

#include <algorithm>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/sheet/ValidationAlertStyle.hpp>
#include <com/sun/star/sheet/ValidationType.hpp>
#include <com/sun/star/sheet/XPrintAreas.hpp>
#include <com/sun/star/sheet/XSheetCondition.hpp>
#include <com/sun/star/sheet/XSheetConditionalEntry.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/sheet/XViewFreezable.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/util/CellProtection.hpp>
#include <com/sun/star/util/XProtectable.hpp>

#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

using namespace workbook;

namespace {

std::string Unescape(std::string text)
{
    for (const auto &[entity, character] : std::vector<std::pair<std::string, std::string>> {
             { "&quot;", "\"" }, { "&lt;", "<" }, { "&gt;", ">" }, { "&amp;", "&" } }) {
        for (size_t at; (at = text.find(entity)) != std::string::npos;)
            text.replace(at, entity.size(), character);
    }
    return text;
}

std::vector<std::string> SourceFormulas()
{
    const std::string text = ReadFile(kSource);
    const std::regex formula(R"(table:formula="of:=([^"]*)\")");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), formula);
         it != std::sregex_iterator(); ++it)
        found.push_back(Unescape((*it)[1].str()));
    return found;
}

// The functions a formula calls, and how deep the calls nest.
struct Calls {
    std::set<std::string> names;
    int depth = 0;
};

Calls CallsOf(const std::string &formula)
{
    Calls calls;
    std::vector<bool> stack; // true: a function's parenthesis
    int functions = 0;
    std::string word;
    bool quoted = false;
    for (char c : formula) {
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_') {
            word += c;
            continue;
        }
        if (c == '(') {
            const bool function
                = !word.empty() && std::isalpha(static_cast<unsigned char>(word[0]));
            if (function) {
                calls.names.insert(word);
                calls.depth = std::max(calls.depth, ++functions);
            }
            stack.push_back(function);
        } else if (c == ')' && !stack.empty()) {
            functions -= stack.back() ? 1 : 0;
            stack.pop_back();
        }
        word.clear();
    }
    return calls;
}

struct StoredCell {
    std::string sheet;
    int row = 0, column = 0;
    std::string kind, value;
};

// What the committed .xls holds, read without any recalculation.
std::vector<StoredCell> StoredCells()
{
    std::vector<StoredCell> cells;
    std::istringstream lines(RunPython("tests/workbook/stored_cells.py", Quoted(kWorkbook)));
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields = TabFields(line);
        if (fields.size() == 4) // an empty text
            fields.emplace_back();
        if (fields.size() != 5) {
            ADD_FAILURE() << "unreadable line: " << line;
            continue;
        }
        cells.push_back(
            { fields[0], std::stoi(fields[1]), std::stoi(fields[2]), fields[3], fields[4] });
    }
    return cells;
}

TEST(WorkbookSource, IsWhatItsGeneratorWrites)
{
    const TemporaryFolder folder("kvarnel-source-");
    ASSERT_FALSE(folder.path().empty());
    RunPython("tools/make_workbook_source.py", Quoted(folder.path() / "tv_z.fods"));
    EXPECT_TRUE(ReadFile(folder.path() / "tv_z.fods") == ReadFile(kSource))
        << "run tools/make_workbook.sh after changing the generator";
}

TEST(WorkbookSource, FormulasStayWithinWhatExcel97Reads)
{
    const std::set<std::string> excel97
        = { "ABS", "AND", "CELL", "COLUMN", "IF", "INDEX", "INT", "ISBLANK", "ISNUMBER", "LEFT",
              "LN", "MAX", "MIN", "NOT", "OR", "ROUND", "ROW", "SUBSTITUTE", "SUMPRODUCT" };
    const std::vector<std::string> formulas = SourceFormulas();
    ASSERT_GT(formulas.size(), 200u);
    for (const std::string &formula : formulas) {
        const Calls calls = CallsOf(formula);
        for (const std::string &name : calls.names)
            EXPECT_TRUE(excel97.count(name)) << name << " in " << formula;
        EXPECT_LE(calls.depth, 7) << formula; // Excel 97 nests calls seven deep
        EXPECT_LE(formula.size(), 1024u) << formula;
    }
}

TEST(WorkbookSource, FormulaCellsCarryNoCachedValueAndLookupsTakeTextLiterally)
{
    const std::string text = ReadFile(kSource);
    const std::regex formulaCell(R"(<table:table-cell[^>]*table:formula="[^"]*"[^>]*>)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), formulaCell);
         it != std::sregex_iterator(); ++it)
        EXPECT_EQ(it->str().find("office:value"), std::string::npos) << it->str().substr(0, 120);
    // «Сахар (сахароза)» is a name, not a pattern.
    EXPECT_NE(text.find(R"(table:use-regular-expressions="false")"), std::string::npos);
}

TEST(WorkbookSource, EveryNumberTheReferenceSheetShowsIsUsed)
{
    const std::string text = ReadFile(kSource);
    const std::string table = text.substr(text.find(R"(<table:table table:name="Справка")"));
    const std::string reference = table.substr(0, table.find("</table:table>"));
    const std::regex tableRow(R"(<table:table-row[^>]*>(.*?)</table:table-row>)");
    const std::regex number(R"(office:value-type="float")");
    int r = 0, constants = 0;
    for (auto it = std::sregex_iterator(reference.begin(), reference.end(), tableRow);
         it != std::sregex_iterator(); ++it) {
        ++r;
        const std::string cells = (*it)[1].str();
        if (!std::regex_search(cells, number) || (r >= 6 && r <= 17))
            continue; // the raw materials' table is used as a whole, by lookups
        const std::string address = "[$'Справка'.$B$" + std::to_string(r) + "]";
        EXPECT_NE(text.find(address), std::string::npos) << "row " << r << " is shown, not used";
        ++constants;
    }
    EXPECT_GT(constants, 10);
    EXPECT_NE(text.find("[$'Справка'.$B$6:.$B$17]"), std::string::npos);
    EXPECT_NE(text.find("[$'Справка'.$C$6:.$C$17]"), std::string::npos);
}

TEST_F(Workbook, IsTheConversionOfItsSource)
{
    const fs::path output = *folder / "regenerated";
    fs::create_directories(output);
    Output("bash " + Quoted(kSourceDirectory / "tools" / "make_workbook.sh") + " " + Quoted(kSource)
        + " " + Quoted(output));
    const auto committed = open(kWorkbook);
    const auto regenerated = open(output / "tv_z.xls");

    const auto names = committed->getSheets()->getElementNames();
    ASSERT_EQ(names, regenerated->getSheets()->getElementNames());
    for (const std::string &expected : kCalculationSheets)
        EXPECT_TRUE(committed->getSheets()->hasByName(FromUtf8(expected))) << expected;

    int compared = 0;
    for (const OUString &name : names) {
        SCOPED_TRACE(ToUtf8(name));
        const auto mine = SheetOf(committed, ToUtf8(name));
        const auto theirs = SheetOf(regenerated, ToUtf8(name));
        const auto end = UsedArea(mine);
        for (sal_Int32 r = 0; r <= end.EndRow; ++r) {
            for (sal_Int32 c = 0; c <= end.EndColumn; ++c) {
                const auto a = mine->getCellByPosition(c, r);
                const auto b = theirs->getCellByPosition(c, r);
                ASSERT_EQ(ToUtf8(a->getFormula()), ToUtf8(b->getFormula()))
                    << "row " << r + 1 << " column " << c + 1;
                sal_Int32 colourA = 0, colourB = 0;
                uno::Reference<beans::XPropertySet>(a, uno::UNO_QUERY_THROW)
                    ->getPropertyValue("CellBackColor")
                    >>= colourA;
                uno::Reference<beans::XPropertySet>(b, uno::UNO_QUERY_THROW)
                    ->getPropertyValue("CellBackColor")
                    >>= colourB;
                ASSERT_EQ(colourA, colourB) << "row " << r + 1 << " column " << c + 1;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 1000);
}

// A viewer, or an Excel that does not recalculate, shows what the file stores.
TEST_F(Workbook, StoredResultsHoldNoErrorAndAreTheRecalculatedOnes)
{
    const std::vector<StoredCell> stored = StoredCells();
    ASSERT_GT(stored.size(), 5000u);
    const auto document = open(kWorkbook);
    std::map<std::string, std::set<std::pair<int, int>>> seen;
    for (const StoredCell &s : stored) {
        SCOPED_TRACE(s.sheet + " row " + std::to_string(s.row + 1) + " column "
            + std::to_string(s.column + 1));
        ASSERT_NE(s.kind, "error") << s.value;
        seen[s.sheet].insert({ s.row, s.column });
        const Cell recalculated = SheetOf(document, s.sheet)->getCellByPosition(s.column, s.row);
        ASSERT_EQ(recalculated->getError(), 0);
        if (s.kind == "number") {
            ASSERT_FALSE(IsText(recalculated))
                << "stores " << s.value << ", shows " << Text(recalculated);
            const double value = std::stod(s.value);
            EXPECT_NEAR(recalculated->getValue(), value, 1e-12 * std::max(1.0, std::fabs(value)));
        } else {
            ASSERT_EQ(s.kind, "text");
            EXPECT_EQ(Text(recalculated), s.value);
        }
    }
    // Every formula's result is stored, even an empty text.
    for (const OUString &name : document->getSheets()->getElementNames()) {
        const auto s = SheetOf(document, ToUtf8(name));
        const auto end = UsedArea(s);
        for (sal_Int32 r = 0; r <= end.EndRow; ++r)
            for (sal_Int32 c = 0; c <= end.EndColumn; ++c)
                if (s->getCellByPosition(c, r)->getType() == table::CellContentType_FORMULA)
                    EXPECT_TRUE(seen[ToUtf8(name)].count({ r, c }))
                        << ToUtf8(name) << " row " << r + 1 << " column " << c + 1;
    }
}

// Gnumeric, recalculating the file from its formulas alone, comes to the
// results the file stores.
TEST(SecondEngine, RecalculatesWhatTheFileStores)
{
    std::map<std::tuple<std::string, int, int>, std::string> shown;
    std::istringstream lines(RunPython("tests/workbook/second_engine.py", Quoted(kWorkbook)));
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> fields = TabFields(line);
        ASSERT_EQ(fields.size(), 4u) << line;
        shown[{ fields[0], std::stoi(fields[1]), std::stoi(fields[2]) }] = fields[3];
    }
    int compared = 0;
    for (const StoredCell &s : StoredCells()) {
        if (s.kind == "text" && s.value.empty())
            continue;
        SCOPED_TRACE(s.sheet + " row " + std::to_string(s.row + 1) + " column "
            + std::to_string(s.column + 1));
        const auto it = shown.find({ s.sheet, s.row, s.column });
        ASSERT_NE(it, shown.end()) << "stores " << s.value << ", Gnumeric shows nothing";
        if (s.kind == "number") {
            const double value = std::stod(s.value);
            EXPECT_NEAR(std::stod(it->second), value, 1e-9 * std::max(1.0, std::fabs(value)));
        } else {
            EXPECT_EQ(it->second, s.value);
        }
        ++compared;
    }
    EXPECT_GT(compared, 5000);
}

TEST_F(Workbook, SheetsAreProtectedWithoutPasswordAndOnlyInputsAreOpen)
{
    const auto document = open(kWorkbook);
    for (const OUString &name : document->getSheets()->getElementNames()) {
        SCOPED_TRACE(ToUtf8(name));
        const auto s = SheetOf(document, ToUtf8(name));
        const uno::Reference<util::XProtectable> protectable(s, uno::UNO_QUERY_THROW);
        EXPECT_TRUE(protectable->isProtected());
        const auto end = UsedArea(s);
        int inputs = 0;
        for (sal_Int32 r = 0; r <= end.EndRow; ++r) {
            for (sal_Int32 c = 0; c <= end.EndColumn; ++c) {
                const uno::Reference<beans::XPropertySet> properties(
                    s->getCellByPosition(c, r), uno::UNO_QUERY_THROW);
                sal_Int32 colour = 0;
                properties->getPropertyValue("CellBackColor") >>= colour;
                util::CellProtection protection;
                properties->getPropertyValue("CellProtection") >>= protection;
                const bool input = colour == 0xffff66;
                inputs += input;
                EXPECT_EQ(protection.IsLocked, !input) << "row " << r + 1 << " column " << c + 1;
            }
        }
        if (std::find(kCalculationSheets.begin(), kCalculationSheets.end(), ToUtf8(name))
            != kCalculationSheets.end())
            EXPECT_GT(inputs, 0);
        protectable->unprotect(""); // no password: anyone may unprotect
        EXPECT_FALSE(protectable->isProtected());
    }
}

uno::Reference<beans::XPropertySet> PageStyleOf(const Document &document, const Sheet &sheet)
{
    const auto pageStyles
        = uno::Reference<style::XStyleFamiliesSupplier>(document, uno::UNO_QUERY_THROW)
              ->getStyleFamilies()
              ->getByName("PageStyles");
    OUString styleName;
    uno::Reference<beans::XPropertySet>(sheet, uno::UNO_QUERY_THROW)->getPropertyValue("PageStyle")
        >>= styleName;
    return uno::Reference<beans::XPropertySet>(
        uno::Reference<container::XNameAccess>(pageStyles, uno::UNO_QUERY_THROW)
            ->getByName(styleName),
        uno::UNO_QUERY_THROW);
}

bool IsCalculationSheet(const std::string &name)
{
    return std::find(kCalculationSheets.begin(), kCalculationSheets.end(), name)
        != kCalculationSheets.end();
}

// The lookup tables, long enough to need their header row on every page.
bool IsTable(const std::string &name)
{
    return name == "Крепость" || name == "Таблица спиртомера" || name == "Таблица кипения";
}

// A calculation sheet fits one page (where that is not too small), without
// its checks; the reference is
// one page wide; the tables print at full size with their header row (and
// the alcoholmeter's readings) on every page.
TEST_F(Workbook, EverySheetPrintsReadably)
{
    const auto document = open(kWorkbook);
    for (const OUString &name : document->getSheets()->getElementNames()) {
        SCOPED_TRACE(ToUtf8(name));
        const auto s = SheetOf(document, ToUtf8(name));
        const auto style = PageStyleOf(document, s);
        sal_Int16 wide = -1, tall = -1, scale = -1;
        style->getPropertyValue("ScaleToPagesX") >>= wide;
        style->getPropertyValue("ScaleToPagesY") >>= tall;
        style->getPropertyValue("PageScale") >>= scale;
        const uno::Reference<sheet::XPrintAreas> print(s, uno::UNO_QUERY_THROW);
        if (IsCalculationSheet(ToUtf8(name))) {
            EXPECT_EQ(wide, 1);
            // One page tall, each (the PDF below shows it readable).
            EXPECT_EQ(tall, 1);
            const auto areas = print->getPrintAreas();
            ASSERT_EQ(areas.getLength(), 1);
            EXPECT_EQ(areas[0].StartRow, 0);
            EXPECT_EQ(areas[0].EndColumn, 3);
            sal_Int32 checks = areas[0].EndRow + 1;
            while (Text(s->getCellByPosition(0, checks)).rfind("Проверки", 0) != 0 && checks < 400)
                ++checks;
            EXPECT_EQ(checks, areas[0].EndRow + 2); // a blank row between
        } else if (ToUtf8(name) == "Справка") {
            EXPECT_EQ(wide, 1);
            EXPECT_EQ(tall, 0);
        } else {
            EXPECT_EQ(wide, 0);
            EXPECT_EQ(scale, 100);
        }
        const bool table = IsTable(ToUtf8(name));
        EXPECT_EQ(print->getPrintTitleRows(), table);
        if (table)
            EXPECT_EQ(print->getTitleRows().EndRow, 0);
        EXPECT_EQ(print->getPrintTitleColumns(), ToUtf8(name) == "Таблица спиртомера");
    }
}

// What repeats on paper stays in view on screen; the workbook opens at its
// first sheet.
TEST_F(Workbook, TablesKeepTheirHeaderInView)
{
    const auto document = open(kWorkbook, false);
    const uno::Reference<frame::XModel> model(document, uno::UNO_QUERY_THROW);
    const uno::Reference<sheet::XSpreadsheetView> view(
        model->getCurrentController(), uno::UNO_QUERY_THROW);
    const uno::Reference<sheet::XViewFreezable> freezable(view, uno::UNO_QUERY_THROW);
    EXPECT_EQ(
        uno::Reference<sheet::XCellRangeAddressable>(view->getActiveSheet(), uno::UNO_QUERY_THROW)
            ->getRangeAddress()
            .Sheet,
        0);
    for (const OUString &name : document->getSheets()->getElementNames()) {
        SCOPED_TRACE(ToUtf8(name));
        view->setActiveSheet(SheetOf(document, ToUtf8(name)));
        EXPECT_EQ(freezable->hasFrozenPanes(), IsTable(ToUtf8(name)));
    }
}

// «в порядке» in green; a message in dark red.
TEST_F(Workbook, StatusIsGreenWhenAllIsWell)
{
    const auto document = open(kWorkbook);
    const auto cellStyles = uno::Reference<container::XNameAccess>(
        uno::Reference<style::XStyleFamiliesSupplier>(document, uno::UNO_QUERY_THROW)
            ->getStyleFamilies()
            ->getByName("CellStyles"),
        uno::UNO_QUERY_THROW);
    for (const std::string &name : kCalculationSheets) {
        SCOPED_TRACE(name);
        const uno::Reference<beans::XPropertySet> status(
            Answers(SheetOf(document, name)).front(), uno::UNO_QUERY_THROW);
        sal_Int32 colour = 0;
        status->getPropertyValue("CharColor") >>= colour;
        EXPECT_EQ(colour, 0xa00000);
        uno::Reference<container::XIndexAccess> conditions;
        status->getPropertyValue("ConditionalFormat") >>= conditions;
        ASSERT_TRUE(conditions.is());
        ASSERT_EQ(conditions->getCount(), 1);
        const uno::Reference<sheet::XSheetConditionalEntry> entry(
            conditions->getByIndex(0), uno::UNO_QUERY_THROW);
        EXPECT_EQ(
            ToUtf8(
                uno::Reference<sheet::XSheetCondition>(entry, uno::UNO_QUERY_THROW)->getFormula1()),
            std::string("\"") + kAllIsWell + "\"");
        uno::Reference<beans::XPropertySet>(
            cellStyles->getByName(entry->getStyleName()), uno::UNO_QUERY_THROW)
            ->getPropertyValue("CharColor")
            >>= colour;
        EXPECT_EQ(colour, 0x006000);
    }
}

// Every check's message where a status shows it, and a result that is not
// there where the answers are: LibreOffice's own layout says how tall each
// row's texts need it, and the sheets printed to PDF with their grid show
// any text crossing the edge of a cell it may not use, overlapping other
// text, or printed too small to read.
TEST_F(Workbook, TextFitsItsCellsOnScreenAndPaper)
{
    const auto document = open(kWorkbook);
    for (const OUString &name : document->getSheets()->getElementNames())
        uno::Reference<util::XProtectable>(SheetOf(document, ToUtf8(name)), uno::UNO_QUERY_THROW)
            ->unprotect("");
    const std::regex check("Проверка [0-9]+");
    for (const std::string &name : kCalculationSheets) {
        const auto s = SheetOf(document, name);
        std::string longest;
        const auto end = UsedArea(s);
        for (sal_Int32 r = 0; r <= end.EndRow; ++r) {
            const std::string message = Text(s->getCellByPosition(3, r));
            if (std::regex_match(Text(s->getCellByPosition(0, r)), check)
                && message.size() > longest.size())
                longest = message;
        }
        ASSERT_FALSE(longest.empty()) << name;
        for (const Cell &answer : Answers(s)) {
            const bool status = std::string(Text(answer)) == kAllIsWell;
            answer->setFormula(FromUtf8(status ? longest : "не посчитано: см. выше"));
        }
    }
    for (const OUString &name : document->getSheets()->getElementNames()) {
        SCOPED_TRACE(ToUtf8(name));
        const auto s = SheetOf(document, ToUtf8(name));
        const auto rows
            = uno::Reference<table::XColumnRowRange>(s, uno::UNO_QUERY_THROW)->getRows();
        const auto end = UsedArea(s);
        for (sal_Int32 r = 0; r <= end.EndRow; ++r) {
            const uno::Reference<beans::XPropertySet> row(
                rows->getByIndex(r), uno::UNO_QUERY_THROW);
            sal_Int32 height = 0, needed = 0;
            row->getPropertyValue("Height") >>= height;
            row->setPropertyValue("OptimalHeight", uno::Any(true));
            row->getPropertyValue("Height") >>= needed;
            EXPECT_LE(needed, height)
                << "row " << r + 1 << ": " << Text(s->getCellByPosition(0, r)) << " "
                << Text(s->getCellByPosition(1, r)) << " " << Text(s->getCellByPosition(3, r));
            row->setPropertyValue("Height", uno::Any(height));
        }
    }
    // Printed with the grid, whose lines are the edges text may not cross.
    const auto pageStyles = uno::Reference<container::XNameAccess>(
        uno::Reference<style::XStyleFamiliesSupplier>(document, uno::UNO_QUERY_THROW)
            ->getStyleFamilies()
            ->getByName("PageStyles"),
        uno::UNO_QUERY_THROW);
    for (const OUString &style : pageStyles->getElementNames())
        uno::Reference<beans::XPropertySet>(pageStyles->getByName(style), uno::UNO_QUERY_THROW)
            ->setPropertyValue("PrintGrid", uno::Any(true));
    const fs::path pdf = *folder / "printed.pdf";
    OUString url;
    osl::FileBase::getFileURLFromSystemPath(FromUtf8(pdf.string()), url);
    uno::Sequence<beans::PropertyValue> arguments(1);
    arguments.getArray()[0].Name = "FilterName";
    arguments.getArray()[0].Value <<= OUString("calc_pdf_Export");
    uno::Reference<frame::XStorable>(document, uno::UNO_QUERY_THROW)->storeToURL(url, arguments);
    std::istringstream lines(RunPython("tests/workbook/pdf_layout.py", Quoted(pdf)));
    std::string line, last;
    std::vector<std::string> tops; // each page's topmost text
    while (std::getline(lines, line)) {
        if (line.rfind("top\t", 0) == 0) {
            const std::vector<std::string> fields = TabFields(line);
            tops.push_back(fields.size() > 2 ? fields[2] : "");
            continue;
        }
        if (!last.empty())
            ADD_FAILURE() << last;
        last = line;
    }
    // The calculation sheets one page each, the others as long as they are:
    // page n begins with the title of the n-th sheet.
    int pages = 0;
    double smallest = 0;
    ASSERT_EQ(std::sscanf(last.c_str(), "pages %d smallest %lf", &pages, &smallest), 2) << last;
    EXPECT_GT(pages, static_cast<int>(kCalculationSheets.size()));
    ASSERT_EQ(static_cast<int>(tops.size()), pages);
    const auto squeezed = [](std::string text) {
        text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
        return text;
    };
    for (size_t i = 0; i < kCalculationSheets.size(); ++i) {
        const std::string title
            = squeezed(Text(SheetOf(document, kCalculationSheets[i])->getCellByPosition(0, 0)));
        const std::string top = squeezed(tops[i]);
        EXPECT_TRUE(!top.empty() && title.rfind(top, 0) == 0)
            << "page " << i + 1 << " begins with «" << tops[i] << "», not the title of «"
            << kCalculationSheets[i] << "»: the sheet before it takes more than one page";
    }
    EXPECT_GE(smallest, 7.0);
}

// A text either wraps within its cell (or the cells it is merged with) or
// runs on into empty cells; it never stops at a neighbour's edge.
TEST_F(Workbook, NoTextIsCutByItsNeighbour)
{
    const auto document = open(kWorkbook);
    for (const OUString &name : document->getSheets()->getElementNames()) {
        SCOPED_TRACE(ToUtf8(name));
        const auto s = SheetOf(document, ToUtf8(name));
        const auto end = UsedArea(s);
        for (sal_Int32 r = 0; r <= end.EndRow; ++r) {
            for (sal_Int32 c = 0; c <= end.EndColumn; ++c) {
                const Cell cell = s->getCellByPosition(c, r);
                if (!IsText(cell) || Text(cell).empty())
                    continue;
                const uno::Reference<beans::XPropertySet> properties(cell, uno::UNO_QUERY_THROW);
                bool wrapped = false;
                properties->getPropertyValue("IsTextWrapped") >>= wrapped;
                if (wrapped)
                    continue;
                const Cell next = s->getCellByPosition(c + 1, r);
                EXPECT_EQ(next->getType(), table::CellContentType_EMPTY)
                    << Text(cell) << " (row " << r + 1 << " column " << c + 1 << ")";
            }
        }
    }
}

TEST_F(Workbook, ListsRejectTypedTextWithAnExplanation)
{
    const auto document = open(kWorkbook);
    const std::tuple<const char *, const char *, const char *> lists[]
        = { { "Выход", "Сырьё", "СписокСырья" }, { "Отбор", "Правило голов", "ПравилаГолов" } };
    for (const auto &[sheetName, label, range] : lists) {
        SCOPED_TRACE(label);
        const uno::Reference<beans::XPropertySet> cellProperties(
            Row(SheetOf(document, sheetName), label), uno::UNO_QUERY_THROW);
        uno::Reference<beans::XPropertySet> validation;
        cellProperties->getPropertyValue("Validation") >>= validation;
        ASSERT_TRUE(validation.is());
        sheet::ValidationType type {};
        validation->getPropertyValue("Type") >>= type;
        EXPECT_EQ(type, sheet::ValidationType_LIST);
        // By name: Excel before 2010 refuses a list on another sheet otherwise.
        EXPECT_EQ(ToUtf8(uno::Reference<sheet::XSheetCondition>(validation, uno::UNO_QUERY_THROW)
                             ->getFormula1()),
            range);
        bool showsError = false, ignoresBlank = true;
        validation->getPropertyValue("ShowErrorMessage") >>= showsError;
        validation->getPropertyValue("IgnoreBlankCells") >>= ignoresBlank;
        EXPECT_TRUE(showsError);
        EXPECT_FALSE(ignoresBlank);
        sheet::ValidationAlertStyle alert {};
        validation->getPropertyValue("ErrorAlertStyle") >>= alert;
        EXPECT_EQ(alert, sheet::ValidationAlertStyle_STOP);
        OUString message;
        validation->getPropertyValue("ErrorMessage") >>= message;
        EXPECT_NE(ToUtf8(message).find("из списка"), std::string::npos) << ToUtf8(message);
    }
}

} // namespace
