// Starts a window and ends the process once its first frame is painted:
//   startup_probe kvarnel        the real main window
//   startup_probe bare           a bare Qt window of the same size
//   startup_probe kvarnel idle   stays two seconds after the first frame and
//                                prints the CPU milliseconds used meanwhile

#include "app/qt/ApplicationFrame.h"
#include "app/qt/TForm1.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <sys/resource.h>

using namespace kvarnel;

namespace {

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
    const bool bare = argc > 1 && std::strcmp(argv[1], "bare") == 0;
    const bool idle = argc > 2 && std::strcmp(argv[2], "idle") == 0;
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    FirstFrame firstFrame(idle);
    application.installEventFilter(&firstFrame);
    if (bare) {
        QWidget window;
        window.setFixedSize(632, 541);
        window.show();
        return QApplication::exec();
    }
    SetUpApplication(application);
    TForm1 form;
    form.show();
    return QApplication::exec();
}
