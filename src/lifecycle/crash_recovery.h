#pragma once
// Whether the runs before this one came to a clean end, and the offer to bring back the last
// snapshot of a run that did not (a crash, a power cut, the program killed).

#include <QString>
#include <QStringList>
#include <memory>

#include "base/locked_file.h"

namespace klw {

struct Context;

// This run's mark beside the database file, Datenbank/KLW.<id>.laeuft: made at the start
// and held under the system's lock while the program runs. Every snapshot this run stores
// carries the id in SICHERUNG.LAUFX, so the mark costs a save nothing. A clean end removes
// it; after a crash, a kill or a power cut it stays with its lock gone, and a later start
// finds it.
// The lock tells the mark of a program still running on the same database from one left
// behind. Every run has its own mark, so several programs on one database keep apart.
class RunMark {
public:
    RunMark();
    ~RunMark();  // a clean end as end() makes it, without a box
    RunMark(const RunMark&) = delete;
    RunMark& operator=(const RunMark&) = delete;

    // Makes this run's mark beside `databaseFile`. False when the folder takes no file;
    // the run then keeps no mark.
    bool make(const QString& databaseFile);
    // The mark's file; empty while this run holds none.
    QString file() const;
    // The id in the mark's name (32 hexadecimal digits); empty while this run holds none.
    QString id() const { return id_; }
    // The id in the name of a mark file; empty for a file of another name.
    static QString idOf(const QString& markFile);
    // The clean end: removes the mark, or, where it cannot be removed, records the clean end
    // in it, so that no later start takes this run for a crashed one. The text of the box
    // that says so and what to do when the mark could not be removed; empty when it was, or
    // when this run holds no mark.
    QString end();

    // The marks beside `databaseFile`, of running programs and left behind.
    static QStringList filesBeside(const QString& databaseFile);
    // The mark of the program's older version (a lock file that names no snapshots).
    static QString oldFileBeside(const QString& databaseFile);

private:
    std::unique_ptr<fs::LockedFile> file_;
    QString id_;
};

// At the start, once the database is open: makes this run's mark, and when runs before
// ended uncleanly after they had stored snapshots, asks once, naming the newest snapshot
// stored by any of them; Ja restores it as the backup panel does. The marks of those runs
// are removed once answered, the marks of running programs stay. Without an open database,
// or when its snapshots cannot be read, nothing is asked and the marks left behind stay
// for the next start.
void offerCrashRecovery(Context& c, RunMark& mark);

}  // namespace klw
