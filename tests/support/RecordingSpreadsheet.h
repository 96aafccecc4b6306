// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A stand-in for the spreadsheet application that records what the
// launcher asks of it, in order, and fails where a test says:
//
//   RecordingSpreadsheet::Recording recording;
//   RecordingSpreadsheet::Starter starter(recording);
//   ... a press with `starter` ...
//   recording.calls == { "start", "open /home/u/tv_z.xls", "show", "release" }

#include "numbers/Failures.h"
#include "table/PathText.h"
#include "table/SpreadsheetApplication.h"

#include <memory>
#include <string>
#include <vector>

namespace RecordingSpreadsheet {

struct Recording {
    std::vector<std::string> calls;
    bool failStart = false;
    std::u16string failOpen; // non-empty: Open fails with this description
    int alive = 0; // applications not yet released
};

// A path of ASCII characters as the platform names files, and back.
inline kvarnel::PathText Path(const std::string &text)
{
    return kvarnel::PathText(text.begin(), text.end());
}

inline std::string Ascii(const kvarnel::PathText &path)
{
    std::string text;
    for (const auto c : path)
        text += static_cast<char>(c);
    return text;
}

class Application : public kvarnel::SpreadsheetApplication {
public:
    explicit Application(Recording &recording)
        : recording_(recording)
    {
        ++recording_.alive;
    }
    ~Application() override
    {
        recording_.calls.push_back("release");
        --recording_.alive;
    }
    void openWorkbook(const kvarnel::PathText &path) override
    {
        recording_.calls.push_back("open " + Ascii(path));
        if (!recording_.failOpen.empty())
            throw kvarnel::Exception(recording_.failOpen);
    }
    void makeVisible() override { recording_.calls.push_back("show"); }

private:
    Recording &recording_;
};

class Starter : public kvarnel::SpreadsheetStarter {
public:
    explicit Starter(Recording &recording)
        : recording_(recording)
    {
    }
    std::unique_ptr<kvarnel::SpreadsheetApplication> start() override
    {
        recording_.calls.push_back("start");
        if (recording_.failStart)
            return nullptr;
        return std::make_unique<Application>(recording_);
    }

private:
    Recording &recording_;
};

} // namespace RecordingSpreadsheet
