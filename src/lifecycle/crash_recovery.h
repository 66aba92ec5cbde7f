#pragma once
// Whether the run before this one came to a clean end, and the offer to bring back its last
// snapshot when it did not (a crash, a power cut, the program killed).

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>

class QLockFile;

namespace klw {

struct Context;

// A mark beside the database file that this program runs on it (Datenbank/KLW.laeuft),
// held from the start until the end. A clean end removes it; after a crash, a kill or a
// power cut it stays, and the next start finds it. The system's lock on the file and the
// process and boot recorded in it tell a mark left behind from one of a program still
// running on the same database.
class RunMark {
public:
    RunMark();
    ~RunMark();  // the clean end: removes the mark this run holds
    RunMark(const RunMark&) = delete;
    RunMark& operator=(const RunMark&) = delete;

    // Takes the mark beside `databaseFile`. When a mark left behind by an earlier run was
    // found, the time that run started (when it made its mark). Nothing when there was none,
    // when another running program holds it (then this run holds none), or when the folder
    // takes no file.
    std::optional<QDateTime> take(const QString& databaseFile);

    static QString fileBeside(const QString& databaseFile);

private:
    std::unique_ptr<QLockFile> lock_;
};

// At the start, once the database is open: takes the run mark, and when the run before
// ended uncleanly after it had stored a snapshot, asks whether to restore the newest one;
// Ja restores it as the backup panel does. Without an open database, or when its snapshots
// cannot be read, nothing happens and a mark left behind stays for the next start.
void offerCrashRecovery(Context& c, RunMark& mark);

}  // namespace klw
