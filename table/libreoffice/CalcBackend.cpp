// The LibreOffice Calc plug-in: connects to the office, opens the workbook
// hidden and then shows its window.

#include "CalcBackend.h"
#include "OfficeConnection.h"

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
#include <osl/file.hxx>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>

using namespace css;
using rtl::OUString;
using namespace kvarnel;

struct KvarnelCalc {
    uno::Reference<uno::XComponentContext> remoteContext;
    uno::Reference<lang::XComponent> document;
};

namespace {

int Fail(const std::string &message, char *error, std::size_t errorSize)
{
    if (error && errorSize > 0) {
        const std::size_t length = std::min(message.size(), errorSize - 1);
        std::memcpy(error, message.data(), length);
        error[length] = '\0';
    }
    return 1;
}

} // namespace

extern "C" {

KvarnelCalc *kvarnel_calc_start(
    const KvarnelCalcOptions *options, char *error, std::size_t errorSize)
{
    try {
        office::StartOptions start;
        if (options) {
            start.officeProgram = options->officeProgram ? options->officeProgram : "";
            start.profileUrl = options->profileUrl ? options->profileUrl : "";
            start.pipeName = options->pipeName ? options->pipeName : "";
            start.connectSeconds = options->connectSeconds;
            start.headless = options->headless != 0;
        }
        auto calc = std::make_unique<KvarnelCalc>();
        calc->remoteContext = office::Connect(start);
        return calc.release();
    } catch (const uno::Exception &failure) {
        Fail(office::Readable(office::ToUtf8(failure.Message)), error, errorSize);
        return nullptr;
    } catch (const std::exception &failure) {
        Fail(failure.what(), error, errorSize);
        return nullptr;
    }
}

int kvarnel_calc_open(KvarnelCalc *calc, const char *path, char *error, std::size_t errorSize)
{
    const std::string workbook = path;
    // Why the workbook did not open: that it is missing says it all.
    const auto failed = [&](const std::string &detail) {
        struct stat info { };
        if (::stat(workbook.c_str(), &info) != 0)
            return Fail("The workbook '" + workbook + "' was not found", error, errorSize);
        return Fail(
            "The workbook '" + workbook + "' could not be opened" + detail, error, errorSize);
    };
    try {
        OUString url;
        if (osl::FileBase::getFileURLFromSystemPath(office::FromUtf8(workbook), url)
            != osl::FileBase::E_None)
            return Fail("'" + workbook + "' is not a valid file name", error, errorSize);
        const uno::Reference<frame::XDesktop2> desktop
            = frame::Desktop::create(calc->remoteContext);
        uno::Sequence<beans::PropertyValue> arguments(1);
        arguments.getArray()[0].Name = "Hidden";
        arguments.getArray()[0].Value <<= true;
        calc->document = desktop->loadComponentFromURL(url, "_blank", 0, arguments);
        return calc->document.is() ? 0 : failed("");
    } catch (const uno::Exception &failure) {
        return failed(": " + office::Readable(office::ToUtf8(failure.Message)));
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
    } catch (const uno::Exception &failure) {
        return Fail(office::Readable(office::ToUtf8(failure.Message)), error, errorSize);
    }
}

void kvarnel_calc_release(KvarnelCalc *calc)
{
    if (!calc)
        return;
    try {
        calc->document.clear();
        calc->remoteContext.clear();
    } catch (...) {
        // A connection that broke while releasing leaves nothing to release.
    }
    delete calc;
}
}
