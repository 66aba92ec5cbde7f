// The look at the database file at start. A file it refuses stays byte for byte as it was,
// its write-ahead log (-wal) and the log's index (-shm) included; damage is found, also
// where the log holds pages; and a file a program left in the middle of writing, or one
// another KLW writes to at the same moment, is taken. The files are made for real: a child
// process writes through SQLite and ends without closing the file.
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QUrl>
#include <QtTest>
#include <sqlite3.h>
#include <unistd.h>

#include "data/lookups.h"
#include "dbengine/statement.h"
#include "lifecycle/start.h"
#include "snapshots/snapshots.h"
#include "support/database_harness.h"
#include "support/file_state.h"
#include "support/snapshot_sheet.h"

using namespace klw;

namespace {

const char kWriteThenDie[] = "--write-then-die";
const char kKeepSaving[] = "--keep-saving";

// The child: runs `sql` on the file in write-ahead-log mode without ever copying the log
// into the file, and ends without closing it, as a program that is killed does.
int writeThenDie(const QString& file, const QString& sql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return 1;
    const QByteArray script = "pragma journal_mode = wal; pragma wal_autocheckpoint = 0; " + sql.toUtf8();
    if (sqlite3_exec(db, script.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return 2;
    ::_exit(0);
}

// The child: a running KLW that saves a sheet every few milliseconds, far more often than
// a user does, and says so after the first.
int keepSaving(const QString& programFolder)
{
    klw::test::Harness h;
    h.c.programFolder = programFolder;
    ProgrammStart(h.c);
    for (int n = 0;; ++n) {
        klw::test::ganzenSpielbogenFuellen(h.sheet, n);
        SicherungErstellen(h.c);
        if (n == 0 && ::write(STDOUT_FILENO, "saved\n", 6) != 6)
            return 1;
        QThread::msleep(5);
    }
}

void runWriter(const QString& file, const QString& sql)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {kWriteThenDie, file, sql});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), 0);
    QVERIFY(QFileInfo(file + "-wal").size() > 0);
}

// Members 88000 ... 88000 + count - 1, appended.
QString newMembers(int count)
{
    return QStringLiteral("insert into Mitglied (PASSNR, VORNAME, NACHNAME, NAME, TEAM, LIGA) with recursive "
                          "n(i) as (select 0 union all select i + 1 from n where i < %1) select 88000 + i, 'Vor', "
                          "'Nach' || i, 'Vor Nach' || i, 'DC Adler Bottrop', 'Oberliga' from n;")
        .arg(count - 1);
}

// The first two leaf pages of the member table, which appended members leave alone.
QList<int> firstMemberPages(const QString& file)
{
    sqlite3* db = nullptr;
    // Read as an unchanging file: a plain read-only open of a file in WAL mode would leave
    // a log and its index behind.
    sqlite3_open_v2(
        ("file:" + QUrl::fromLocalFile(file).path(QUrl::FullyEncoded) + "?immutable=1").toUtf8().constData(), &db,
        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    QList<int> pages;
    {
        db::PreparedStatement st(db, QStringLiteral("select pageno from dbstat where name = 'Mitglied' and "
                                                    "pagetype = 'leaf' order by pageno limit 2"));
        while (st.step())
            pages << st.column(0).toInt();
    }
    sqlite3_close(db);
    return pages;
}

void overwritePages(const QString& file, const QList<int>& pages)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    for (int page : pages) {
        QByteArray garbage(4096, Qt::Uninitialized);
        for (char& b : garbage)
            b = char(QRandomGenerator::global()->bounded(256));
        QVERIFY(f.seek(qint64(page - 1) * 4096));
        QCOMPARE(f.write(garbage), qint64(garbage.size()));
    }
}

// The file with its log and the log's index.
struct FileAndLog {
    klw::test::FileState file, log, index;
    explicit FileAndLog(const QString& path) : file(path), log(path + "-wal"), index(path + "-shm") {}
    bool operator==(const FileAndLog&) const = default;
};

char* toString(const FileAndLog& s)
{
    return qstrdup(QByteArray("file ") + klw::test::toString(s.file) + ", -wal " + klw::test::toString(s.log) +
                   ", -shm " + klw::test::toString(s.index));
}

}  // namespace

class TestDatabaseCheck : public QObject {
    Q_OBJECT

private slots:
    void refusedFileStaysAsItWas_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("first");  // the box's first line, after the file's name
        const QString damaged =
            QStringLiteral(" ist beschädigt und kann nicht gelesen werden. (database disk image is ");
        QTest::newRow("SICHERUNG dropped, the log holds rows")
            << "dropped" << QStringLiteral(" ist eine Datenbank, aber nicht die von KLW. Es fehlt: Tabelle SICHERUNG.");
        QTest::newRow("cut to a third beside its log") << "cut" << damaged;
        QTest::newRow("two member pages overwritten, the log holds rows") << "overwritten" << damaged;
        QTest::newRow("two member pages overwritten, the log without its index") << "overwritten, no index" << damaged;
        QTest::newRow("two member pages overwritten, no log") << "overwritten, no log" << damaged;
    }
    void refusedFileStaysAsItWas()
    {
        QFETCH(QString, fault);
        QFETCH(QString, first);
        klw::test::DatabaseHarness h;
        const QString file = h.database.file();
        const QList<int> memberPages = firstMemberPages(file);
        QCOMPARE(memberPages.size(), 2);
        if (fault == "dropped") {
            runWriter(file, newMembers(20) + QStringLiteral("drop table SICHERUNG;"));
        } else if (fault == "cut") {
            runWriter(file, newMembers(300));
            QFile f(file);
            QVERIFY(f.resize(f.size() / 3));
        } else if (fault.startsWith("overwritten")) {
            if (fault != "overwritten, no log")
                runWriter(file, newMembers(20));
            if (fault == "overwritten, no index")
                QVERIFY(QFile::remove(file + "-shm"));
            overwritePages(file, memberPages);
        }
        const FileAndLog before(file);
        QCOMPARE(before.log.exists, fault != "overwritten, no log");
        QCOMPARE(before.index.exists, fault != "overwritten, no log" && fault != "overwritten, no index");

        QString box;
        try {
            ProgrammStart(h.c);
            QFAIL("ProgrammStart took the file");
        } catch (const std::exception& e) {
            box = QString::fromUtf8(e.what());
        }
        QVERIFY2(
            box.startsWith(QStringLiteral("Die Date") + (fault == "dropped" ? "i " : "nbankdatei ") + file + first),
            qPrintable(box));
        QVERIFY2(box.contains(QStringLiteral("\n\rDie Datei wurde nicht verändert.\n\r")), qPrintable(box));
        QVERIFY(!h.queries.ABSDatabase1.isOpen());
        QCOMPARE(FileAndLog(file), before);
    }

    // A program ended in the middle of its work: its rows are in the log, which the start
    // finds with or without the log's index, and then keeps using the file.
    void fileLeftByAKilledWriterIsTaken_data()
    {
        QTest::addColumn<bool>("withIndex");
        QTest::newRow("log and its index") << true;
        QTest::newRow("log without its index") << false;
    }
    void fileLeftByAKilledWriterIsTaken()
    {
        QFETCH(bool, withIndex);
        klw::test::DatabaseHarness h;
        const QString file = h.database.file();
        runWriter(file, newMembers(300));
        if (!withIndex)
            QVERIFY(QFile::remove(file + "-shm"));

        QVERIFY(ProgrammStart(h.c).startsWith(kWindowTitle));
        QCOMPARE(SpielerLesen(h.c, QStringLiteral("88299")), 1);
        QCOMPARE(h.queries.Q_SPIELER.fieldByName(QStringLiteral("NAME")).asString(), QStringLiteral("Vor Nach299"));
        klw::test::ganzenSpielbogenFuellen(h.sheet, 1);
        SicherungErstellen(h.c);
        QVERIFY(h.sheet.text("l_sicherung").startsWith(QStringLiteral("letzte Sicherung: ")));
    }

    // A second KLW starts while the first saves one snapshot after another: no false alarm.
    void fileAnotherKlwWritesToIsTaken()
    {
        klw::test::TestDatabase database;
        QProcess writer;
        writer.start(QCoreApplication::applicationFilePath(), {kKeepSaving, database.programFolder()});
        QVERIFY(writer.waitForStarted());
        QByteArray said;
        while (!said.contains('\n')) {
            QVERIFY2(writer.waitForReadyRead(60000), qPrintable(writer.readAllStandardError()));
            said += writer.readAllStandardOutput();
        }
        for (int start = 0; start < 10; ++start) {
            klw::test::Harness h;
            h.c.programFolder = database.programFolder();
            try {
                ProgrammStart(h.c);
            } catch (const std::exception& e) {
                writer.kill();
                writer.waitForFinished();
                QFAIL(e.what());
            }
            QVERIFY(h.queries.ABSDatabase1.isOpen());
        }
        QCOMPARE(writer.state(), QProcess::Running);
        writer.kill();
        QVERIFY(writer.waitForFinished());
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], kWriteThenDie) == 0)
        return writeThenDie(QString::fromLocal8Bit(argv[2]), QString::fromUtf8(argv[3]));
    if (argc == 3 && qstrcmp(argv[1], kKeepSaving) == 0)
        return keepSaving(QString::fromLocal8Bit(argv[2]));
    TestDatabaseCheck test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_database_check.moc"
