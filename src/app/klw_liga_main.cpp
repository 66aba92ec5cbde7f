// KLW Liga: the league office's program that reads the match reports of a season back.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringDecoder>

#include "lifecycle/console_answer.h"
#include "season/command_line.h"

int main(int argc, char* argv[])
{
#ifndef Q_OS_WIN
    // The PDF documents need fonts, which only a GUI application has; klw-liga shows no
    // window, so it needs no display either.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("MEKO"));
    QCoreApplication::setApplicationName(QStringLiteral("KLW Liga"));
    const klw::season::CommandAnswer answer = klw::season::runLigaCommand(QCoreApplication::arguments());
    // The CSV's byte order mark stays: a spreadsheet reads the file as UTF-8 by it.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    klw::printCommandLineAnswer(utf8(answer.out), answer.err);
    return answer.exitCode;
}
