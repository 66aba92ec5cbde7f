// KLW Liga: the league office's program that reads the match reports of a season back.
// Without arguments, or with only files (a season file, result files, as the menu entry
// hands them over), it opens its window; with a command it answers on the command line and
// needs no window system.

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <algorithm>
#include <memory>

#include "lifecycle/console_answer.h"
#include "lifecycle/qt_german.h"
#include "office/office_window.h"
#include "season/command_line.h"

namespace {

bool isSeasonFile(const QString& argument)
{
    return argument.endsWith(QStringLiteral(".klwliga"));
}

bool wantsWindow(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument.startsWith(QLatin1Char('-')) || !(isSeasonFile(argument) || QFileInfo(argument).isFile()))
            return false;
    }
    return true;
}

void nameApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("MEKO"));
    QCoreApplication::setApplicationName(QStringLiteral("KLW Liga"));
}

}  // namespace

int main(int argc, char* argv[])
{
    if (wantsWindow(argc, argv)) {
        QApplication app(argc, argv);
        nameApplication();
        klw::installQtGerman();
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/sicherung.jpg")));
        // Ties the window to its menu entry on desktops that match by file name.
        QGuiApplication::setDesktopFileName(QStringLiteral("de.meko_dart.klw.liga"));
        klw::office::OfficeWindow window;
        window.show();
        QStringList files = QApplication::arguments().mid(1);
        // The first season file is opened; the other files are read into it.
        const auto season = std::find_if(files.begin(), files.end(), isSeasonFile);
        if (season != files.end()) {
            const bool opened = window.openSeason(*season);
            files.erase(season);
            if (opened && !files.isEmpty())
                window.readIn(files);
        }
        return app.exec();
    }
    // Only the PDF documents need fonts, which only a GUI application has; it shows no
    // window, so it needs no display either.
    const bool pdf = std::any_of(argv + 1, argv + argc, [](const char* a) { return qstrcmp(a, "--pdf") == 0; });
#ifndef Q_OS_WIN
    if (pdf && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    const std::unique_ptr<QCoreApplication> app =
        pdf ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    nameApplication();
    const klw::season::CommandAnswer answer = klw::season::runLigaCommand(QCoreApplication::arguments());
    // The answer goes out as the bytes it is: a CSV keeps its byte order mark, by which a
    // spreadsheet reads it as UTF-8, also when Windows would write text in its code page.
    klw::printCommandLineData(answer.out, answer.err);
    return answer.exitCode;
}
