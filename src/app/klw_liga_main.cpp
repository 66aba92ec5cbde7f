// KLW Liga: the league office's program that reads the match reports of a season back.
// Without arguments, or with only a season file, it opens its window; with a command it
// answers on the command line and needs no window system.

#include <QApplication>
#include <QFileInfo>
#include <QStringDecoder>

#include "lifecycle/console_answer.h"
#include "office/office_window.h"
#include "season/command_line.h"

namespace {

bool wantsWindow(int argc, char* argv[])
{
    if (argc == 1)
        return true;
    if (argc != 2)
        return false;
    const QString argument = QString::fromLocal8Bit(argv[1]);
    return !argument.startsWith(QLatin1Char('-')) &&
           (argument.endsWith(QStringLiteral(".klwliga")) || QFileInfo(argument).isFile());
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
        klw::office::OfficeWindow window;
        window.show();
        if (argc == 2)
            window.openSeason(QApplication::arguments().at(1));
        return app.exec();
    }
    QCoreApplication app(argc, argv);
    nameApplication();
    const klw::season::CommandAnswer answer = klw::season::runLigaCommand(QCoreApplication::arguments());
    // The CSV's byte order mark stays: a spreadsheet reads the file as UTF-8 by it.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    klw::printCommandLineAnswer(utf8(answer.out), answer.err);
    return answer.exitCode;
}
