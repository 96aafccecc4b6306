// SPDX-License-Identifier: GPL-3.0-or-later
// office_remote PIPE COMMAND [PATH]: does to the office listening on PIPE what
// a user does, or tells what it holds, for the tests of the table button.
// A program of its own, so that the tests' process holds only the plug-in's
// connection.
//
//   count PATH        the number of documents loaded from the file PATH
//   shown             1 when a document is in a window the user can see
//   active PATH       1 when the document's window is the active one
//   close PATH        closes the document as the API does
//   closewindow PATH  closes its window, as its close box and Alt+F4 do
//   closedoc PATH     closes it as File ▸ Close does
//   new               opens a new spreadsheet in a window of its own
//   quit              asks the office to end, as File ▸ Exit does: 1 when it agrees

#include "table/libreoffice/connection/OfficeConnection.h"
#include "table/libreoffice/connection/OfficeDocuments.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include <cstdio>
#include <string>

using namespace css;
using namespace kvarnel::office;

namespace {

int CountDocuments(const uno::Reference<frame::XDesktop2> &desktop, const rtl::OUString &url)
{
    int count = 0;
    const uno::Reference<container::XEnumeration> components
        = desktop->getComponents()->createEnumeration();
    while (components->hasMoreElements()) {
        const uno::Reference<frame::XModel> document(components->nextElement(), uno::UNO_QUERY);
        if (document.is() && document->getURL() == url)
            ++count;
    }
    return count;
}

void Dispatch(const uno::Reference<uno::XComponentContext> &context,
    const uno::Reference<frame::XModel> &document, const char *command)
{
    const uno::Reference<frame::XDispatchProvider> frame(
        document->getCurrentController()->getFrame(), uno::UNO_QUERY_THROW);
    frame::DispatchHelper::create(context)->executeDispatch(frame,
        rtl::OUString::createFromAscii(command), "", 0, uno::Sequence<beans::PropertyValue>());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    const std::string command = argv[2];
    // The path's bytes as they are, as the plug-in makes its URL.
    const rtl::OUString url = argc > 3 ? FileUrlFromBytes(argv[3]) : rtl::OUString();
    try {
        const std::unique_ptr<Connection> connection = TryConnect(argv[1]);
        if (!connection) {
            std::fprintf(stderr, "no office listens on %s\n", argv[1]);
            return 1;
        }
        const uno::Reference<uno::XComponentContext> context = connection->context();
        const uno::Reference<frame::XDesktop2> desktop = frame::Desktop::create(context);
        if (command == "count") {
            std::printf("%d\n", CountDocuments(desktop, url));
        } else if (command == "shown") {
            std::printf("%d\n", ShowsADocument(desktop) ? 1 : 0);
        } else if (command == "quit") {
            std::printf("%d\n", desktop->terminate() ? 1 : 0);
        } else if (command == "new") {
            desktop->loadComponentFromURL(
                "private:factory/scalc", "_blank", 0, uno::Sequence<beans::PropertyValue>());
        } else {
            const uno::Reference<frame::XModel> document = FindDocument(desktop, url);
            if (!document.is()) {
                std::fprintf(stderr, "no document from %s\n", argv[3]);
                return 1;
            }
            if (command == "active")
                std::printf("%d\n", document->getCurrentController()->getFrame()->isActive());
            else if (command == "close")
                uno::Reference<util::XCloseable>(document, uno::UNO_QUERY_THROW)->close(true);
            else if (command == "closewindow")
                Dispatch(context, document, ".uno:CloseWin");
            else if (command == "closedoc")
                Dispatch(context, document, ".uno:CloseDoc");
            else
                return 2;
        }
    } catch (const lang::DisposedException &failure) {
        // Closing its last document may end the office before the call returns.
        if (command.rfind("close", 0) == 0 || command == "quit")
            return 0;
        std::fprintf(stderr, "%s\n", ToUtf8(failure.Message).c_str());
        return 1;
    } catch (const uno::Exception &failure) {
        std::fprintf(stderr, "%s\n", ToUtf8(failure.Message).c_str());
        return 1;
    }
    return 0;
}
