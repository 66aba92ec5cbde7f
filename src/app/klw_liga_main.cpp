// KLW Liga: the league office's program that reads the match reports of a season back.

#include <QCoreApplication>
#include <QStringDecoder>

#include "lifecycle/console_answer.h"
#include "season/command_line.h"

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("MEKO"));
    QCoreApplication::setApplicationName(QStringLiteral("KLW Liga"));
    const klw::season::CommandAnswer answer = klw::season::runLigaCommand(QCoreApplication::arguments());
    // The CSV's byte order mark stays: a spreadsheet reads the file as UTF-8 by it.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    klw::printCommandLineAnswer(utf8(answer.out), answer.err);
    return answer.exitCode;
}
