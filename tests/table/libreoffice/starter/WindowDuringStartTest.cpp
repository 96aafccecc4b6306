// SPDX-License-Identifier: GPL-3.0-or-later
// The real window while the office starts: pressing the table button, with
// a fake office that starts only when told, the window goes on painting
// under the busy pointer, a second press starts nothing more, and the press
// ends in its one outcome.
//
// The program finds its plug-in beside itself, as in the build tree, and
// the office on the search path, as a user's program does.

#include "app/qt/TForm1.h"
#include "support/DialogWatcher.h"
#include "support/EnvironmentGuard.h"
#include "support/OfficeProcesses.h"
#include "support/TemporaryFolder.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace kvarnel;

namespace fs = std::filesystem;

namespace {

// Whether an office listens on the user's own pipe, which a press without
// options of its own would use.
bool AnOfficeListensOnTheUsersPipe()
{
    const std::string path
        = "/tmp/OSL_PIPE_" + std::to_string(::getuid()) + "_kvarnel-" + std::to_string(::getuid());
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    const bool listening
        = ::connect(probe, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(probe);
    return listening;
}

class Paints : public QObject {
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
    int count = 0;
};

TEST(TheWindowWhileTheOfficeStarts, PaintsUnderTheBusyPointerAndTakesNoSecondPress)
{
    ASSERT_FALSE(AnOfficeListensOnTheUsersPipe())
        << "an office of this user's listens on the program's pipe; end it to run this test";
    TemporaryFolder folder("kvarnel-slow-office ");
    ASSERT_FALSE(folder.path().empty());
    fs::create_directories(folder.path() / "bin");
    const fs::path office = folder.path() / "bin/soffice";
    // It counts its starts and exits, unable to start, once told to.
    std::ofstream(office) << "#!/bin/sh\n"
                             "echo started >> \"$KVARNEL_TEST_FOLDER/starts\"\n"
                             "for i in $(seq 1200); do\n"
                             "  [ -e \"$KVARNEL_TEST_FOLDER/go\" ] && exit 3\n"
                             "  sleep 0.05\n"
                             "done\n"
                             "exit 4\n";
    fs::permissions(office, fs::perms::owner_all);
    EnvironmentGuard environment;
    environment.set("PATH", (folder.path() / "bin").string() + ":/usr/bin:/bin");
    environment.set("KVARNEL_TEST_FOLDER", folder.path().string());

    TForm1 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    DialogWatcher dialogs;
    Paints paints;
    bool pressing = false;
    bool secondPress = false;
    bool busy = false;
    QTimer meanwhile;
    QObject::connect(&meanwhile, &QTimer::timeout, [&] {
        if (!pressing)
            return;
        if (paints.count == 0) {
            form.update();
            return;
        }
        if (!secondPress) {
            secondPress = true;
            busy = QApplication::overrideCursor()
                && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
            std::ofstream(folder.path() / "go") << "go\n";
        }
    });
    meanwhile.start(20);
    form.installEventFilter(&paints);
    pressing = true;
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    pressing = false;
    form.removeEventFilter(&paints);

    EXPECT_GT(paints.count, 0) << "the window did not paint while the office started";
    EXPECT_TRUE(secondPress);
    EXPECT_TRUE(busy) << "no busy pointer over the window";
    std::ifstream starts(folder.path() / "starts");
    std::stringstream started;
    started << starts.rdbuf();
    EXPECT_EQ(started.str(), "started\n") << "the second press started an office too";
    ASSERT_EQ(dialogs.seen().size(), 1u);
    EXPECT_EQ(dialogs.seen().front().text, QString::fromUtf8("Не удается запустить MS Excel!"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace

namespace {

// ВЫХОД while the office starts and never gets there: the program ends at
// once with status 0 (no thread of it waits for the office), and its
// watcher then ends the office, nothing of the press left. The program runs
// in a child of the test (a death test), in its event loop as the real
// program does, so that closing the window quits it.
TEST(TheWindowWhileTheOfficeStarts, ClosingItEndsTheProgramAtOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_FALSE(AnOfficeListensOnTheUsersPipe())
        << "an office of this user's listens on the program's pipe; end it to run this test";
    // The child runs this test again from its start: it takes the folder
    // the test made.
    std::optional<TemporaryFolder> made;
    const char *given = std::getenv("KVARNEL_TEST_CLOSE_FOLDER");
    const fs::path folder = given ? fs::path(given) : made.emplace("kvarnel-close ").path();
    ASSERT_FALSE(folder.empty());
    fs::create_directories(folder / "bin");
    const fs::path office = folder / "bin/soffice";
    // It says that it has started, and never accepts.
    std::ofstream(office) << "#!/bin/sh\n"
                             "echo started >> \"$KVARNEL_TEST_CLOSE_FOLDER/starts\"\n"
                             "while :; do sleep 1; done\n";
    fs::permissions(office, fs::perms::owner_all);
    EnvironmentGuard environment;
    environment.set("PATH", (folder / "bin").string() + ":/usr/bin:/bin");
    environment.set("KVARNEL_TEST_CLOSE_FOLDER", folder.string());

    const auto started = std::chrono::steady_clock::now();
    EXPECT_EXIT(
        {
            TForm1 form;
            form.show();
            QTimer meanwhile;
            QObject::connect(&meanwhile, &QTimer::timeout, [&] {
                if (fs::exists(folder / "starts"))
                    QTest::mouseClick(form.Button2, Qt::LeftButton);
            });
            meanwhile.start(20);
            QTimer::singleShot(0, &form, [&] { QTest::mouseClick(form.BitBtn1, Qt::LeftButton); });
            QApplication::exec();
            std::exit(3); // the press came to its end: the window did not end it
        },
        testing::ExitedWithCode(0), "");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(40))
        << "the program waited for the office";
    EXPECT_TRUE(NoProcessNamesWithin(folder.string(), 5000))
        << DescribeProcessesNaming(folder.string());
    KillProcessesNaming(folder.string());
}

} // namespace
