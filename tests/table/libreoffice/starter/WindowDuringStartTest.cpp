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
#include "support/TemporaryFolder.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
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
