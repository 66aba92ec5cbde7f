#include "lifecycle/crash_recovery.h"

#include <QFileInfo>
#include <QLockFile>

#include "data/dm_sys.h"
#include "data/queries.h"
#include "sheet/context.h"
#include "snapshots/snapshots.h"

namespace klw {

RunMark::RunMark() = default;

RunMark::~RunMark() = default;

QString RunMark::fileBeside(const QString& databaseFile)
{
    return QFileInfo(databaseFile).absolutePath() + QStringLiteral("/KLW.laeuft");
}

std::optional<QDateTime> RunMark::take(const QString& databaseFile)
{
    lock_.reset();
    const QString file = fileBeside(databaseFile);
    const QFileInfo leftBehind(file);
    const QDateTime started = leftBehind.exists() ? leftBehind.lastModified() : QDateTime();
    lock_ = std::make_unique<QLockFile>(file);
    // The mark is held as long as the program runs; its age says nothing.
    lock_->setStaleLockTime(0);
    bool taken = lock_->tryLock(0);
    qint64 pid = 0;
    const bool namesNoProcess = !taken && !lock_->getLockInfo(&pid, nullptr, nullptr);
    if (namesNoProcess && lock_->error() == QLockFile::LockFailedError) {
        // A mark that names no process was cut off while it was written (a power cut). It
        // can be removed only when no running program holds the system's lock on it.
        if (lock_->removeStaleLockFile())
            taken = lock_->tryLock(0);
    }
    if (!taken) {
        lock_.reset();
        return std::nullopt;
    }
    if (!started.isValid())
        return std::nullopt;
    return started;
}

void offerCrashRecovery(Context& c, RunMark& mark)
{
    db::Connection& db = c.queries.ABSDatabase1;
    if (!db.isOpen())
        return;
    db::Dataset& Q_LESEN = c.queries.Q_LESEN;
    QDateTime neueste;
    try {
        if (c.DM_SYS.ABSQueryOpen(Q_LESEN, QStringLiteral("select * from SICHERUNG order by GESPEICHERTD desc, "
                                                          "LFDNRI desc limit 1")) == 1)
            neueste = Q_LESEN.fieldByName(QStringLiteral("GESPEICHERTD")).asDateTime();
    } catch (const std::exception&) {
        // The file has had its box at the start. A mark left behind stays for the next start.
        return;
    }
    const std::optional<QDateTime> abgebrochenerLauf = mark.take(db.fileName());
    // Only a snapshot of the run that was cut off is offered, not one of an earlier match.
    if (!abgebrochenerLauf || !neueste.isValid() || neueste < *abgebrochenerLauf)
        return;
    const auto text = [&](const char* spalte) { return Q_LESEN.fieldByName(QLatin1String(spalte)).asString(); };
    const QString frage = QStringLiteral("KLW wurde nicht ordnungsgemäß beendet. Die letzte Sicherung vom ") +
                          text("GESPEICHERTD") + QStringLiteral(" (") + text("LIGAX") + QStringLiteral(", Spieltag ") +
                          QString::number(Q_LESEN.fieldByName(QStringLiteral("SPIELTAGI")).asInteger()) +
                          QStringLiteral(", ") + text("HTEAMX") + QStringLiteral(" – ") + text("GTEAMX") +
                          QStringLiteral(") wiederherstellen?");
    if (c.dialogs.confirm(frage))
        restoreConfirmed(c);
}

}  // namespace klw
