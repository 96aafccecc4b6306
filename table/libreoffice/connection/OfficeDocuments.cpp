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

#include "table/libreoffice/connection/OfficeConnection.h"

#include <algorithm>
#include <cctype>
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

OUString FileUrlFromBytes(const std::string &path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (std::size_t at = 0; at < path.size(); ++at) {
        const auto byte = static_cast<unsigned char>(path[at]);
        if (byte == '/') {
            if (url.back() != '/' || url.size() == 7)
                url += '/';
        } else if (std::isalnum(byte) && byte < 0x80) {
            url += static_cast<char>(byte);
        } else if (byte == '-' || byte == '.' || byte == '_' || byte == '~') {
            url += static_cast<char>(byte);
        } else {
            url += '%';
            url += kHex[byte >> 4];
            url += kHex[byte & 15];
        }
    }
    return OUString::createFromAscii(url.c_str());
}

std::optional<std::string> BytesFromFileUrl(const OUString &url)
{
    const std::string text = ToUtf8(url);
    std::string rest;
    if (text.compare(0, 8, "file:///") == 0)
        rest = text.substr(7);
    else if (text.compare(0, 17, "file://localhost/") == 0)
        rest = text.substr(16);
    else
        return std::nullopt;
    const auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    std::string bytes;
    for (std::size_t at = 0; at < rest.size(); ++at) {
        char byte = rest[at];
        if (byte == '%' && at + 2 < rest.size() && hex(rest[at + 1]) >= 0
            && hex(rest[at + 2]) >= 0) {
            byte = static_cast<char>(hex(rest[at + 1]) * 16 + hex(rest[at + 2]));
            at += 2;
        } else if (byte == '?' || byte == '#') {
            break;
        }
        if (byte == '/' && !bytes.empty() && bytes.back() == '/')
            continue;
        bytes += byte;
    }
    return bytes;
}

std::string ShownPath(const std::string &path)
{
    return ToUtf8(rtl::OStringToOUString(
        rtl::OString(path.data(), static_cast<sal_Int32>(path.size())), RTL_TEXTENCODING_UTF8));
}

uno::Reference<frame::XModel> FindDocument(
    const uno::Reference<frame::XDesktop2> &desktop, const OUString &url)
{
    const std::optional<std::string> wanted = BytesFromFileUrl(url);
    uno::Reference<frame::XModel> found;
    ForEachDocument(desktop, [&](const uno::Reference<frame::XModel> &document) {
        if (!wanted || BytesFromFileUrl(document->getURL()) != wanted)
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
