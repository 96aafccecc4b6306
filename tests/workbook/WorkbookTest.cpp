#include "calc/HeadsCutCalculator.h"
#include "support/OfficeProcesses.h"
#include "table/libreoffice/OfficeConnection.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/sheet/XCalculatable.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XSheetCellCursor.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XUsedAreaCursor.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <osl/file.hxx>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

using namespace css;
using kvarnel::office::FromUtf8;
using kvarnel::office::ToUtf8;
using rtl::OUString;
namespace fs = std::filesystem;

namespace {

const fs::path kSource = fs::path(KVARNEL_SOURCE_DIR) / "resources" / "tv_z.fods";
const fs::path kWorkbook = fs::path(KVARNEL_SOURCE_DIR) / "resources" / "tv_z.xls";

class Workbook : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/kvarnel-workbook-XXXXXX";
        folder = new fs::path(::mkdtemp(pattern));
        kvarnel::office::StartOptions options;
        options.officeProgram = "/usr/lib/libreoffice/program/soffice";
        options.profileUrl = "file://" + (*folder / "profile").string();
        options.pipeName = "kvarnel-workbook-" + std::to_string(::getpid());
        options.connectSeconds = 120;
        options.headless = true;
        connection = kvarnel::office::Connect(options).release();
    }

    static void TearDownTestSuite()
    {
        delete connection; // ends the bridge and its threads before the office goes
        connection = nullptr;
        KillProcessesNaming(folder->string());
        fs::remove_all(*folder);
        delete folder;
    }

    void TearDown() override
    {
        for (auto &document : opened) {
            uno::Reference<util::XCloseable> closeable(document, uno::UNO_QUERY);
            if (closeable.is())
                closeable->close(true);
        }
    }

    // Opens a copy of `path`, hidden.
    uno::Reference<sheet::XSpreadsheetDocument> open(const fs::path &path)
    {
        const fs::path copy
            = *folder / ("copy-" + std::to_string(opened.size()) + path.extension().string());
        fs::copy_file(path, copy, fs::copy_options::overwrite_existing);
        OUString url;
        osl::FileBase::getFileURLFromSystemPath(FromUtf8(copy.string()), url);
        uno::Sequence<beans::PropertyValue> arguments(1);
        arguments.getArray()[0].Name = "Hidden";
        arguments.getArray()[0].Value <<= true;
        const uno::Reference<lang::XComponent> component
            = frame::Desktop::create(connection->context())
                  ->loadComponentFromURL(url, "_blank", 0, arguments);
        uno::Reference<sheet::XSpreadsheetDocument> document(component, uno::UNO_QUERY_THROW);
        opened.push_back(document);
        return document;
    }

    static uno::Reference<sheet::XSpreadsheet> sheet(
        const uno::Reference<sheet::XSpreadsheetDocument> &document, const char *name)
    {
        return uno::Reference<sheet::XSpreadsheet>(
            document->getSheets()->getByName(FromUtf8(name)), uno::UNO_QUERY_THROW);
    }

    static uno::Reference<table::XCell> cell(
        const uno::Reference<sheet::XSpreadsheet> &sheet, const char *address)
    {
        return sheet->getCellRangeByName(OUString::createFromAscii(address))
            ->getCellByPosition(0, 0);
    }

    static void recalculate(const uno::Reference<sheet::XSpreadsheetDocument> &document)
    {
        uno::Reference<sheet::XCalculatable>(document, uno::UNO_QUERY_THROW)->calculateAll();
    }

    static inline fs::path *folder = nullptr;
    static inline kvarnel::office::Connection *connection = nullptr;
    std::vector<uno::Reference<sheet::XSpreadsheetDocument>> opened;
};

// Runs tools/make_workbook.sh on the committed source into `output`.
bool Convert(const fs::path &output)
{
    const std::string script
        = (fs::path(KVARNEL_SOURCE_DIR) / "tools" / "make_workbook.sh").string();
    const std::string source = kSource.string();
    const std::string folder = output.string();
    char *argv[] = { const_cast<char *>("bash"), const_cast<char *>(script.c_str()),
        const_cast<char *>(source.c_str()), const_cast<char *>(folder.c_str()), nullptr };
    pid_t child = 0;
    if (posix_spawnp(&child, "bash", nullptr, nullptr, argv, environ) != 0)
        return false;
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(WorkbookSource, FormulaCellsCarryNoCachedValueAndUseOnlyExcel97Functions)
{
    std::ifstream file(kSource);
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    ASSERT_FALSE(text.empty());
    const std::regex formulaCell(R"(<table:table-cell[^>]*table:formula="[^"]*"[^>]*>)");
    int formulas = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), formulaCell);
         it != std::sregex_iterator(); ++it) {
        ++formulas;
        const std::string tag = it->str();
        EXPECT_EQ(tag.find("office:value"), std::string::npos) << tag.substr(0, 120);
        for (const char *modern :
            { "IFERROR", "IFS(", "SUMIFS", "COUNTIFS", "AVERAGEIF", "XLOOKUP", "_xlfn" })
            EXPECT_EQ(tag.find(modern), std::string::npos) << modern;
    }
    EXPECT_GT(formulas, 40);
}

TEST_F(Workbook, IsTheConversionOfItsSource)
{
    const fs::path output = *folder / "regenerated";
    fs::create_directories(output);
    ASSERT_TRUE(Convert(output));
    const auto committed = open(kWorkbook);
    const auto regenerated = open(output / "tv_z.xls");

    const auto names = committed->getSheets()->getElementNames();
    ASSERT_EQ(names, regenerated->getSheets()->getElementNames());
    std::vector<std::string> sheetNames;
    for (const OUString &name : names)
        sheetNames.push_back(ToUtf8(name));
    for (const char *expected :
        { "Выход", "Цена", "Разбавление", "Смешивание", "Спиртомер", "Справка" })
        EXPECT_NE(std::find(sheetNames.begin(), sheetNames.end(), expected), sheetNames.end())
            << expected;

    int compared = 0;
    for (const std::string &name : sheetNames) {
        SCOPED_TRACE(name);
        const auto mine = sheet(committed, name.c_str());
        const auto theirs = sheet(regenerated, name.c_str());
        uno::Reference<sheet::XSheetCellCursor> cursor = mine->createCursor();
        uno::Reference<sheet::XUsedAreaCursor>(cursor, uno::UNO_QUERY_THROW)
            ->gotoEndOfUsedArea(false);
        const auto end = uno::Reference<sheet::XCellRangeAddressable>(cursor, uno::UNO_QUERY_THROW)
                             ->getRangeAddress();
        for (sal_Int32 row = 0; row <= end.EndRow; ++row) {
            for (sal_Int32 column = 0; column <= end.EndColumn; ++column) {
                const auto a = mine->getCellByPosition(column, row);
                const auto b = theirs->getCellByPosition(column, row);
                ASSERT_EQ(ToUtf8(a->getFormula()), ToUtf8(b->getFormula()))
                    << "row " << row + 1 << " column " << column + 1;
                sal_Int32 colourA = 0, colourB = 0;
                uno::Reference<beans::XPropertySet>(a, uno::UNO_QUERY_THROW)
                    ->getPropertyValue("CellBackColor")
                    >>= colourA;
                uno::Reference<beans::XPropertySet>(b, uno::UNO_QUERY_THROW)
                    ->getPropertyValue("CellBackColor")
                    >>= colourB;
                ASSERT_EQ(colourA, colourB)
                    << "input cells: row " << row + 1 << " column " << column + 1;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 1000);
}

TEST_F(Workbook, DilutionWithContractionGivesTheReferenceValues)
{
    const auto document = open(kWorkbook);
    const auto dilution = sheet(document, "Разбавление");
    struct {
        double volume, from, to, water, result, naive;
    } const cases[] = {
        { 1, 96, 40, 1.4705, 2.4, 1.4 },
        { 1, 70, 40, 0.7749, 1.75, 0.75 },
        { 10, 60, 40, 5.1388, 15, 5 },
        { 3, 80, 45, 2.4375, 5.3333, 2.3333 },
    };
    for (const auto &c : cases) {
        cell(dilution, "B6")->setValue(c.volume);
        cell(dilution, "B7")->setValue(c.from);
        cell(dilution, "B8")->setValue(c.to);
        cell(dilution, "B9")->setValue(20);
        recalculate(document);
        EXPECT_NEAR(cell(dilution, "B18")->getValue(), c.water, 0.00051)
            << c.from << " -> " << c.to;
        EXPECT_NEAR(cell(dilution, "B19")->getValue(), c.result, 0.00005);
        EXPECT_NEAR(cell(dilution, "B22")->getValue(), c.naive, 0.00005);
    }
}

TEST_F(Workbook, BlendingWithContractionGivesTheReferenceValues)
{
    const auto document = open(kWorkbook);
    const auto blend = sheet(document, "Смешивание");
    struct {
        double v1, a1, v2, a2, volume, strength, naive;
    } const cases[] = {
        { 1, 96, 1, 40, 1.9759, 68.830, 68.0 },
        { 2, 70, 3, 20, 4.9522, 40.386, 40.0 },
        { 1, 60, 1, 30, 1.9924, 45.172, 45.0 },
        { 0.05, 100, 0.05, 0, 0.09646, 51.83, 50.0 },
    };
    for (const auto &c : cases) {
        cell(blend, "B6")->setValue(c.v1);
        cell(blend, "B7")->setValue(c.a1);
        cell(blend, "B8")->setValue(c.v2);
        cell(blend, "B9")->setValue(c.a2);
        recalculate(document);
        EXPECT_NEAR(cell(blend, "B17")->getValue(), c.volume, c.volume * 0.0001)
            << c.a1 << " + " << c.a2;
        EXPECT_NEAR(cell(blend, "B18")->getValue(), c.strength, 0.006);
        EXPECT_NEAR(cell(blend, "B21")->getValue(), c.naive, 1e-9);
    }
}

TEST_F(Workbook, AlcoholmeterReadingsGiveTheTrueStrength)
{
    const auto document = open(kWorkbook);
    const auto meter = sheet(document, "Спиртомер");
    struct {
        double reading, temperature, strength;
    } const cases[] = {
        { 40, 30, 35.98 },
        { 40, 25, 37.99 },
        { 40, 15, 42.00 },
        { 40, 10, 43.98 },
        { 50, 30, 46.22 },
        { 70, 30, 66.67 },
        { 20, 30, 16.88 },
        { 96, 25, 94.93 },
        { 96, 15, 97.01 },
        { 80, 28, 77.56 },
        { 60, 10, 63.42 },
        // Between the table's nodes, against the reference calculation.
        { 40.5, 22.5, 39.5005 },
        { 33.3, 17.7, 34.2405 },
    };
    for (const auto &c : cases) {
        cell(meter, "B6")->setValue(c.reading);
        cell(meter, "B7")->setValue(c.temperature);
        recalculate(document);
        EXPECT_NEAR(cell(meter, "B9")->getValue(), c.strength, 0.011)
            << c.reading << " at " << c.temperature;
    }
    // Beyond the table there is no number, and no error either.
    cell(meter, "B7")->setValue(45);
    recalculate(document);
    EXPECT_EQ(cell(meter, "B9")->getValue(), 0.0);
    EXPECT_EQ(cell(meter, "B9")->getError(), 0);
}

TEST_F(Workbook, YieldPerKilogramFollowsTheRawMaterial)
{
    const auto document = open(kWorkbook);
    const auto yield = sheet(document, "Выход");
    struct {
        const char *material;
        double litresPerKilogram; // theoretical, at the default content
    } const cases[] = {
        { "Сахар (сахароза)", 0.6821 },
        { "Глюкоза (декстроза)", 0.6480 },
        { "Пшеница", 0.59 * 0.72 },
        { "Яблоки", 0.0673 },
        { "Виноград", 0.1053 },
        { "Абрикосы", 0.0599 },
    };
    for (const auto &c : cases) {
        cell(yield, "B6")->setFormula(FromUtf8(c.material));
        cell(yield, "B7")->setValue(1);
        recalculate(document);
        EXPECT_NEAR(cell(yield, "B14")->getValue(), c.litresPerKilogram, 0.00006) << c.material;
    }
    // A content of one's own replaces the typical one.
    cell(yield, "B6")->setFormula(FromUtf8("Пшеница"));
    cell(yield, "B8")->setValue(100);
    recalculate(document);
    EXPECT_NEAR(cell(yield, "B14")->getValue(), 0.7200, 1e-12);
}

TEST_F(Workbook, HeadsAgreeWithTheWindowsCalculators)
{
    const auto document = open(kWorkbook);
    const auto yield = sheet(document, "Выход");
    for (double mass : { 6.0, 2.5, 11.0 }) {
        for (double strength : { 40.0, 45.0, 96.0 }) {
            cell(yield, "B6")->setFormula(FromUtf8("Сахар (сахароза)"));
            cell(yield, "B7")->setValue(mass);
            cell(yield, "B11")->setValue(90);
            cell(yield, "B12")->setValue(strength);
            recalculate(document);
            // What the window gives for the product's volume and strength...
            const double volume = cell(yield, "B16")->getValue();
            const double alcohol = kvarnel::HeadsCutCalculator::ComputeAbsoluteAlcohol(
                volume, static_cast<int>(strength));
            EXPECT_NEAR(cell(yield, "B15")->getValue(), alcohol, alcohol * 1e-12);
            EXPECT_NEAR(cell(yield, "B17")->getValue(),
                kvarnel::HeadsCutCalculator::ComputeHeadsFromAbsoluteAlcohol(alcohol), 1e-9);
            // ...and for the mass of sugar.
            EXPECT_NEAR(cell(yield, "B18")->getValue(),
                kvarnel::HeadsCutCalculator::ComputeRawSpiritHeads(mass), 1e-9);
        }
    }
    // The rule of 50 ml per kilogram is for sugar alone.
    cell(yield, "B6")->setFormula(FromUtf8("Пшеница"));
    recalculate(document);
    EXPECT_EQ(cell(yield, "B18")->getValue(), 0.0);
    EXPECT_EQ(cell(yield, "B18")->getError(), 0);
}

TEST_F(Workbook, CostPerLitreFollowsTheBatch)
{
    const auto document = open(kWorkbook);
    const auto yield = sheet(document, "Выход");
    const auto price = sheet(document, "Цена");
    cell(yield, "B6")->setFormula(FromUtf8("Сахар (сахароза)"));
    cell(yield, "B7")->setValue(6);
    cell(yield, "B11")->setValue(90);
    // The energy estimate of the reference: 30 L heated 20 -> 92 °C and 8 L of
    // 40 % boiled off take about 6.3 kWh before losses.
    cell(price, "B23")->setValue(100);
    recalculate(document);
    EXPECT_NEAR(cell(price, "B24")->getValue(), 6.3, 0.05);

    const double alcohol = 6 * 0.6821 * 0.90 * 0.95 * (1 - 0.10 - 0.10);
    EXPECT_NEAR(cell(price, "B10")->getValue(), alcohol, 1e-9);
    cell(price, "B17")->setValue(10); // measured kWh replace the estimate
    recalculate(document);
    const double batch = 80 * 6 + 150 + 40 / 1000.0 * 50 + 10 * 6 + 10 * 25 + 0;
    EXPECT_NEAR(cell(price, "B31")->getValue(), batch, 1e-9);
    EXPECT_NEAR(cell(price, "B32")->getValue(), batch / alcohol, 1e-9);
    EXPECT_NEAR(cell(price, "B34")->getValue(), batch / alcohol * 0.4, 1e-9);
    EXPECT_NEAR(cell(price, "B35")->getValue(), batch / alcohol * 0.4 * 0.5, 1e-9);
}

} // namespace
