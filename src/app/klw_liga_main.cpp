// KLW Liga: the league office's program that reads the match reports of a season back.

#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>
#include <memory>

#include "lifecycle/console_answer.h"
#include "season/command_line.h"

int main(int argc, char* argv[])
{
    // Only the PDF documents need fonts, which only a GUI application has; it shows no
    // window, so it needs no display either.
    const bool pdf = std::any_of(argv + 1, argv + argc, [](const char* a) { return qstrcmp(a, "--pdf") == 0; });
#ifndef Q_OS_WIN
    if (pdf && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    const std::unique_ptr<QCoreApplication> app =
        pdf ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("MEKO"));
    QCoreApplication::setApplicationName(QStringLiteral("KLW Liga"));
    const klw::season::CommandAnswer answer = klw::season::runLigaCommand(QCoreApplication::arguments());
    // The answer goes out as the bytes it is: a CSV keeps its byte order mark, by which a
    // spreadsheet reads it as UTF-8, also when Windows would write text in its code page.
    klw::printCommandLineData(answer.out, answer.err);
    return answer.exitCode;
}
