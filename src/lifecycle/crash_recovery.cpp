#include "lifecycle/crash_recovery.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QUuid>
#include <optional>
#include <vector>

#include "base/file_write.h"
#include "data/dm_sys.h"
#include "data/queries.h"
#include "sheet/context.h"
#include "snapshots/snapshot_columns.h"
#include "snapshots/snapshots.h"

namespace klw {

namespace {

const QByteArray kEndedCleanly = "beendet";

// A mark whose program is gone, held under its lock until it is dealt with.
struct LeftRun {
    std::unique_ptr<fs::LockedFile> file;
    QString id;
    bool endedCleanly = false;
};

LeftRun readLeftRun(std::unique_ptr<fs::LockedFile> file, const QString& id)
{
    LeftRun run;
    // Only whole lines count: a power cut may have cut off the last one.
    const QByteArray bytes = file->readAll();
    run.endedCleanly = bytes.left(bytes.lastIndexOf('\n') + 1).split('\n').contains(kEndedCleanly);
    run.id = id;
    run.file = std::move(file);
    return run;
}

// The marks beside the database whose programs are gone; the marks of running programs
// are locked and stay out.
std::vector<LeftRun> leftRuns(const QString& databaseFile, const QString& ownMark)
{
    std::vector<LeftRun> runs;
    for (const QString& path : RunMark::filesBeside(databaseFile)) {
        if (path == ownMark)
            continue;
        const QString id = RunMark::idOf(path);
        if (id.isEmpty())
            continue;  // no mark this program made
        if (std::unique_ptr<fs::LockedFile> file = fs::LockedFile::take(path))
            runs.push_back(readLeftRun(std::move(file), id));
    }
    return runs;
}

// The older version's mark, taken when its program is gone; the time that program started
// (made the mark). Nothing when there is none, or its program still runs.
std::optional<QDateTime> takeOldMark(const QString& file, std::unique_ptr<QLockFile>& held)
{
    const QFileInfo leftBehind(file);
    if (!leftBehind.exists())
        return std::nullopt;
    const QDateTime started = leftBehind.lastModified();
    held = std::make_unique<QLockFile>(file);
    // The mark is held as long as the program runs; its age says nothing.
    held->setStaleLockTime(0);
    bool taken = held->tryLock(0);
    qint64 pid = 0;
    if (!taken && !held->getLockInfo(&pid, nullptr, nullptr) && held->error() == QLockFile::LockFailedError) {
        // A mark that names no process was cut off while it was written (a power cut). It
        // can be removed only when no running program holds the system's lock on it.
        if (held->removeStaleLockFile())
            taken = held->tryLock(0);
    }
    if (!taken) {
        held.reset();
        return std::nullopt;
    }
    return started;
}

// A stored snapshot: its running number and when it was stored.
struct Stored {
    int lfdnr = 0;
    QDateTime at;
    bool newerThan(const Stored& other) const { return at > other.at || (at == other.at && lfdnr > other.lfdnr); }
};

std::optional<Stored> newestOf(Context& c, const QString& where)
{
    db::Dataset q(c.queries.ABSDatabase1);
    if (c.DM_SYS.ABSQueryOpen(q, QStringLiteral("select LFDNRI, GESPEICHERTD from SICHERUNG") + where +
                                     QStringLiteral(" order by GESPEICHERTD desc, LFDNRI desc limit 1")) != 1)
        return std::nullopt;
    return Stored{q.fieldByName(QStringLiteral("LFDNRI")).asInteger(),
                  q.fieldByName(QStringLiteral("GESPEICHERTD")).asDateTime()};
}

// The newest snapshot that the runs cut off stored.
std::optional<Stored> newestStoredBy(Context& c, const std::vector<LeftRun>& runs)
{
    QStringList ids;
    for (const LeftRun& run : runs) {
        if (!run.endedCleanly)
            ids << QLatin1Char('\'') + run.id + QLatin1Char('\'');  // hexadecimal digits only
    }
    if (ids.isEmpty())
        return std::nullopt;
    return newestOf(c, QStringLiteral(" where ") + kRunColumn + QStringLiteral(" in (") + ids.join(QLatin1Char(',')) +
                           QLatin1Char(')'));
}

QString question(db::Dataset& Q_LESEN)
{
    const auto text = [&](const char* spalte) { return Q_LESEN.fieldByName(QLatin1String(spalte)).asString(); };
    return QStringLiteral("KLW wurde nicht ordnungsgemäß beendet. Die letzte Sicherung vom ") + text("GESPEICHERTD") +
           QStringLiteral(" (") + text("LIGAX") + QStringLiteral(", Spieltag ") +
           QString::number(Q_LESEN.fieldByName(QStringLiteral("SPIELTAGI")).asInteger()) + QStringLiteral(", ") +
           text("HTEAMX") + QStringLiteral(" – ") + text("GTEAMX") + QStringLiteral(") wiederherstellen?");
}

}  // namespace

RunMark::RunMark() = default;

RunMark::~RunMark()
{
    end();
}

QStringList RunMark::filesBeside(const QString& databaseFile)
{
    const QDir folder = QFileInfo(databaseFile).absoluteDir();
    QStringList files;
    for (const QString& name : folder.entryList({QStringLiteral("KLW.*.laeuft")}, QDir::Files | QDir::Hidden))
        files << folder.filePath(name);
    return files;
}

QString RunMark::oldFileBeside(const QString& databaseFile)
{
    return QFileInfo(databaseFile).absoluteDir().filePath(QStringLiteral("KLW.laeuft"));
}

bool RunMark::make(const QString& databaseFile)
{
    end();
    const QString id = QUuid::createUuid().toString(QUuid::Id128);
    const QString path = QFileInfo(databaseFile).absoluteDir().filePath(QStringLiteral("KLW.%1.laeuft").arg(id));
    const QByteArray head = QStringLiteral("KLW läuft seit %1 als Prozess %2\n")
                                .arg(QDateTime::currentDateTime().toString(Qt::ISODate))
                                .arg(QCoreApplication::applicationPid())
                                .toUtf8();
    int error = 0;
    file_ = fs::LockedFile::create(path, head, error);
    id_ = file_ ? id : QString();
    return file_ != nullptr;
}

QString RunMark::idOf(const QString& markFile)
{
    static const QRegularExpression kMarkName(QStringLiteral("^KLW\\.([0-9a-f]{32})\\.laeuft$"));
    const QRegularExpressionMatch match = kMarkName.match(QFileInfo(markFile).fileName());
    return match.hasMatch() ? match.captured(1) : QString();
}

QString RunMark::file() const
{
    return file_ ? file_->path() : QString();
}

QString RunMark::end()
{
    if (!file_)
        return {};
    id_.clear();
    const std::unique_ptr<fs::LockedFile> mark = std::move(file_);
    const int removal = mark->remove();
    if (removal == 0)
        return {};
    const QString path = QDir::toNativeSeparators(mark->path());
    const QString reason = writeFailureReason(mark->path(), 0, removal, QString());
    if (mark->append(kEndedCleanly + '\n') == 0)
        return QStringLiteral("Die Datei %1, an der KLW einen Absturz erkennt, konnte nicht gelöscht werden: %2.\n\r"
                              "KLW wurde trotzdem ordnungsgemäß beendet und hat das in der Datei vermerkt; der "
                              "nächste Start bietet deshalb keine Sicherung zur Wiederherstellung an. Bitte die Datei "
                              "löschen, sobald der Ordner wieder beschreibbar ist.")
            .arg(path, reason);
    return QStringLiteral("Die Datei %1, an der KLW einen Absturz erkennt, konnte weder gelöscht noch als "
                          "ordnungsgemäß beendet gekennzeichnet werden: %2.\n\r"
                          "Bis sie gelöscht ist, fragt KLW deshalb bei jedem Start, ob die letzte Sicherung "
                          "wiederhergestellt werden soll, obwohl KLW ordnungsgemäß beendet wurde; dann „Nein“ wählen. "
                          "Bitte die Datei löschen, sobald sie wieder beschreibbar ist.")
        .arg(path, reason);
}

void offerCrashRecovery(Context& c, RunMark& mark)
{
    db::Connection& db = c.queries.ABSDatabase1;
    if (!db.isOpen())
        return;
    const QString databaseFile = db.fileName();
    // This run's mark first: a program started meanwhile then sees this one running.
    mark.make(databaseFile);
    c.state.runId = mark.id();
    std::vector<LeftRun> runs = leftRuns(databaseFile, mark.file());
    std::optional<Stored> offer;
    std::optional<Stored> newestOfAll;
    try {
        offer = newestStoredBy(c, runs);
        if (QFileInfo::exists(RunMark::oldFileBeside(databaseFile)))
            newestOfAll = newestOf(c, QString());
    } catch (const std::exception&) {
        // The file has had its box at the start. The marks left behind stay for the next start.
        return;
    }
    // The older version's mark names no snapshots: the newest snapshot stored since its
    // program started is that run's.
    std::unique_ptr<QLockFile> oldMark;
    const std::optional<QDateTime> oldRunStarted = takeOldMark(RunMark::oldFileBeside(databaseFile), oldMark);
    if (oldRunStarted && newestOfAll && newestOfAll->at >= *oldRunStarted && (!offer || newestOfAll->newerThan(*offer)))
        offer = newestOfAll;

    // Several runs cut off (a power cut under two programs) get one question, for the
    // newest of their snapshots: the sheet holds one match, and the backup panel lists the
    // others.
    const auto removeLeftMarks = [&] {
        for (LeftRun& run : runs)
            run.file->remove();
    };
    if (!offer) {
        removeLeftMarks();
        return;
    }
    db::Dataset& Q_LESEN = c.queries.Q_LESEN;
    if (c.DM_SYS.ABSQueryOpen(Q_LESEN, QStringLiteral("select * from SICHERUNG where LFDNRI = %1").arg(offer->lfdnr)) !=
        1)
        return;
    const bool ja = c.dialogs.confirm(question(Q_LESEN));
    removeLeftMarks();
    if (ja)
        restoreConfirmed(c);
}

}  // namespace klw
