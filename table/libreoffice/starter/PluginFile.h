// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kvarnel {

// The SHA-256 of the plug-in as it was built, 64 lower-case hexadecimal
// digits; empty in a build without the plug-in.
extern const char kCalcPluginDigest[];

// The plug-in's file, opened once and checked through that one descriptor,
// which is then what is loaded ("/proc/self/fd/N"): a file put in its place
// between the check and the load is never the one loaded.
//
// It is opened without following a symbolic link and without blocking (a
// FIFO put there would hold the window in open()), and it must be a regular
// file whose SHA-256 is `digest` and that is a shared object for this
// program's processor whose program headers, and the parts of the file they
// map, lie within the file. The dynamic loader maps those parts as they are;
// a damaged file crashes the program at the first touch instead of failing
// the load.
//
//   PluginFile file("lib/kvarnel/libkvarnel_calc.so", kCalcPluginDigest);
//   file.refusal()       -> ""   (or "модуль … повреждён: …")
//   file.loadablePath()  -> "/proc/self/fd/7"
class PluginFile {
public:
    PluginFile(const std::string &path, const std::string &digest);
    ~PluginFile();
    PluginFile(const PluginFile &) = delete;
    PluginFile &operator=(const PluginFile &) = delete;

    // Why the file cannot be loaded, in words for a person; empty when it can.
    const std::string &refusal() const { return refusal_; }
    // The path through which the checked descriptor is loaded.
    std::string loadablePath() const;
    // Leaves the descriptor open for the life of the process, for a library
    // loaded through it.
    void keepOpen() const { kept_ = true; }

private:
    std::string check(const std::string &path, const std::string &digest);

    int descriptor_ = -1;
    std::string refusal_;
    mutable bool kept_ = false;
};

// The SHA-256 of what the descriptor reads from its start, in hexadecimal,
// or empty when it cannot be read.
std::string DigestOfDescriptor(int descriptor);

} // namespace kvarnel
