// The installer puts the shipped database in place only where none is: renaming the old
// file and running the installer again starts afresh and keeps everything else.
#include "lifecycle/database_start.h"

#include <QDir>

namespace klw {

QString freshDatabaseStep(const QString& file, const QString&)
{
    return QStringLiteral("die Datei %1 umbenennen und das KLW-Setup erneut ausführen; es legt eine neue Datenbank "
                          "an und lässt alle übrigen Daten unverändert.")
        .arg(QDir::toNativeSeparators(file));
}

}  // namespace klw
