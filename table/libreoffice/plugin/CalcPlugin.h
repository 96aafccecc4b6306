// SPDX-License-Identifier: GPL-3.0-or-later
/* The boundary between the program and its LibreOffice Calc plug-in, so that
 * the program links no UNO library and runs where LibreOffice is absent.
 * Plain C, so that both sides read the same declarations and nothing is
 * retyped.
 *
 * The plug-in exports one symbol, kvarnel_calc_plugin, which returns its table
 * of functions. The program takes the table only when its `version` is
 * KVARNEL_CALC_PLUGIN_VERSION and its `size` at least the size of the table
 * it was built with:
 *
 *     const KvarnelCalcPlugin *plugin = entry();
 *     if (plugin->version != KVARNEL_CALC_PLUGIN_VERSION
 *         || plugin->size < sizeof(KvarnelCalcPlugin))
 *         refuse it;
 *
 * Text is UTF-8, but for the workbook's path. Each function that can fail returns 0 (or a non-null
 * pointer) on success and otherwise hands a description of the failure, whole, to `failure` (which
 * may be null):
 *
 *     static void Keep(void *receiver, const char *text, size_t length) { ... }
 *     const KvarnelCalcFailure failure = { &Keep, &where };
 *     if (plugin->open(calc, path, &failure) != 0)
 *         show what Keep was given; */

#ifndef KVARNEL_CALC_PLUGIN_H
#define KVARNEL_CALC_PLUGIN_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Raised whenever a function, an argument or the options change. */
#define KVARNEL_CALC_PLUGIN_VERSION 4

/* The name of the one exported symbol, a KvarnelCalcPluginEntry. */
#define KVARNEL_CALC_PLUGIN_ENTRY "kvarnel_calc_plugin"

/* One press of the table button: the connection to the office and the
 * workbook it shows. */
typedef struct KvarnelCalc KvarnelCalc;

/* Where to find the office and how to start it. Null members mean: find the
 * office where LibreOffice's own bootstrap would, use the user's profile and
 * the user's pipe, and the watcher installed beside the plug-in. */
typedef struct KvarnelCalcOptions {
    const char *officeProgram; /* the soffice program to start */
    const char *profileUrl; /* a file: URL for the office's user profile */
    const char *pipeName; /* the pipe the office accepts connections on */
    const char *watcherProgram; /* the kvarnel-watch program */
    int connectSeconds; /* how long the start may take, watcher and office */
    int headless; /* non-zero: run the office without a display */
    int answerSeconds; /* how long each later step may take: open, show, release */
} KvarnelCalcOptions;

/* Receives a failure's description: `length` bytes of UTF-8 at `text`,
 * valid during the call. It must not fail. */
typedef void KvarnelCalcFailureFunction(void *receiver, const char *text, size_t length);
typedef struct KvarnelCalcFailure {
    KvarnelCalcFailureFunction *report;
    void *receiver;
} KvarnelCalcFailure;

/* Connects to the office listening on the pipe, or starts one; null when it
 * cannot be started. Every function returns by its deadline (the options'
 * seconds), whatever the office and the watcher do: a call that the office
 * does not answer in time fails, its connection closed. */
typedef KvarnelCalc *KvarnelCalcStartFunction(
    const KvarnelCalcOptions *options, const KvarnelCalcFailure *failure);
/* Opens the workbook at `path` hidden, or takes the document already open
 * from that file. The look for an open one and the load are one step for
 * all presses of the user's office, from any program: a lock, taken by
 * start and held until the press has shown the workbook or ends, keeps a
 * second press from starting a second office or loading a second copy
 * meanwhile. `path` is the file's absolute path as the file system has
 * its bytes, whatever their encoding, not UTF-8 text. */
typedef int KvarnelCalcOpenFunction(
    KvarnelCalc *calc, const char *path, const KvarnelCalcFailure *failure);
/* Shows the workbook's window in front, with the focus. */
typedef int KvarnelCalcShowFunction(KvarnelCalc *calc, const KvarnelCalcFailure *failure);
/* Ends the press: a workbook that was opened and never shown is closed, and
 * an office that this press started and that holds no document the user can
 * see ends. A document the user can see is never closed. */
typedef void KvarnelCalcReleaseFunction(KvarnelCalc *calc);

typedef struct KvarnelCalcPlugin {
    size_t size; /* sizeof(KvarnelCalcPlugin) as the plug-in was built */
    int version; /* KVARNEL_CALC_PLUGIN_VERSION as the plug-in was built */
    KvarnelCalcStartFunction *start;
    KvarnelCalcOpenFunction *open;
    KvarnelCalcShowFunction *show;
    KvarnelCalcReleaseFunction *release;
} KvarnelCalcPlugin;

typedef const KvarnelCalcPlugin *KvarnelCalcPluginEntry(void);

#if defined(__GNUC__)
__attribute__((visibility("default")))
#endif
const KvarnelCalcPlugin *
kvarnel_calc_plugin(void);

#ifdef __cplusplus
}
#endif

#endif
