// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The workbook opened in a real, headless LibreOffice, and the few things
// the tests do with it: find a row by its label, type into an input,
// recalculate, read what a cell shows. The office is the one that CTest
// starts for all the tests (KVARNEL_WORKBOOK_OFFICE_PIPE names its pipe,
// tests/workbook/SharedOffice.cpp), or, run by hand, one of the program's own.

#include "support/OfficeProcesses.h"
#include "table/libreoffice/connection/OfficeConnection.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/sheet/XCalculatable.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XSheetCellCursor.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/sheet/XUsedAreaCursor.hpp>
#include <com/sun/star/table/CellContentType.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <osl/file.hxx>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace workbook {

using namespace css;
using kvarnel::office::FromUtf8;
using kvarnel::office::ToUtf8;
using rtl::OUString;
namespace fs = std::filesystem;

inline const fs::path kSourceDirectory = KVARNEL_SOURCE_DIR;
inline const fs::path kSource = kSourceDirectory / "resources" / "tv_z.fods";
inline const fs::path kWorkbook = kSourceDirectory / "resources" / "tv_z.xls";
// Debian's Python, which python3-uno and python3-xlrd install into.
inline const char *const kPython = "/usr/bin/python3";
inline const char *const kAllIsWell = "в порядке";

inline const std::vector<std::string> kCalculationSheets
    = { "Выход", "Цена", "Сахарная брага", "Фруктовая брага", "Крепость браги", "Сахаромер",
          "Разбавление", "Разбавление по массе", "Укрепление", "Смешивание", "Смешивание банок",
          "Спиртомер", "Объём при 20 °C", "Кипение и пар", "Отбор" };

using Document = uno::Reference<sheet::XSpreadsheetDocument>;
using Sheet = uno::Reference<sheet::XSpreadsheet>;
using Cell = uno::Reference<table::XCell>;

// What `command` prints; fails the test if it does not end well.
inline std::string Output(const std::string &command)
{
    std::string text;
    FILE *pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return text;
    }
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0) << command;
    return text;
}

inline std::string Quoted(const fs::path &path)
{
    return "'" + path.string() + "'";
}

// What a script of the project prints, run by Debian's Python with `arguments`
// (each path given through Quoted).
inline std::string RunPython(const fs::path &script, const std::string &arguments)
{
    return Output(std::string(kPython) + " " + Quoted(kSourceDirectory / script) + " " + arguments);
}

// The tab-separated fields of a line.
inline std::vector<std::string> TabFields(const std::string &line)
{
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, '\t');)
        fields.push_back(field);
    return fields;
}

inline std::string ReadFile(const fs::path &path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), {});
}

inline table::CellRangeAddress UsedArea(const Sheet &sheet)
{
    uno::Reference<sheet::XSheetCellCursor> cursor = sheet->createCursor();
    uno::Reference<sheet::XUsedAreaCursor>(cursor, uno::UNO_QUERY_THROW)->gotoEndOfUsedArea(false);
    return uno::Reference<sheet::XCellRangeAddressable>(cursor, uno::UNO_QUERY_THROW)
        ->getRangeAddress();
}

inline std::string Text(const Cell &cell)
{
    return ToUtf8(uno::Reference<text::XText>(cell, uno::UNO_QUERY_THROW)->getString());
}

inline bool IsText(const Cell &cell)
{
    return cell->getType() == table::CellContentType_TEXT
        || (cell->getType() == table::CellContentType_FORMULA && cell->getError() == 0 && [&] {
               sal_Int32 type = 0;
               uno::Reference<beans::XPropertySet>(cell, uno::UNO_QUERY_THROW)
                   ->getPropertyValue("FormulaResultType2")
                   >>= type;
               return type == 2; // css::sheet::FormulaResult::STRING
           }());
}

inline Sheet SheetOf(const Document &document, const std::string &name)
{
    return Sheet(document->getSheets()->getByName(FromUtf8(name)), uno::UNO_QUERY_THROW);
}

// The value cell (column B) of the row labelled `label`; the first such
// row from `after` on, when a label is used twice.
inline Cell Row(const Sheet &sheet, const std::string &label, sal_Int32 after = 0)
{
    for (sal_Int32 r = after; r < 400; ++r)
        if (Text(sheet->getCellByPosition(0, r)) == label)
            return sheet->getCellByPosition(1, r);
    ADD_FAILURE() << "no row labelled " << label;
    return sheet->getCellByPosition(25, 999);
}

inline sal_Int32 RowNumber(const Sheet &sheet, const std::string &label)
{
    for (sal_Int32 r = 0; r < 400; ++r)
        if (Text(sheet->getCellByPosition(0, r)) == label)
            return r;
    ADD_FAILURE() << "no row labelled " << label;
    return -1;
}

// Types `text` into an input as a user would: a number, a text, or
// nothing at all (an empty text).
inline void Type(const Cell &cell, const std::string &text)
{
    cell->setFormula(FromUtf8(text));
}

inline void Recalculate(const Document &document)
{
    uno::Reference<sheet::XCalculatable>(document, uno::UNO_QUERY_THROW)->calculateAll();
}

// The answer rows of a sheet: the formula rows between «Ответ» and the
// inputs' heading.
inline std::vector<Cell> Answers(const Sheet &sheet)
{
    std::vector<Cell> found;
    const sal_Int32 first = RowNumber(sheet, "Ответ") + 1;
    for (sal_Int32 r = first; r < first + 40; ++r) {
        if (Text(sheet->getCellByPosition(0, r)).rfind("Исходные данные", 0) == 0)
            break;
        const Cell value = sheet->getCellByPosition(1, r);
        if (value->getType() == table::CellContentType_FORMULA)
            found.push_back(value);
    }
    return found;
}

class Workbook : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/kvarnel-workbook-XXXXXX";
        folder = new fs::path(::mkdtemp(pattern));
        if (const char *shared = std::getenv("KVARNEL_WORKBOOK_OFFICE_PIPE")) {
            connection = kvarnel::office::TryConnect(shared).release();
            if (connection == nullptr)
                throw std::runtime_error(std::string("no office accepts on the pipe ") + shared);
            return;
        }
        kvarnel::office::StartOptions options;
        options.officeProgram = "/usr/lib/libreoffice/program/soffice";
        options.profileUrl = "file://" + (*folder / "profile").string();
        options.pipeName = "kvarnel-workbook-" + std::to_string(::getpid());
        options.watcherProgram = KVARNEL_WATCHER;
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

    // Opens a copy of `path`, hidden (or in a window of the headless office,
    // where a view is needed), and computes every formula.
    Document open(const fs::path &path = kSource, bool hidden = true)
    {
        const fs::path copy
            = *folder / ("copy-" + std::to_string(opened.size()) + path.extension().string());
        fs::copy_file(path, copy, fs::copy_options::overwrite_existing);
        OUString url;
        osl::FileBase::getFileURLFromSystemPath(FromUtf8(copy.string()), url);
        uno::Sequence<beans::PropertyValue> arguments(1);
        arguments.getArray()[0].Name = "Hidden";
        arguments.getArray()[0].Value <<= hidden;
        const uno::Reference<lang::XComponent> component
            = frame::Desktop::create(connection->context())
                  ->loadComponentFromURL(url, "_blank", 0, arguments);
        Document document(component, uno::UNO_QUERY_THROW);
        opened.push_back(document);
        Recalculate(document);
        return document;
    }

    static inline fs::path *folder = nullptr;
    static inline kvarnel::office::Connection *connection = nullptr;
    std::vector<Document> opened;
};

} // namespace workbook
