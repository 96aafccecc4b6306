// The LibreOffice Calc plug-in: connects to the office, opens the workbook
// hidden and then shows its window.

#include "table/libreoffice/CalcBackend.h"
#include "table/libreoffice/OfficeConnection.h"

#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <osl/file.hxx>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <sys/stat.h>

using namespace css;
using rtl::OUString;
using namespace kvarnel;

struct KvarnelCalc {
    std::unique_ptr<office::Connection> connection;
    uno::Reference<lang::XComponent> document;
};

namespace {

int Fail(std::string_view message, char *error, std::size_t errorSize) noexcept
{
    if (error && errorSize > 0) {
        const std::size_t length = std::min(message.size(), errorSize - 1);
        std::memcpy(error, message.data(), length);
        error[length] = '\0';
    }
    return 1;
}

// Every failure as a text; nothing may leave a C function of the plug-in.
// Called only inside a catch block.
int FailWithCurrentException(std::string_view context, char *error, std::size_t errorSize) noexcept
{
    try {
        try {
            throw;
        } catch (const uno::Exception &failure) {
            return Fail(std::string(context) + office::Readable(office::ToUtf8(failure.Message)),
                error, errorSize);
        } catch (const cppu::BootstrapException &failure) {
            return Fail(std::string(context) + "the UNO runtime could not be set up: "
                    + office::ToUtf8(failure.getMessage()),
                error, errorSize);
        } catch (const std::bad_alloc &) {
            return Fail("out of memory", error, errorSize);
        } catch (const std::exception &failure) {
            return Fail(std::string(context) + failure.what(), error, errorSize);
        } catch (...) {
            return Fail(std::string(context) + "an unknown failure", error, errorSize);
        }
    } catch (...) {
        // Building the text itself failed (memory): the short form.
        return Fail("an unknown failure", error, errorSize);
    }
}

} // namespace

extern "C" {

KvarnelCalc *kvarnel_calc_start(
    const KvarnelCalcOptions *options, char *error, std::size_t errorSize)
{
    try {
        auto calc = std::make_unique<KvarnelCalc>();
        calc->connection = office::Connect(office::FromCalcOptions(options));
        return calc.release();
    } catch (...) {
        FailWithCurrentException("", error, errorSize);
        return nullptr;
    }
}

int kvarnel_calc_open(KvarnelCalc *calc, const char *path, char *error, std::size_t errorSize)
{
    try {
        const std::string workbook = path;
        // Why the workbook did not open: that it is missing says it all.
        const auto missing = [&] {
            struct stat info { };
            return ::stat(workbook.c_str(), &info) != 0;
        };
        const std::string notOpened = "The workbook '" + workbook + "' could not be opened";
        try {
            OUString url;
            if (osl::FileBase::getFileURLFromSystemPath(office::FromUtf8(workbook), url)
                != osl::FileBase::E_None)
                return Fail("'" + workbook + "' is not a valid file name", error, errorSize);
            const uno::Reference<frame::XDesktop2> desktop
                = frame::Desktop::create(calc->connection->context());
            uno::Sequence<beans::PropertyValue> arguments(1);
            arguments.getArray()[0].Name = "Hidden";
            arguments.getArray()[0].Value <<= true;
            calc->document = desktop->loadComponentFromURL(url, "_blank", 0, arguments);
            if (calc->document.is())
                return 0;
        } catch (...) {
            if (missing())
                return Fail("The workbook '" + workbook + "' was not found", error, errorSize);
            return FailWithCurrentException(notOpened + ": ", error, errorSize);
        }
        if (missing())
            return Fail("The workbook '" + workbook + "' was not found", error, errorSize);
        return Fail(notOpened, error, errorSize);
    } catch (...) {
        return FailWithCurrentException("", error, errorSize);
    }
}

int kvarnel_calc_show(KvarnelCalc *calc, char *error, std::size_t errorSize)
{
    try {
        const uno::Reference<frame::XModel> model(calc->document, uno::UNO_QUERY_THROW);
        const uno::Reference<frame::XFrame> frame = model->getCurrentController()->getFrame();
        const uno::Reference<awt::XWindow> window = frame->getContainerWindow();
        window->setVisible(true);
        const uno::Reference<awt::XTopWindow> top(window, uno::UNO_QUERY);
        if (top.is())
            top->toFront();
        return 0;
    } catch (...) {
        return FailWithCurrentException("", error, errorSize);
    }
}

void kvarnel_calc_release(KvarnelCalc *calc)
{
    if (!calc)
        return;
    try {
        // The document's reference goes first, while the bridge still
        // carries its release; then the connection ends with its threads.
        calc->document.clear();
        calc->connection.reset();
    } catch (...) {
        // A connection that broke while releasing leaves nothing to release.
    }
    delete calc;
}
}
