// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/LaunchFlow.h"

#include "table/SpreadsheetApplication.h"

#include <memory>
#include <string_view>

namespace kvarnel {

namespace {

// Calls the busy callbacks around a scope, when there are any.
class BusyScope {
public:
    explicit BusyScope(const LaunchFeedback &feedback)
        : feedback_(feedback)
    {
        if (feedback_.beginBusy)
            feedback_.beginBusy();
    }
    ~BusyScope()
    {
        if (feedback_.endBusy)
            feedback_.endBusy();
    }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    const LaunchFeedback &feedback_;
};

} // namespace

PathText WorkbookPath(const PathText &currentDirectory)
{
#ifdef _WIN32
    // The file name is ASCII: each character widens as it is.
    const std::string_view name(kWorkbookFileName);
    return currentDirectory + L'\\' + std::wstring(name.begin(), name.end());
#else
    return currentDirectory + '/' + kWorkbookFileName;
#endif
}

void RunLaunchFlow(SpreadsheetStarter &starter, const std::function<PathText()> &currentDirectory,
    const LaunchFeedback &feedback)
{
    std::unique_ptr<SpreadsheetApplication> application;
    {
        BusyScope busy(feedback);
        application = starter.start();
    }
    if (!application) {
        feedback.showMessage(kCannotStartMessage);
        return;
    }
    BusyScope busy(feedback);
    application->openWorkbook(WorkbookPath(currentDirectory()));
    application->makeVisible();
    // The application runs on under the user's control; only our hold on it
    // ends here.
}

} // namespace kvarnel
