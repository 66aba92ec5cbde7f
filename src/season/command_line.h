#pragma once
// The command line of klw-liga: German commands over the season file, each answered with
// a text for standard output, one for standard error, and an exit status.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace klw::season {

struct CommandAnswer {
    int exitCode = 0;  // 0 done; 1 done in part or refused; 2 an unknown command, league or file
    QByteArray out;  // UTF-8
    QString err;
};

QString ligaHelp();
// Runs the command (the program's name first). Without any command it answers the help.
CommandAnswer runLigaCommand(const QStringList& arguments);

}  // namespace klw::season
