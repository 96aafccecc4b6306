// SPDX-License-Identifier: GPL-3.0-or-later
/* A plug-in that the program must refuse, written in C as any plug-in may
 * be: built with FOREIGN_VERSION (another version), FOREIGN_SIZE (a table
 * smaller than the program's) or FOREIGN_NO_ENTRY (no entry point at all).
 * Its functions must never be called. */

#include "table/libreoffice/plugin/CalcPlugin.h"

#include <stddef.h>
#include <stdlib.h>

static KvarnelCalc *Start(const KvarnelCalcOptions *options, const KvarnelCalcFailure *failure)
{
    (void)options;
    (void)failure;
    abort();
}

#ifdef FOREIGN_NO_ENTRY
/* The first plug-ins' entry point. */
KvarnelCalc *kvarnel_calc_start(
    const KvarnelCalcOptions *options, const KvarnelCalcFailure *failure);
KvarnelCalc *kvarnel_calc_start(
    const KvarnelCalcOptions *options, const KvarnelCalcFailure *failure)
{
    return Start(options, failure);
}
#else
#ifndef FOREIGN_VERSION
#define FOREIGN_VERSION KVARNEL_CALC_PLUGIN_VERSION
#endif
#ifndef FOREIGN_SIZE
#define FOREIGN_SIZE sizeof(KvarnelCalcPlugin)
#endif

static const KvarnelCalcPlugin plugin = { FOREIGN_SIZE, FOREIGN_VERSION, &Start, NULL, NULL, NULL };

const KvarnelCalcPlugin *kvarnel_calc_plugin(void)
{
    return &plugin;
}
#endif
