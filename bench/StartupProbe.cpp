// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a window and ends the process once its first frame is painted:
//   startup_probe kvarnel        the real main window
//   startup_probe anchor         a bare Qt window of the same size that
//                                paints text in the main window's fonts
//   startup_probe kvarnel idle   stays two seconds after the first frame and
//                                prints the CPU milliseconds used meanwhile
// At the end of the first paint it prints the steady clock's reading in
// nanoseconds and the peak resident memory so far in kilobytes (VmHWM).

#include "app/qt/ApplicationFrame.h"
#include "app/qt/TForm1.h"
#include "bench/FontSampleWindow.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>

using namespace kvarnel;

namespace {

long PeakKilobytes()
{
    FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    long peak = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %ld", &peak) == 1)
            break;
    std::fclose(status);
    return peak;
}

double CpuMilliseconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

class FirstFrame : public QObject {
public:
    explicit FirstFrame(bool idle)
        : idle_(idle)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted_
            && static_cast<QWidget *>(watched)->isWindow()) {
            painted_ = true;
            // Once this paint is done: quit, or watch the idle loop first.
            QTimer::singleShot(0, [this] {
                const auto now = std::chrono::steady_clock::now().time_since_epoch();
                std::printf("%lld %ld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                    PeakKilobytes());
                std::fflush(stdout);
                if (!idle_) {
                    QCoreApplication::quit();
                    return;
                }
                const double start = CpuMilliseconds();
                QTimer::singleShot(2000, [start] {
                    std::printf("%.3f\n", CpuMilliseconds() - start);
                    QCoreApplication::quit();
                });
            });
        }
        return false;
    }

private:
    bool idle_;
    bool painted_ = false;
};

} // namespace

int main(int argc, char **argv)
{
    const bool anchor = argc > 1 && std::strcmp(argv[1], "anchor") == 0;
    const bool idle = argc > 2 && std::strcmp(argv[2], "idle") == 0;
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    FirstFrame firstFrame(idle);
    application.installEventFilter(&firstFrame);
    if (anchor) {
        FontSampleWindow window;
        window.show();
        return QApplication::exec();
    }
    SetUpApplication(application);
    TForm1 form;
    form.show();
    return QApplication::exec();
}
