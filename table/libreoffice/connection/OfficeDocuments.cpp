// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/libreoffice/connection/OfficeDocuments.h"

#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/container/NoSuchElementException.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/uno/RuntimeException.hpp>

#include <algorithm>
#include <functional>

using namespace css;
using rtl::OUString;

namespace kvarnel::office {

namespace {

// Calls `visit` for each document of the desktop until it returns true.
// A document that goes while it is looked at is passed over.
void ForEachDocument(const uno::Reference<frame::XDesktop2> &desktop,
    const std::function<bool(const uno::Reference<frame::XModel> &)> &visit)
{
    const uno::Reference<container::XEnumeration> components
        = desktop->getComponents()->createEnumeration();
    while (components->hasMoreElements()) {
        try {
            const uno::Reference<frame::XModel> document(components->nextElement(), uno::UNO_QUERY);
            if (document.is() && visit(document))
                return;
        } catch (const lang::DisposedException &) {
        } catch (const container::NoSuchElementException &) {
            return; // closed between the question and the answer
        }
    }
}

} // namespace

bool IsShown(const uno::Reference<frame::XModel> &document)
{
    try {
        const uno::Reference<frame::XController> controller = document->getCurrentController();
        if (!controller.is() || !controller->getFrame().is())
            return false;
        const uno::Reference<awt::XWindow2> window(
            controller->getFrame()->getContainerWindow(), uno::UNO_QUERY);
        return window.is() && window->isVisible();
    } catch (const lang::DisposedException &) {
        return false;
    }
}

uno::Reference<frame::XModel> FindDocument(
    const uno::Reference<frame::XDesktop2> &desktop, const OUString &url)
{
    uno::Reference<frame::XModel> found;
    ForEachDocument(desktop, [&](const uno::Reference<frame::XModel> &document) {
        if (document->getURL() != url)
            return false;
        found = document;
        return true;
    });
    return found;
}

bool ShowsADocument(const uno::Reference<frame::XDesktop2> &desktop,
    const std::vector<uno::Reference<uno::XInterface>> &closing)
{
    bool shown = false;
    ForEachDocument(desktop, [&](const uno::Reference<frame::XModel> &document) {
        const bool isClosing = std::any_of(closing.begin(), closing.end(),
            [&](const uno::Reference<uno::XInterface> &gone) { return gone == document; });
        shown = !isClosing && IsShown(document);
        return shown;
    });
    return shown;
}

} // namespace kvarnel::office
