#include "table/YieldTableLauncher.h"

#include "numbers/dialogs/MessageDialogs.h"
#include "table/PlatformSpreadsheet.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <climits>
#include <unistd.h>
#include <vector>
#endif

namespace {

// The busy pointer while a press is being served.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

QString WorkbookPath(const QString &currentDirectory)
{
#ifdef _WIN32
    return currentDirectory + u'\\' + QLatin1String(kWorkbookFileName);
#else
    return currentDirectory + u'/' + QLatin1String(kWorkbookFileName);
#endif
}

QString CurrentDirectory()
{
#ifdef _WIN32
    char buffer[MAX_PATH + 1] = {};
    const DWORD length = GetCurrentDirectoryA(sizeof buffer, buffer);
    return length > 0 && length < sizeof buffer ? QString::fromLocal8Bit(buffer, length)
                                                : QString();
#else
    std::vector<char> buffer(PATH_MAX + 1);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return QString();
        buffer.resize(buffer.size() * 2);
    }
    return QFile::decodeName(buffer.data());
#endif
}

void ShowLauncherMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, kvarnel::ApplicationTitle(), text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("LauncherMessage"));
    box.setTextFormat(Qt::PlainText);
    box.setEscapeButton(QMessageBox::Ok);
    kvarnel::RunModal(box);
}

void LaunchYieldTable(SpreadsheetStarter &starter, const QString &currentDirectory,
    const std::function<void(const QString &)> &showMessage)
{
    std::unique_ptr<SpreadsheetApplication> application;
    {
        BusyCursor busy;
        application = starter.start();
    }
    if (!application) {
        showMessage(QString::fromUtf8("Не удается запустить MS Excel!"));
        return;
    }
    BusyCursor busy;
    application->openWorkbook(WorkbookPath(currentDirectory));
    application->makeVisible();
    // The application runs on under the user's control; only our hold on it
    // ends here.
}

void YieldTableLauncher()
{
    const std::unique_ptr<SpreadsheetStarter> starter = MakePlatformSpreadsheetStarter();
    LaunchYieldTable(*starter, CurrentDirectory(), ShowLauncherMessage);
}
