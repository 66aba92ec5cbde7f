// KLW Liga: the league office's program that reads the match reports of a season back.

#include <QCoreApplication>

#include "lifecycle/console_answer.h"
#include "season/command_line.h"

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("MEKO"));
    QCoreApplication::setApplicationName(QStringLiteral("KLW Liga"));
    const klw::season::CommandAnswer answer = klw::season::runLigaCommand(QCoreApplication::arguments());
    // The answer goes out as the bytes it is: a CSV keeps its byte order mark, by which a
    // spreadsheet reads it as UTF-8, also when Windows would write text in its code page.
    klw::printCommandLineData(answer.out, answer.err);
    return answer.exitCode;
}
