// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What an office shows: the documents of its desktop, found by the file they
// were loaded from, and whether any is in a window the user can see.

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <rtl/ustring.hxx>

#include <optional>
#include <string>
#include <vector>

namespace kvarnel::office {

// The file: URL of the file whose absolute path is `path`, its bytes as the
// file system has them (in whatever encoding, UTF-8 or not): every byte but
// the letters, digits, "-._~" and "/" is percent-encoded, so that no byte is
// lost or changed on the way; slashes in a row name one folder and are
// written once.
//
//   "/home/u/Кв/tv_z.xls"   -> "file:///home/u/%D0%9A%D0%B2/tv_z.xls"
//   "/tmp/bad\xff name"     -> "file:///tmp/bad%FF%20name"
//   "//tv_z.xls"            -> "file:///tv_z.xls"
rtl::OUString FileUrlFromBytes(const std::string &path);

// The bytes of the path that a file: URL names, each escape decoded as the
// byte it stands for (letters beyond ASCII as their UTF-8), and slashes in a
// row taken once; nothing for a URL of another scheme or host.
std::optional<std::string> BytesFromFileUrl(const rtl::OUString &url);

// A path's bytes as text for a person: what is not UTF-8 shows as U+FFFD.
std::string ShownPath(const std::string &path);

// The document of `desktop` loaded from `url` (a file: URL), or null. URLs
// are compared by the bytes of the paths they name, so that one spelling of
// an escape or another is the same file, and two files whose names differ
// in one byte are never taken for each other.
css::uno::Reference<css::frame::XModel> FindDocument(
    const css::uno::Reference<css::frame::XDesktop2> &desktop, const rtl::OUString &url);

// Whether `desktop` holds a document in a window that is shown (a minimised
// one counts: the user can bring it back), leaving out `closing`, documents
// that are being closed. A document loaded hidden does not count.
bool ShowsADocument(const css::uno::Reference<css::frame::XDesktop2> &desktop,
    const std::vector<css::uno::Reference<css::uno::XInterface>> &closing = {});

// Whether `document` is in a window that is shown.
bool IsShown(const css::uno::Reference<css::frame::XModel> &document);

} // namespace kvarnel::office
