// SPDX-License-Identifier: GPL-3.0-or-later
// The LibreOffice Calc plug-in: connects to the office, opens the workbook
// hidden (or finds it open already) and then shows its window in front.

#include "table/libreoffice/plugin/CalcPlugin.h"
#include "table/libreoffice/connection/OfficeConnection.h"
#include "table/libreoffice/connection/OfficeDocuments.h"
#include "table/libreoffice/connection/OfficeProcess.h"
#include "table/libreoffice/connection/PressLock.h"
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
#include <rtl/ref.hxx>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <new>
#include <stdexcept>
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
    kvarnel::office::StartOptions options;
    std::unique_ptr<kvarnel::office::Connection> connection;
    // Held from the look for the workbook until it is shown or the press ends.
    std::unique_ptr<kvarnel::office::PressLock> lock;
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

// The deadline of a step after the start, watching the press's connection.
class StepDeadline : public office::Deadline {
public:
    explicit StepDeadline(const KvarnelCalc &calc)
        : Deadline(std::chrono::seconds(calc.options.answerSeconds))
    {
        if (calc.connection)
            watch(calc.connection->link());
    }
};

KvarnelCalc *Start(const KvarnelCalcOptions *options, const KvarnelCalcFailure *failure)
{
    try {
        auto calc = std::make_unique<KvarnelCalc>();
        calc->options = office::FromCalcOptions(options);
        office::Deadline deadline(std::chrono::seconds(calc->options.connectSeconds));
        try {
            // Taken before the look for an office, so that two presses at once
            // start one office, not two, and find the workbook one after the other.
            calc->lock = std::make_unique<office::PressLock>(
                office::PipeName(calc->options), deadline.at());
            calc->connection = office::Connect(calc->options, deadline);
            calc->desktop = frame::Desktop::create(calc->connection->context());
            calc->press = new PressInProgress;
            calc->desktop->addTerminateListener(calc->press.get());
            if (!deadline.passed())
                return calc.release();
            throw office::CannotStart(deadline.notAnswered("офис не отвечает"));
        } catch (...) {
            // An office this press started and that does not answer holds
            // nothing of the user's yet: its watcher ends it.
            if (calc->connection && calc->connection->startedOffice())
                calc->connection->startedOffice()->terminate();
            calc->desktop.clear();
            calc->press.clear();
            calc->connection.reset();
            calc->lock.reset();
            if (deadline.passed()) {
                FailWithCurrentException(deadline.notAnswered(""), failure);
                return nullptr;
            }
            throw;
        }
    } catch (...) {
        FailWithCurrentException("", failure);
        return nullptr;
    }
}

int Open(KvarnelCalc *calc, const char *path, const KvarnelCalcFailure *failure)
{
    try {
        // The path's bytes, as the file system has them, go into the URL
        // unchanged; only the message shows them as text.
        const std::string workbook = path;
        const std::string named = "«" + office::ShownPath(workbook) + "»";
        const OUString url = office::FileUrlFromBytes(workbook);
        StepDeadline deadline(*calc);
        try {
            // One copy: a workbook open already is the one shown, so that no
            // second copy of the file can be edited and saved over the first;
            // the lock keeps other presses from loading it meanwhile.
            if (!calc->lock)
                calc->lock = std::make_unique<office::PressLock>(
                    office::PipeName(calc->options), deadline.at());
            calc->document = office::FindDocument(calc->desktop, url);
            if (calc->document.is() && !deadline.passed())
                return 0;
            uno::Sequence<beans::PropertyValue> arguments(1);
            arguments.getArray()[0].Name = "Hidden";
            arguments.getArray()[0].Value <<= true;
            if (!deadline.passed())
                calc->document.set(calc->desktop->loadComponentFromURL(url, "_blank", 0, arguments),
                    uno::UNO_QUERY);
            calc->loadedHidden = calc->document.is();
            if (calc->document.is() && !deadline.passed())
                return 0;
        } catch (const std::runtime_error &lock) {
            if (deadline.passed())
                return Fail(deadline.notAnswered("таблица " + named + " не открылась"), failure);
            return Fail("Не удалось открыть таблицу " + named + ": " + lock.what(), failure);
        } catch (...) {
            if (deadline.passed())
                return Fail(deadline.notAnswered("таблица " + named + " не открылась"), failure);
            if (!Exists(workbook))
                return Fail("Таблица " + named + " не найдена", failure);
            return FailWithCurrentException("Не удалось открыть таблицу " + named + ": ", failure);
        }
        if (deadline.passed())
            return Fail(deadline.notAnswered("таблица " + named + " не открылась"), failure);
        if (!Exists(workbook))
            return Fail("Таблица " + named + " не найдена", failure);
        return Fail("Не удалось открыть таблицу " + named, failure);
    } catch (...) {
        return FailWithCurrentException("", failure);
    }
}

int Show(KvarnelCalc *calc, const KvarnelCalcFailure *failure)
{
    StepDeadline deadline(*calc);
    try {
        const uno::Reference<frame::XFrame> frame
            = calc->document->getCurrentController()->getFrame();
        const uno::Reference<awt::XWindow> window = frame->getContainerWindow();
        window->setVisible(true);
        calc->loadedHidden = false;
        // Shown: another press now finds it and shows it too.
        calc->lock.reset();
        const uno::Reference<awt::XTopWindow2> restorable(window, uno::UNO_QUERY);
        if (restorable.is() && restorable->getIsMinimized())
            restorable->setIsMinimized(false);
        const uno::Reference<awt::XTopWindow> top(window, uno::UNO_QUERY);
        if (top.is())
            top->toFront();
        frame->activate();
        window->setFocus();
        if (deadline.passed())
            return Fail(deadline.notAnswered("окно таблицы не показано"), failure);
        return 0;
    } catch (...) {
        if (deadline.passed())
            return Fail(deadline.notAnswered("окно таблицы не показано"), failure);
        return FailWithCurrentException("", failure);
    }
}

void Release(KvarnelCalc *calc)
{
    if (!calc)
        return;
    try {
        StepDeadline deadline(*calc);
        try {
            // A workbook that the user never saw holds nothing of theirs.
            if (calc->loadedHidden) {
                const uno::Reference<util::XCloseable> closeable(calc->document, uno::UNO_QUERY);
                if (closeable.is())
                    closeable->close(true);
            }
            calc->document.clear();
            calc->lock.reset();
            if (calc->press.is()) {
                calc->desktop->removeTerminateListener(calc->press.get());
                // A termination refused while we worked is carried out now,
                // unless there is a document to show for it.
                if (calc->press->refused() && !office::ShowsADocument(calc->desktop))
                    calc->desktop->terminate();
            }
        } catch (...) {
            // A connection that broke while releasing, or that the deadline
            // closed, leaves nothing to release.
        }
        // The document's references go first, while the bridge still carries
        // their release; then the connection ends with its threads.
        calc->document.clear();
        calc->desktop.clear();
        calc->press.clear();
        calc->connection.reset();
    } catch (...) {
    }
    calc->lock.reset();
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
