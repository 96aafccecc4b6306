// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Sees the creation requests that this program makes: while it lives, the
// program's calls of CoCreateInstance go through a watcher that records
// each one (its class, outer object, class context and interface) and then
// makes it unchanged.

#include "StandInControl.h"

class CreationWatch {
public:
    // `record` receives each request's description.
    explicit CreationWatch(StandInRecordFunction record);
    ~CreationWatch();
    CreationWatch(const CreationWatch &) = delete;
    CreationWatch &operator=(const CreationWatch &) = delete;
};
