// SPDX-License-Identifier: GPL-3.0-or-later
// The LibreOffice Calc plug-in: connects to the office, opens the workbook
// hidden (or finds it open already) and then shows its window in front.

#include "table/libreoffice/plugin/CalcPlugin.h"
#include "table/libreoffice/connection/OfficeConnection.h"
#include "table/libreoffice/connection/OfficeDocuments.h"
#include "table/libreoffice/plugin/CalcOptions.h"

#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/awt/XTopWindow2.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/TerminationVetoException.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XTerminateListener.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <cppuhelper/implbase1.hxx>
#include <osl/file.hxx>
#include <rtl/ref.hxx>

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <sys/stat.h>

using namespace css;
using rtl::OUString;

namespace kvarnel {
namespace {

// Keeps the office running while a press is in the middle of its work: a
// watcher that finds no document shown (ours is still hidden) or the user
// quitting is refused until the press is over.
class PressInProgress : public cppu::WeakImplHelper1<frame::XTerminateListener> {
public:
    void SAL_CALL queryTermination(const lang::EventObject &) override
    {
        refused_ = true;
        throw frame::TerminationVetoException();
    }
    void SAL_CALL notifyTermination(const lang::EventObject &) override { }
    void SAL_CALL disposing(const lang::EventObject &) override { }

    bool refused() const { return refused_; }

private:
    std::atomic<bool> refused_ = false;
};

} // namespace
} // namespace kvarnel

// The plug-in's side of the C header's opaque type, which is global there.
struct KvarnelCalc {
    std::unique_ptr<kvarnel::office::Connection> connection;
    uno::Reference<frame::XDesktop2> desktop;
    rtl::Reference<kvarnel::PressInProgress> press;
    uno::Reference<frame::XModel> document;
    bool loadedHidden = false; // by this press, and not yet shown
};

namespace kvarnel {
namespace {

int Fail(std::string_view message, const KvarnelCalcFailure *failure) noexcept
{
    if (failure && failure->report)
        failure->report(failure->receiver, message.data(), message.size());
    return 1;
}

// Every failure as a text; nothing may leave a C function of the plug-in.
// Called only inside a catch block.
int FailWithCurrentException(std::string_view context, const KvarnelCalcFailure *failure) noexcept
{
    try {
        try {
            throw;
        } catch (const uno::Exception &exception) {
            return Fail(std::string(context) + office::Readable(office::ToUtf8(exception.Message)),
                failure);
        } catch (const cppu::BootstrapException &exception) {
            return Fail(std::string(context)
                    + "не удалось подготовить среду UNO: " + office::ToUtf8(exception.getMessage()),
                failure);
        } catch (const std::bad_alloc &) {
            return Fail("не хватает памяти", failure);
        } catch (const std::exception &exception) {
            return Fail(std::string(context) + exception.what(), failure);
        } catch (...) {
            return Fail(std::string(context) + "неизвестная ошибка", failure);
        }
    } catch (...) {
        // Building the text itself failed (memory): the short form.
        return Fail("неизвестная ошибка", failure);
    }
}

bool Exists(const std::string &path)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0;
}

KvarnelCalc *Start(const KvarnelCalcOptions *options, const KvarnelCalcFailure *failure)
{
    try {
        auto calc = std::make_unique<KvarnelCalc>();
        calc->connection = office::Connect(office::FromCalcOptions(options));
        calc->desktop = frame::Desktop::create(calc->connection->context());
        calc->press = new PressInProgress;
        calc->desktop->addTerminateListener(calc->press.get());
        return calc.release();
    } catch (...) {
        FailWithCurrentException("", failure);
        return nullptr;
    }
}

int Open(KvarnelCalc *calc, const char *path, const KvarnelCalcFailure *failure)
{
    try {
        const std::string workbook = path;
        const std::string named = "«" + workbook + "»";
        OUString url;
        if (osl::FileBase::getFileURLFromSystemPath(office::FromUtf8(workbook), url)
            != osl::FileBase::E_None)
            return Fail("Недопустимое имя таблицы " + named, failure);
        try {
            // One copy: a workbook open already is the one shown, so that no
            // second copy of the file can be edited and saved over the first.
            calc->document = office::FindDocument(calc->desktop, url);
            if (calc->document.is())
                return 0;
            uno::Sequence<beans::PropertyValue> arguments(1);
            arguments.getArray()[0].Name = "Hidden";
            arguments.getArray()[0].Value <<= true;
            calc->document.set(
                calc->desktop->loadComponentFromURL(url, "_blank", 0, arguments), uno::UNO_QUERY);
            calc->loadedHidden = calc->document.is();
            if (calc->document.is())
                return 0;
        } catch (...) {
            if (!Exists(workbook))
                return Fail("Таблица " + named + " не найдена", failure);
            return FailWithCurrentException("Не удалось открыть таблицу " + named + ": ", failure);
        }
        if (!Exists(workbook))
            return Fail("Таблица " + named + " не найдена", failure);
        return Fail("Не удалось открыть таблицу " + named, failure);
    } catch (...) {
        return FailWithCurrentException("", failure);
    }
}

int Show(KvarnelCalc *calc, const KvarnelCalcFailure *failure)
{
    try {
        const uno::Reference<frame::XFrame> frame
            = calc->document->getCurrentController()->getFrame();
        const uno::Reference<awt::XWindow> window = frame->getContainerWindow();
        window->setVisible(true);
        calc->loadedHidden = false;
        const uno::Reference<awt::XTopWindow2> restorable(window, uno::UNO_QUERY);
        if (restorable.is() && restorable->getIsMinimized())
            restorable->setIsMinimized(false);
        const uno::Reference<awt::XTopWindow> top(window, uno::UNO_QUERY);
        if (top.is())
            top->toFront();
        frame->activate();
        window->setFocus();
        return 0;
    } catch (...) {
        return FailWithCurrentException("", failure);
    }
}

void Release(KvarnelCalc *calc)
{
    if (!calc)
        return;
    try {
        // A workbook that the user never saw holds nothing of theirs.
        if (calc->loadedHidden) {
            const uno::Reference<util::XCloseable> closeable(calc->document, uno::UNO_QUERY);
            if (closeable.is())
                closeable->close(true);
        }
        calc->document.clear();
        if (calc->press.is()) {
            calc->desktop->removeTerminateListener(calc->press.get());
            // A termination refused while we worked is carried out now,
            // unless there is a document to show for it.
            if (calc->press->refused() && !office::ShowsADocument(calc->desktop))
                calc->desktop->terminate();
        }
    } catch (...) {
        // A connection that broke while releasing leaves nothing to release.
    }
    try {
        // The document's references go first, while the bridge still carries
        // their release; then the connection ends with its threads.
        calc->desktop.clear();
        calc->press.clear();
        calc->connection.reset();
    } catch (...) {
    }
    delete calc;
}

constexpr KvarnelCalcPlugin kPlugin = {
    sizeof(KvarnelCalcPlugin),
    KVARNEL_CALC_PLUGIN_VERSION,
    &Start,
    &Open,
    &Show,
    &Release,
};

} // namespace
} // namespace kvarnel

extern "C" const KvarnelCalcPlugin *kvarnel_calc_plugin(void)
{
    return &kvarnel::kPlugin;
}
