// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the office's watcher (kvarnel-watch) tells the press that started it,
// through the socket it has as descriptor 3, and how it is started:
//
//   kvarnel-watch PIPE OFFICE [ARGUMENT...]
//
// starts OFFICE with the arguments and the watcher's own environment, and
// reports, in this order:
//   kStarted  the office's process id (or -1 when no process could be made);
//   kAccepted once the office, or one it handed the start over to, accepts
//             connections on PIPE;
//   kEnded    the office's wait status, once it has ended.
// Once the press closes its end, the watcher ends an office of its own that
// shows no document, then and whenever a document is closed. An office that
// has not accepted by then, or when the press sends kEndTheOffice, is ended
// at once: its whole process group is sent SIGTERM, and SIGKILL after a
// grace, and the watcher exits once it is gone.

namespace kvarnel::office {

struct WatchReport {
    enum Kind : int { kStarted = 1, kAccepted = 2, kEnded = 3 };
    int kind;
    int value;
};

// What the press may send the watcher, one byte: end the office now.
inline constexpr char kEndTheOffice = 'E';

// The watcher's descriptor for its reports.
inline constexpr int kWatchDescriptor = 3;

// How long an office that took our start over (its starter exited with
// status 0) has to accept, unless KVARNEL_HANDOVER_SECONDS says otherwise.
inline constexpr int kHandOverSeconds = 15;

// The watcher's name, installed beside the plug-in.
inline constexpr char kWatcherName[] = "kvarnel-watch";

} // namespace kvarnel::office
