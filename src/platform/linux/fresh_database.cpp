// The Debian package keeps the shipped database in its own folder; a copy starts afresh.
#include "lifecycle/database_start.h"

namespace klw {

QString freshDatabaseStep(const QString&, const QString& folder)
{
    return QStringLiteral("cp /usr/share/klw/Datenbank/KLW.abs %1").arg(folder);
}

}  // namespace klw
