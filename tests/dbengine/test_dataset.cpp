// The database engine over a fresh copy of the shipped database: connecting, holding
// results, field conversions, and changing rows.

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <cmath>
#include <limits>
#include <unistd.h>

#include "dbengine/connection.h"
#include "dbengine/dataset.h"
#include "dbengine/error.h"
#include "dbengine/values.h"
#include "support/file_state.h"
#include "support/testdatabase.h"

using klw::db::Connection;
using klw::db::Dataset;
using klw::db::Error;

namespace {

// Opens a throwaway dataset on the query and reads column "n" of its first row as an integer, so
// every query passed here must alias its single value as n, as in "select count(*) n from ...".
int number(Connection& connection, const QString& sql)
{
    Dataset d(connection);
    d.open(sql);
    return d.fieldByName(QStringLiteral("n")).asInteger();
}

// Runs f and returns the text of a klw::db::Error it throws. It returns an empty string when
// nothing is thrown, so a comparison with an expected message then fails. Exceptions of any other
// type are not caught here.
QString thrownMessage(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Error& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

}  // namespace

// Qt Test calls init before and cleanup after each test function and each data row, so every case
// runs on its own fresh copy of the database with an empty SICHERUNG table.
class TestDataset : public QObject {
    Q_OBJECT

    klw::test::TestDatabase* database_ = nullptr;
    // Created in init after database_ and deleted in cleanup before it, so the connection is gone
    // before its database object is deleted.
    Connection* connection_ = nullptr;

    // Valid only between init and cleanup, because it dereferences connection_ without a check.
    Connection& db() { return *connection_; }

    // A new pending snapshot row with its number set.
    void appendSnapshot(Dataset& d, int number)
    {
        // The condition 1 = 2 selects no rows, so the dataset gets the table's columns with an
        // empty result and append adds its only row. Reopening also drops whatever d held before,
        // so the helper can be called again on the same dataset.
        d.open(QStringLiteral("select * from SICHERUNG where 1 = 2"));
        d.append();
        // Only the key is set; the caller may set more fields, and it decides when to post.
        d.fieldByName(QStringLiteral("LFDNRI")).setAsInteger(number);
    }

private slots:
    void init()
    {
        database_ = new klw::test::TestDatabase;
        connection_ = new Connection;
        connection_->open(database_->file());
        // Emptying SICHERUNG lets the tests count from zero and use the numbers 1 to 5 without
        // clashing with rows in the shipped file.
        connection_->execute(QStringLiteral("delete from SICHERUNG"));
    }
    void cleanup()
    {
        delete connection_;
        delete database_;
    }

    // A file that cannot serve is refused with the kind of its fault, and stays as it was,
    // byte for byte and with its time of change: never silently made a new database.
    void openRefusesWhatIsNoUsableDatabase_data()
    {
        // Each row names a setup branch of the test body, the text the error message must start
        // with, and the expected Error::Kind as an int.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("kind");
        QTest::newRow("missing file") << "missing"
                                      << "unable to open database file" << int(Error::Kind::Missing);
        QTest::newRow("0 bytes") << "empty"
                                 << "database file is empty" << int(Error::Kind::Empty);
        QTest::newRow("text file") << "text"
                                   << "file is not a database" << int(Error::Kind::NotADatabase);
        QTest::newRow("random bytes") << "random"
                                      << "file is not a database" << int(Error::Kind::NotADatabase);
        QTest::newRow("cut after its first page") << "truncated"
                                                  << "database disk image is" << int(Error::Kind::Damaged);
        QTest::newRow("foreign database")
            << "foreign"
            << "no such table: Mitglied; no such table: LIGA" << int(Error::Kind::Foreign);
        QTest::newRow("a column missing") << "column"
                                          << "no such column: Mitglied.NICKNAMEX" << int(Error::Kind::Foreign);
        QTest::newRow("locked, rollback journal") << "locked"
                                                  << "database is locked" << int(Error::Kind::Busy);
        QTest::newRow("locked, write-ahead log") << "locked wal"
                                                 << "database is locked" << int(Error::Kind::Busy);
        QTest::newRow("write-protected file") << "readonly"
                                              << "attempt to write a readonly database" << int(Error::Kind::ReadOnly);
    }
    void openRefusesWhatIsNoUsableDatabase()
    {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        QFETCH(int, kind);
        // The file under test sits in its own folder beside the test database, so the FileState
        // comparison and the read-only mount concern only this file.
        const QString folder = database_->dir.path() + QStringLiteral("/other");
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/other.abs");
        auto write = [&](const QByteArray& bytes) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        // Declared before the setup so that in the locked cases its exclusive transaction stays
        // open through c.open below, until the test returns.
        Connection other;
        klw::test::ReadOnlyFolder readOnly;
        if (setup == "empty") {
            write(QByteArray());
        } else if (setup == "text") {
            write("Spielbericht, kein Datenbankinhalt\n");
        } else if (setup == "random") {
            // Fills 65536 bytes with random values, so the header can never read as that of a
            // database.
            QByteArray bytes(64 * 1024, Qt::Uninitialized);
            for (char& b : bytes)
                b = char(QRandomGenerator::global()->bounded(256));
            write(bytes);
        } else if (setup == "truncated") {
            QFile shipped(database_->file());
            QVERIFY(shipped.open(QIODevice::ReadOnly));
            // Keeps only the first 3 * 4096 = 12288 bytes of the shipped file, so the file starts
            // like a database and the expected refusal is damage rather than not-a-database.
            write(shipped.read(3 * 4096));
        } else if (setup == "foreign" || setup == "column") {
            QVERIFY(QFile::copy(database_->file(), path));
            Connection c;
            c.open(path);
            // "foreign" removes both tables that the open below requires and adds an unrelated
            // one, and "column" removes one required column. The foreign row's expected message
            // joins both missing tables with "; ", so the check reports every missing table, not
            // only the first.
            c.execute(setup == "foreign"
                          ? QStringLiteral("drop table Mitglied; drop table LIGA; create table Kasse (x)")
                          : QStringLiteral("alter table Mitglied drop column NICKNAMEX"));
            c.close();
        } else if (setup.startsWith("locked")) {
            QVERIFY(QFile::copy(database_->file(), path));
            if (setup == "locked wal") {
                // Opened and closed in this inner scope, before other takes its lock.
                Connection c;
                c.open(path);  // leaves the file in write-ahead-log mode
            }
            other.open(path);
            // The exclusive transaction keeps c from reading the file at all, whatever the journal
            // mode.
            other.execute(QStringLiteral("begin exclusive"));
        } else if (setup == "readonly") {
            QVERIFY(QFile::copy(database_->file(), path));
            QFile::setPermissions(path, QFile::ReadOwner);
            // The root user ignores permission bits, so only a read-only mount can make the open
            // fail; without one the case is skipped.
            if (geteuid() == 0 && !readOnly.mount(folder))
                QSKIP("root writes to write-protected files, and no read-only mount could be made");
        }
        // Taken after the setup, other's lock included, so the comparison at the end covers only
        // what the refused open did.
        const klw::test::FileState before(path);

        Connection c;
        // With 200 ms the locked cases give up after a short wait instead of blocking the test.
        c.setBusyTimeout(200);
        // Stays Other when open throws nothing, and then the kind comparison below fails.
        Error::Kind thrownKind = Error::Kind::Other;
        const QString thrown = thrownMessage([&] {
            try {
                // The map lists the tables and columns the file must have: PASSNR and NICKNAMEX in
                // Mitglied, LIGAX in LIGA. These are what the "foreign" and "column" setups take
                // away.
                c.open(path, {{QStringLiteral("Mitglied"), {QStringLiteral("PASSNR"), QStringLiteral("NICKNAMEX")}},
                              {QStringLiteral("LIGA"), {QStringLiteral("LIGAX")}}});
            } catch (const Error& e) {
                thrownKind = e.kind();
                // Rethrows after recording the kind, so thrownMessage still receives the error and
                // returns its text.
                throw;
            }
        });
        // Only a prefix is compared; for example, the damaged-file message is checked only up to
        // "database disk image is".
        QVERIFY2(thrown.startsWith(message), qPrintable(thrown));
        // Every refusal must name the file it concerns, at the end of its message.
        QVERIFY(thrown.endsWith(path));
        QCOMPARE(int(thrownKind), kind);
        QVERIFY(!c.isOpen());
        QCOMPARE(klw::test::FileState(path), before);
        if (setup == "missing")
            QVERIFY(!QFile::exists(path));  // never silently a new empty database
    }

    // Values that a damaged or foreign file keeps in an integer column: each one outside
    // the integer range, or no whole number, is a conversion failure, stored for real in
    // an SQLite file and read back through a dataset.
    void integerReadsOfStoredValues_data()
    {
        // Inserted verbatim by arg into an update statement, so text values must carry their own
        // SQL quotes.
        QTest::addColumn<QString>("stored");  // an SQL literal
        QTest::addColumn<bool>("converts");
        QTest::addColumn<int>("value");
        // Null reads as 0 rather than failing.
        QTest::newRow("null") << "null" << true << 0;
        QTest::newRow("integer") << "7" << true << 7;
        QTest::newRow("largest int") << "2147483647" << true << 2147483647;
        // Written through a long long literal, because 2147483648 on its own does not fit in an
        // int, so -2147483648 would not have type int.
        QTest::newRow("smallest int") << "-2147483648" << true << int(-2147483648LL);
        QTest::newRow("beyond int") << "2147483648" << false << 0;
        // These digits exceed the qint64 range, so a parse to a 64-bit integer fails before any
        // range check on int.
        QTest::newRow("beyond qint64 as integer text") << "'9223372036854775808'" << false << 0;
        QTest::newRow("whole real") << "cast(3.0 as real)" << true << 3;
        QTest::newRow("fraction") << "2.5" << false << 0;
        QTest::newRow("+1e19") << "1e19" << false << 0;
        QTest::newRow("-1e19") << "-1e19" << false << 0;
        // 9e999 is beyond the range of a double, so SQLite stores it as infinity.
        QTest::newRow("+Inf") << "9e999" << false << 0;
        QTest::newRow("-Inf") << "-9e999" << false << 0;
        // A whole number, but one above the largest int (2147483647), so the range check refuses
        // it and the whole-number check alone would not.
        QTest::newRow("2^31 as real") << "2147483648.0" << false << 0;
        // Blanks around digits are accepted: ' 12 ' reads as 12.
        QTest::newRow("number as text") << "' 12 '" << true << 12;
        QTest::newRow("text") << "'sieben'" << false << 0;
        // Empty text reads as 0, like null.
        QTest::newRow("empty text") << "''" << true << 0;
    }
    void integerReadsOfStoredValues()
    {
        QFETCH(QString, stored);
        QFETCH(bool, converts);
        QFETCH(int, value);
        db().execute(QStringLiteral("update LIGA set DOPPELI = %1 where LIGAX = 'Oberliga'").arg(stored));
        Dataset d(db());
        d.open(QStringLiteral("select DOPPELI from LIGA where LIGAX = 'Oberliga'"));
        // Guards the premise that the shipped file has exactly one Oberliga row; otherwise the
        // update would change nothing.
        QCOMPARE(d.recordCount(), 1);
        if (converts) {
            QCOMPARE(d.fieldByName(QStringLiteral("DOPPELI")).asInteger(), value);
            return;
        }
        // A value that must not convert has to throw InvalidValue; if asInteger returns a value,
        // QFAIL ends the case.
        try {
            d.fieldByName(QStringLiteral("DOPPELI")).asInteger();
            QFAIL("converted");
        } catch (const Error& e) {
            QCOMPARE(e.kind(), Error::Kind::InvalidValue);
        }
    }

    // NaN never reaches a file (SQLite stores it as null); the conversion refuses it all the same.
    void integerConversionOfNaN()
    {
        // Calls the conversion directly, because no stored value can carry NaN. Both an integer
        // column and an untyped one must refuse NaN and infinity.
        QVERIFY_THROWS_EXCEPTION(Error, klw::db::toInteger(QVariant(std::nan("")), klw::db::ColumnType::Integer));
        QVERIFY_THROWS_EXCEPTION(
            Error, klw::db::toInteger(QVariant(std::numeric_limits<double>::infinity()), klw::db::ColumnType::Untyped));
    }

    // A write that fails tells why: a stale read of the file, its lock held by another
    // program, a full disk, the file gone from under the connection.
    void failedWritesTellWhy_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("kind");
        QTest::newRow("stale read") << "stale" << int(Error::Kind::StaleSnapshot);
        QTest::newRow("locked") << "locked" << int(Error::Kind::Busy);
        QTest::newRow("full") << "full" << int(Error::Kind::DiskFull);
        QTest::newRow("deleted") << "deleted" << int(Error::Kind::FileGone);
    }
    void failedWritesTellWhy()
    {
        QFETCH(QString, fault);
        QFETCH(int, kind);
        // With a timeout of 0 the locked case fails at once instead of waiting for other.
        db().setBusyTimeout(0);
        Connection other;
        other.open(database_->file());
        if (fault == "stale") {
            // db opens a transaction and reads, then other commits an insert, so db's next write
            // would build on a read the file has since moved past.
            db().execute(QStringLiteral("begin; select count(*) from Mitglied"));
            other.execute(QStringLiteral("insert into Mitglied (PASSNR) values ('1')"));
        } else if (fault == "locked") {
            // begin immediate takes the write lock while still letting db read, so only db's
            // writes fail.
            other.execute(QStringLiteral("begin immediate"));
        } else if (fault == "full") {
            Dataset pages(db());
            pages.open(QStringLiteral("pragma page_count"));
            // Caps the file at its current page count, so the loop's rows with 500-character
            // remarks soon need a page the file may not add.
            db().execute(QStringLiteral("pragma max_page_count = %1").arg(pages.fieldByName("page_count").asInteger()));
        } else {
            // Removes the file while db still has it open.
            QVERIFY(QFile::remove(database_->file()));
        }
        Dataset d(db());
        Error::Kind thrown = Error::Kind::Other;
        try {
            // In the stale, locked and deleted cases the first post already throws; only the full
            // case needs many rows. If no post throws, thrown stays Other and the comparison
            // fails.
            for (int i = 0; i < 10000; ++i) {  // until the disk is full
                // appendSnapshot reopens d each time, and i + 1 gives each row a new key from 1
                // up.
                appendSnapshot(d, i + 1);
                d.fieldByName(QStringLiteral("BEMERKUNGX")).setAsString(QString(500, QLatin1Char('x')));
                d.post();
            }
        } catch (const Error& e) {
            thrown = e.kind();
        }
        QCOMPARE(int(thrown), kind);
    }

    void cursorOverEmptyAndFilledResults()
    {
        Dataset d(db());
        d.open(QStringLiteral("select * from LIGA where LIGAX = 'Kreisliga'"));
        QVERIFY(d.isOpen());
        // An empty result is at its start and its end at once.
        QVERIFY(d.bof() && d.eof());
        // With no current row, fields read as null: an empty string and 0, not an error.
        QCOMPARE(d.fieldByName(QStringLiteral("LIGAX")).asString(), QString());  // no row reads as null
        QCOMPARE(d.fieldByName(QStringLiteral("DOPPELI")).asInteger(), 0);

        d.open(QStringLiteral("select * from LIGA where LIGAX in ('Oberliga', 'C8-Liga') order by LIGAX desc"));
        QCOMPARE(d.recordCount(), 2);
        QVERIFY(d.bof() && !d.eof());
        // Field names are matched without regard to case: "ligax" finds LIGAX.
        QCOMPARE(d.fieldByName(QStringLiteral("ligax")).asString(), QStringLiteral("Oberliga"));
        d.next();
        QCOMPARE(d.fieldByName(QStringLiteral("LIGAX")).asString(), QStringLiteral("C8-Liga"));
        QVERIFY(!d.eof());
        d.next();
        QVERIFY(d.eof());
        // After next steps past the last row, eof is set and the fields still show that last row.
        QCOMPARE(d.fieldByName(QStringLiteral("LIGAX")).asString(), QStringLiteral("C8-Liga"));
    }

    void missingColumnIsAnError()
    {
        Dataset d(db());
        // The alias follows the parenthesis without a blank, so LFDNRI is the only column of the
        // result.
        d.open(QStringLiteral("select max(LFDNRI)LFDNRI from SICHERUNG"));
        QCOMPARE(thrownMessage([&] { d.fieldByName(QStringLiteral("GESPEICHERTD")).asString(); }),
                 QStringLiteral("no such column: GESPEICHERTD"));
        d.close();
        // A closed dataset has no fields, so even its former column is reported missing.
        QCOMPARE(thrownMessage([&] { d.fieldByName(QStringLiteral("LFDNRI")); }),
                 QStringLiteral("no such column: LFDNRI"));
    }

    void statementsThatMustNotRun_data()
    {
        QTest::addColumn<bool>("asOpen");
        QTest::addColumn<QString>("sql");
        // Open takes only a statement with a result, and it must refuse the delete without running
        // it.
        QTest::newRow("open without result") << true << "delete from Mitglied";
        QTest::newRow("open with a second statement") << true << "select * from LIGA; delete from Mitglied";
        // The row counts of both tables are checked, so execute must run neither statement, not
        // even the first.
        QTest::newRow("execute with a second statement") << false << "delete from TEAMS; delete from Mitglied";
        QTest::newRow("open, syntax error") << true << "select * from Mitglied where";
    }
    void statementsThatMustNotRun()
    {
        QFETCH(bool, asOpen);
        QFETCH(QString, sql);
        // Counted before the attempt through separate datasets, so the test can tell that nothing
        // ran.
        const int members = number(db(), "select count(*) n from Mitglied");
        const int teams = number(db(), "select count(*) n from TEAMS");
        Dataset d(db());
        // Both branches of the conditional are calls of the same result type, so either can be
        // passed to the macro as one expression.
        QVERIFY_THROWS_EXCEPTION(Error, asOpen ? d.open(sql) : d.execute(sql));
        QVERIFY(!d.isOpen());
        QCOMPARE(number(db(), "select count(*) n from Mitglied"), members);
        QCOMPARE(number(db(), "select count(*) n from TEAMS"), teams);
    }

    void assignedValuesAreStoredAndReadBack_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("assigned");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("readBack");
        // Each row gives the text assigned, the column's stored text read through a cast, and the
        // text read back through the dataset.
        QTest::newRow("date") << "DATUMD"
                              << "31.07.2006"
                              << "2006-07-31"
                              << "31.07.2006";
        QTest::newRow("date with one-digit day and month") << "DATUMD"
                                                           << "1.8.2006"
                                                           << "2006-08-01"
                                                           << "01.08.2006";
        // A blank in place of a leading zero, as an edit mask leaves it, is accepted.
        QTest::newRow("date with mask blanks") << "DATUMD"
                                               << " 1.08.2006"
                                               << "2006-08-01"
                                               << "01.08.2006";
        // Date and time are stored with milliseconds, written as .000.
        QTest::newRow("date and time") << "GESPEICHERTD"
                                       << "31.07.2006 18:05:09"
                                       << "2006-07-31 18:05:09.000"
                                       << "31.07.2006 18:05:09";
        // This local time falls into the hour that the summer-time change skips; it must be stored
        // and read back as typed, not moved.
        QTest::newRow("time in the summer-time gap") << "GESPEICHERTD"
                                                     << "26.03.2006 02:30:00"
                                                     << "2006-03-26 02:30:00.000"
                                                     << "26.03.2006 02:30:00";
        QTest::newRow("integer") << "SPIELTAGI"
                                 << "7"
                                 << "7"
                                 << "7";
        // An empty string is stored as null; the cast of null stays null and reads as an empty
        // string.
        QTest::newRow("empty integer") << "R1H1SI"
                                       << ""
                                       << ""
                                       << "";
        QTest::newRow("text with quote") << "HTEAMX"
                                         << "O'Neill's Pub"
                                         << "O'Neill's Pub"
                                         << "O'Neill's Pub";
        QTest::newRow("text kept untrimmed") << "LIGAX"
                                             << " A1-Liga "
                                             << " A1-Liga "
                                             << " A1-Liga ";
    }
    void assignedValuesAreStoredAndReadBack()
    {
        QFETCH(QString, column);
        QFETCH(QString, assigned);
        QFETCH(QString, stored);
        QFETCH(QString, readBack);
        // Sets the time zone that gives the summer-time gap row its gap. The variable stays set
        // for the rest of the process.
        qputenv("TZ", "Europe/Berlin");
        Dataset d(db());
        appendSnapshot(d, 1);
        d.fieldByName(column).setAsString(assigned);
        d.post();
        // Read from the dataset itself right after post.
        QCOMPARE(d.fieldByName(column).asString(), readBack);

        Dataset raw(db());
        // The cast shows the value in the form the file keeps, independent of the dataset's
        // conversions.
        raw.open(QStringLiteral("select cast(%1 as text) v from SICHERUNG where LFDNRI = 1").arg(column));
        QCOMPARE(raw.fieldByName(QStringLiteral("v")).asString(), stored);
        // A new dataset reads from the file, so the read-back does not rely on values held by d.
        Dataset again(db());
        again.open(QStringLiteral("select * from SICHERUNG"));
        QCOMPARE(again.fieldByName(column).asString(), readBack);
    }

    void invalidAssignmentFailsAndBlocksThePost_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("assigned");
        QTest::newRow("empty date mask") << "DATUMD"
                                         << "  .  .    ";
        QTest::newRow("no such day") << "DATUMD"
                                     << "31.02.2006";
        QTest::newRow("two-digit year") << "DATUMD"
                                        << "01.08.06";
        QTest::newRow("ISO text") << "DATUMD"
                                  << "2006-08-01";
        QTest::newRow("date with time") << "DATUMD"
                                        << "01.08.2006 10:00";
        QTest::newRow("no such hour") << "GESPEICHERTD"
                                      << "01.08.2006 24:00:00";
        QTest::newRow("integer with letters") << "SPIELTAGI"
                                              << "7a";
    }
    void invalidAssignmentFailsAndBlocksThePost()
    {
        QFETCH(QString, column);
        QFETCH(QString, assigned);
        Dataset d(db());
        appendSnapshot(d, 1);
        // The failed assignment throws. A later valid assignment to another field must not clear
        // its effect, and post must still refuse the row.
        QVERIFY_THROWS_EXCEPTION(Error, d.fieldByName(column).setAsString(assigned));
        d.fieldByName(QStringLiteral("SAISONX")).setAsString(QStringLiteral("2006"));
        QVERIFY_THROWS_EXCEPTION(Error, d.post());
        // Nothing of the refused row reached the table.
        QCOMPARE(number(db(), "select count(*) n from SICHERUNG"), 0);
    }

    void appendStoresTheNewRowWithItsDefaults()
    {
        Dataset d(db());
        d.open(QStringLiteral("select * from Mitglied"));
        // Counted before append, since the new row joins the same result.
        const int before = d.recordCount();
        d.append();
        d.fieldByName(QStringLiteral("PASSNR")).setAsString(QStringLiteral("99001"));
        d.post();
        QCOMPARE(d.recordCount(), before + 1);
        // recNo counts from 0, so a value equal to the old count means the stored row is now the
        // last one.
        QCOMPARE(d.recNo(), before);
        // The key is assigned by the database on insert and read back into the dataset.
        QVERIFY(d.fieldByName(QStringLiteral("ID")).asInteger() > 0);
        QVERIFY(!d.fieldByName(QStringLiteral("NAME")).isNull());
        // NAME holds the column's default, an empty string, not null. The check below shows
        // VORNAME stored the same way.
        QCOMPARE(d.fieldByName(QStringLiteral("NAME")).asString(), QString());
        QCOMPARE(number(db(), "select count(*) n from Mitglied where PASSNR = '99001' and VORNAME = ''"), 1);
    }

    void editChangesOnlyTheCurrentRow()
    {
        Dataset d(db());
        d.open(QStringLiteral("select * from Mitglied order by PASSNR"));
        // Moves to the second row, so the edit must change a row that is not the first.
        d.next();
        const QString passnr = d.fieldByName(QStringLiteral("PASSNR")).asString();
        d.edit();
        d.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Kalle Kötter"));
        d.fieldByName(QStringLiteral("TEAM")).setAsString(QStringLiteral("DC Adler Bottrop"));
        d.post();
        // post ends the edit and returns the dataset to browsing.
        QCOMPARE(d.state(), Dataset::State::Browse);
        QCOMPARE(number(db(), "select count(*) n from Mitglied where NAME = 'Kalle Kötter'"), 1);
        // The one changed row is the one read before the edit, found by its PASSNR.
        QCOMPARE(
            number(db(), QStringLiteral("select count(*) n from Mitglied where NAME = 'Kalle Kötter' and PASSNR = '%1'")
                             .arg(passnr)),
            1);
    }

    void failedInsertLeavesNoRow()
    {
        Dataset first(db());
        appendSnapshot(first, 5);
        first.post();
        Dataset second(db());
        appendSnapshot(second, 5);
        second.fieldByName(QStringLiteral("SAISONX")).setAsString(QStringLiteral("2006"));
        // The second post breaks the key's uniqueness, and the message is SQLite's own.
        QCOMPARE(thrownMessage([&] { second.post(); }), QStringLiteral("UNIQUE constraint failed: SICHERUNG.LFDNRI"));
        // The refused row is dropped from the dataset as well, not kept as pending.
        QCOMPARE(second.recordCount(), 0);
        QCOMPARE(number(db(), "select count(*) n from SICHERUNG"), 1);
        // The first row's SAISONX is still null, so the failed insert changed nothing in it.
        QCOMPARE(number(db(), "select count(*) n from SICHERUNG where SAISONX is not null"), 0);
    }

    void editOfARowDeletedMeanwhileFails()
    {
        Dataset d(db());
        appendSnapshot(d, 3);
        d.post();
        // Deletes the row through the connection, behind the dataset's back, which still holds the
        // row.
        db().execute(QStringLiteral("delete from SICHERUNG"));
        d.edit();
        d.fieldByName(QStringLiteral("SAISONX")).setAsString(QStringLiteral("2006"));
        // edit itself still succeeds on the held row; only post fails, once the row is gone.
        QVERIFY_THROWS_EXCEPTION(Error, d.post());
        // The failed update must not bring the row back as an insert.
        QCOMPARE(number(db(), "select count(*) n from SICHERUNG"), 0);
    }

    void resultsThatCannotBeChanged_data()
    {
        QTest::addColumn<QString>("sql");
        // A result without the table's key column cannot be changed.
        QTest::newRow("without the key") << "select PASSNR, NAME from Mitglied";
        // Neither can an aggregate, even when aliased to a real column's name.
        QTest::newRow("expression") << "select max(LFDNRI)LFDNRI from SICHERUNG";
        QTest::newRow("two tables") << "select * from Mitglied m join TEAMS t on m.TEAM = t.TEAM";
    }
    void resultsThatCannotBeChanged()
    {
        QFETCH(QString, sql);
        Dataset d(db());
        d.open(sql);
        QVERIFY_THROWS_EXCEPTION(Error, d.append());
        QVERIFY_THROWS_EXCEPTION(Error, d.edit());
        // The refused calls leave the dataset browsing, not half in insert or edit.
        QCOMPARE(d.state(), Dataset::State::Browse);
    }

    void removeDeletesTheCurrentRow()
    {
        Dataset d(db());
        for (int n : {1, 2, 3}) {
            // appendSnapshot reopens d each time, so each post stores one new row with keys 1, 2
            // and 3.
            appendSnapshot(d, n);
            d.post();
        }
        d.open(QStringLiteral("select * from SICHERUNG order by LFDNRI"));
        // Moves to the row with LFDNRI 2.
        d.next();
        d.remove();
        QCOMPARE(d.recordCount(), 2);
        // After remove, the current row is the one that followed, LFDNRI 3.
        QCOMPARE(d.fieldByName(QStringLiteral("LFDNRI")).asInteger(), 3);
        QCOMPARE(number(db(), "select count(*) n from SICHERUNG where LFDNRI = 2"), 0);
        QCOMPARE(number(db(), "select count(*) n from SICHERUNG"), 2);
    }
};

// Runs the tests without a GUI application. The moc include that follows is needed because this
// class has Q_OBJECT and is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDataset)
#include "test_dataset.moc"
