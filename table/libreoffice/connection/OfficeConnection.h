// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Starting LibreOffice and connecting to it through UNO: what the Calc
// plug-in and the workbook's tests share.

#include "table/libreoffice/connection/CannotStart.h"
#include "table/libreoffice/connection/StartOptions.h"

#include <com/sun/star/connection/XConnection.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <rtl/ustring.hxx>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kvarnel::office {

class OfficeProcess;

// The time by which one step of a press must be over. Once it has passed,
// the connections it watches are closed: a call waiting on an office that
// no longer answers then fails at once (the bridge ends its calls when its
// connection goes) instead of waiting for good.
//
//   Deadline deadline(std::chrono::seconds(60));
//   deadline.watch(connection->link());
//   ... calls into the office ...
//   if (deadline.passed()) say that the office did not answer within 60 s
class Deadline {
public:
    explicit Deadline(std::chrono::seconds within);
    ~Deadline();
    Deadline(const Deadline &) = delete;
    Deadline &operator=(const Deadline &) = delete;

    std::chrono::steady_clock::time_point at() const { return at_; }
    std::chrono::seconds within() const { return within_; }
    // Whether it has passed and the connections have been closed.
    bool passed() const;
    // Closes `link` when the deadline passes (at once if it has).
    void watch(const css::uno::Reference<css::connection::XConnection> &link);
    // "LibreOffice не ответил за 60 с: <what>"
    std::string notAnswered(const std::string &what) const;

private:
    void closeAll();

    const std::chrono::seconds within_;
    const std::chrono::steady_clock::time_point at_;
    mutable std::mutex mutex_;
    std::condition_variable over_;
    bool ended_ = false;
    bool passed_ = false;
    std::vector<css::uno::Reference<css::connection::XConnection>> links_;
    std::thread watchdog_;
};

// A connection to a running office: the office's component context, reached
// through a bridge of our own. Ending the connection disposes the bridge,
// which ends the bridge's reader and writer threads and the threads that
// served the office's calls before it returns, so none of them outlives it.
// References taken through the context are to be dropped before that.
// A connection that started its office holds its watcher until it ends,
// which tells the watcher that the press is over.
class Connection {
public:
    Connection(css::uno::Reference<css::connection::XConnection> link,
        css::uno::Reference<css::lang::XComponent> bridge,
        css::uno::Reference<css::uno::XComponentContext> context);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    const css::uno::Reference<css::uno::XComponentContext> &context() const { return context_; }
    // The pipe's connection under the bridge, for a Deadline to close.
    const css::uno::Reference<css::connection::XConnection> &link() const { return link_; }

    // The office that this connection started, or null.
    OfficeProcess *startedOffice() const { return startedOffice_.get(); }
    void holdStartedOffice(std::unique_ptr<OfficeProcess> office);

private:
    css::uno::Reference<css::connection::XConnection> link_;
    css::uno::Reference<css::lang::XComponent> bridge_;
    css::uno::Reference<css::uno::XComponentContext> context_;
    std::unique_ptr<OfficeProcess> startedOffice_;
};

// Connects to an office already listening on the pipe, or starts one
// through its watcher (its output sent to /dev/null, detached from our
// terminal, never left a zombie of ours) and connects as soon as it accepts,
// within `deadline` (options.connectSeconds from the press). An office that
// cannot be found, exits with a failure, never accepts or never answers,
// and a watcher that never reports, throw CannotStart, whose text says which.
std::unique_ptr<Connection> Connect(const StartOptions &options, Deadline &deadline);
std::unique_ptr<Connection> Connect(const StartOptions &options);

// A bridge to the office listening on `pipe`, or null when none listens
// (or, with a deadline, when the deadline passes before it answers).
std::unique_ptr<Connection> TryConnect(const std::string &pipe, Deadline *deadline = nullptr);

// The pipe of `options`: its own, or the user's.
std::string PipeName(const StartOptions &options);

std::string ToUtf8(const rtl::OUString &text);
rtl::OUString FromUtf8(const std::string &text);

// A LibreOffice message without the source location it appends (" at
// ./sfx2/source/doc/sfxbasemodel.cxx:123"), trailing blanks and full stops.
std::string Readable(std::string message);

} // namespace kvarnel::office
