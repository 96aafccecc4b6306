// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What an office shows: the documents of its desktop, found by the file they
// were loaded from, and whether any is in a window the user can see.

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <rtl/ustring.hxx>

#include <vector>

namespace kvarnel::office {

// The document of `desktop` loaded from `url` (a file: URL), or null.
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
