// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Starting LibreOffice and connecting to it through UNO: what the Calc
// plug-in and the workbook's tests share.

#include "table/libreoffice/connection/CannotStart.h"
#include "table/libreoffice/connection/StartOptions.h"

#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <rtl/ustring.hxx>

#include <memory>
#include <string>

namespace kvarnel::office {

class OfficeProcess;

// A connection to a running office: the office's component context, reached
// through a bridge of our own. Ending the connection disposes the bridge,
// which ends the bridge's reader and writer threads and the threads that
// served the office's calls before it returns, so none of them outlives it.
// References taken through the context are to be dropped before that.
// A connection that started its office holds its watcher until it ends,
// which tells the watcher that the press is over.
class Connection {
public:
    Connection(css::uno::Reference<css::lang::XComponent> bridge,
        css::uno::Reference<css::uno::XComponentContext> context);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    const css::uno::Reference<css::uno::XComponentContext> &context() const { return context_; }

    // Holds the office that this connection started until it ends.
    void holdStartedOffice(std::unique_ptr<OfficeProcess> office);

private:
    css::uno::Reference<css::lang::XComponent> bridge_;
    css::uno::Reference<css::uno::XComponentContext> context_;
    std::unique_ptr<OfficeProcess> startedOffice_;
};

// Connects to an office already listening on the pipe, or starts one
// through its watcher (its output sent to /dev/null, detached from our
// terminal, never left a zombie of ours) and connects as soon as it accepts,
// up to the deadline. An office that cannot be found, exits with a failure or
// never accepts throws CannotStart, whose text says which.
std::unique_ptr<Connection> Connect(const StartOptions &options);

// A bridge to the office listening on `pipe`, or null when none listens.
std::unique_ptr<Connection> TryConnect(const std::string &pipe);

// The pipe of `options`: its own, or the user's.
std::string PipeName(const StartOptions &options);

std::string ToUtf8(const rtl::OUString &text);
rtl::OUString FromUtf8(const std::string &text);

// A LibreOffice message without the source location it appends (" at
// ./sfx2/source/doc/sfxbasemodel.cxx:123"), trailing blanks and full stops.
std::string Readable(std::string message);

} // namespace kvarnel::office
