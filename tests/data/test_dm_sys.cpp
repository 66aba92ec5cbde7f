// The query operations of DM_SYS and the statement building, over a fresh copy of the
// shipped database.

#include <QTest>

#include "data/dm_sys.h"
#include "data/queries.h"
#include "data/statement_format.h"
#include "support/testdatabase.h"

using klw::Format;
using klw::FormatValue;
using klw::db::Dataset;

// Qt Test calls init before each slot and cleanup after it, so every slot gets its own database
// copy and Queries. dm_ is built once with the object and serves all slots; it is only ever handed
// the datasets of the current q_.
class TestDmSys : public QObject {
    Q_OBJECT

    klw::test::TestDatabase* database_ = nullptr;
    // Owned by the test and replaced in each init; it holds the connection ABSDatabase1 and the
    // datasets Q_SICH, Q_SPIELER, Q_LESEN and Q_DELETE that the slots drive.
    klw::Queries* q_ = nullptr;
    klw::TDM_SYS dm_;

    // Counts rows with a dataset of its own, so the query under test keeps its position and state.
    // The where text must start with a blank: " where LFDNRI = 1" gives "select count(*) n from
    // SICHERUNG where LFDNRI = 1", and the alias n is the column read back.
    int count(const QString& table, const QString& where = QString())
    {
        Dataset d(q_->ABSDatabase1);
        d.open(QStringLiteral("select count(*) n from ") + table + where);
        return d.fieldByName(QStringLiteral("n")).asInteger();
    }

    // The save of a snapshot up to its post: an empty result, edit, append, number.
    void startSnapshot(int lfdnr)
    {
        // The always-false condition gives an empty result, so ABSQueryOpen returns 0; it returns
        // 1 where rows come back.
        QCOMPARE(dm_.ABSQueryOpen(q_->Q_SICH, QStringLiteral("select * from SICHERUNG where 1 = 2")), 0);
        // Any std::exception from editing the empty result is swallowed so the append below still
        // runs.
        try {
            dm_.ABSQueryEdit(q_->Q_SICH);
        } catch (const std::exception&) {}
        // On an open query the append returns 1 and leaves a pending insert, so the table and
        // column given here do not matter.
        QCOMPARE(dm_.ABSQueryAppend(q_->Q_SICH, QStringLiteral("SICHERUNG"), QStringLiteral("SAISONX")), 1);
        // Only the number is set and the post is left to the caller, so a test can set more fields
        // or bring in a fault first.
        q_->Q_SICH.fieldByName(QStringLiteral("LFDNRI")).setAsInteger(lfdnr);
    }

private slots:
    // Emptying SICHERUNG makes every slot start from no snapshots. This keeps the empty case of
    // highestSnapshotNumber empty, and lets failedPostReturnsOneAndLeavesNoRow count exactly one
    // row.
    void init()
    {
        database_ = new klw::test::TestDatabase;
        q_ = new klw::Queries;
        q_->ABSDatabase1.open(database_->file());
        q_->ABSDatabase1.execute(QStringLiteral("delete from SICHERUNG"));
    }
    // q_ goes first so its connection is closed before database_ is destroyed.
    void cleanup()
    {
        delete q_;
        delete database_;
    }

    // Format puts the value in place of %s, doubles each single quote and copies the rest of the
    // fragment as is, blanks included.
    void fragmentsKeepTheirBlanksAndDoubleQuotes_data()
    {
        QTest::addColumn<QString>("fragment");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("statement");
        QTest::newRow("leading blanks kept") << "   and HTEAMX = '%s' "
                                             << "Adler"
                                             << "   and HTEAMX = 'Adler' ";
        QTest::newRow("quote doubled") << " where PASSNR = '%s' "
                                       << "12'3"
                                       << " where PASSNR = '12''3' ";
        // Each quote of ' or '1'='1 is doubled, so the whole text stays inside one string literal
        // and is compared as a value.
        QTest::newRow("quoted condition stays a value") << " where PASSNR = '%s' "
                                                        << "' or '1'='1"
                                                        << " where PASSNR = ''' or ''1''=''1' ";
        // Percent signs in the value are not escaped, so a like keeps them as wildcards, and they
        // are not read as further specifiers.
        QTest::newRow("wildcards of the value untouched") << " and ((NACHNAME like '%s') or "
                                                          << "%Meier%"
                                                          << " and ((NACHNAME like '%Meier%') or ";
    }
    void fragmentsKeepTheirBlanksAndDoubleQuotes()
    {
        QFETCH(QString, fragment);
        QFETCH(QString, value);
        QFETCH(QString, statement);
        QCOMPARE(Format(fragment, value), statement);
        // %d takes an int: 7 gives "7".
        QCOMPARE(Format(u"   and SPIELTAGI = %d ", 7), QStringLiteral("   and SPIELTAGI = 7 "));
        // A QString given for %d throws std::logic_error instead of being formatted.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, Format(u"   and SPIELTAGI = %d ", QStringLiteral("7")));
    }

    // A value with quotes is stored and found as typed and selects nothing else.
    void quotedValuesAreStoredAndFoundAsTyped_data()
    {
        QTest::addColumn<QString>("passnr");
        QTest::newRow("pass number") << "12'3";
        QTest::newRow("name") << "O'Neill";
        QTest::newRow("always-true condition") << "' or '1'='1";
        QTest::newRow("second statement") << "x'; delete from Mitglied; --";
    }
    // The look-up first returns 0, proving the value absent. After the post it finds exactly one
    // row holding the value as typed. So "' or '1'='1" does not match every member, and for the
    // second-statement row no delete has run, as members + 1 shows.
    void quotedValuesAreStoredAndFoundAsTyped()
    {
        QFETCH(QString, passnr);
        const int members = count(QStringLiteral("Mitglied"));
        const QString lookUp = QStringLiteral("select * from Mitglied") + Format(u" where PASSNR = '%s' ", passnr);
        QCOMPARE(dm_.ABSQueryOpen(q_->Q_SPIELER, lookUp), 0);

        // Opening the whole table returns 1 because Mitglied has rows; edit and append then add a
        // new row to that open result.
        QCOMPARE(dm_.ABSQueryOpen(q_->Q_SPIELER, QStringLiteral("select * from Mitglied")), 1);
        dm_.ABSQueryEdit(q_->Q_SPIELER);
        QCOMPARE(dm_.ABSQueryAppend(q_->Q_SPIELER, QStringLiteral("Mitglied"), QStringLiteral("PASSNR")), 1);
        q_->Q_SPIELER.fieldByName(QStringLiteral("PASSNR")).setAsString(passnr);
        // ABSQueryPost returns 0 on success and 1 on failure.
        QCOMPARE(dm_.ABSQueryPost(q_->Q_SPIELER), 0);

        QCOMPARE(dm_.ABSQueryOpen(q_->Q_SPIELER, lookUp), 1);
        QCOMPARE(q_->Q_SPIELER.recordCount(), 1);
        QCOMPARE(q_->Q_SPIELER.fieldByName(QStringLiteral("PASSNR")).asString(), passnr);
        QCOMPARE(count(QStringLiteral("Mitglied")), members + 1);
        // The delete built with the same Format removes only the row just added, bringing the
        // count back to members.
        dm_.ABSQueryUpdate(q_->Q_DELETE,
                           QStringLiteral("delete from Mitglied") + Format(u" where PASSNR = '%s' ", passnr));
        QCOMPARE(count(QStringLiteral("Mitglied")), members);
    }

    void openEmptyResultThenAppendToIt()
    {
        // Number 1 in an emptied table, so the count below can only see this row.
        startSnapshot(1);
        q_->Q_SICH.fieldByName(QStringLiteral("SAISONX")).setAsString(QStringLiteral("2006"));
        QCOMPARE(dm_.ABSQueryPost(q_->Q_SICH), 0);
        QCOMPARE(count(QStringLiteral("SICHERUNG"), QStringLiteral(" where LFDNRI = 1 and SAISONX = '2006'")), 1);
    }

    // The open query is on Mitglied, so the appended row goes there. The table SICHERUNG and
    // column SAISONX are ignored, the sql stays unchanged and SICHERUNG stays empty.
    void appendOnAnOpenQueryRunsNoStatement()
    {
        const QString sql = QStringLiteral("select * from Mitglied where PASSNR = 'nicht vergeben'");
        QCOMPARE(dm_.ABSQueryOpen(q_->Q_SPIELER, sql), 0);
        QCOMPARE(dm_.ABSQueryAppend(q_->Q_SPIELER, QStringLiteral("SICHERUNG"), QStringLiteral("SAISONX")), 1);
        QCOMPARE(q_->Q_SPIELER.sql(), sql);
        q_->Q_SPIELER.fieldByName(QStringLiteral("PASSNR")).setAsString(QStringLiteral("nicht vergeben"));
        QCOMPARE(dm_.ABSQueryPost(q_->Q_SPIELER), 0);
        QCOMPARE(count(QStringLiteral("Mitglied"), QStringLiteral(" where PASSNR = 'nicht vergeben'")), 1);
        QCOMPARE(count(QStringLiteral("SICHERUNG")), 0);
    }

    // On a closed query a non-empty column gives "select * from <table>  Nolock  where '<column>'
    // = ''", blanks as shown. The quoted column is a string literal that never equals '', so the
    // result is empty. An empty column takes the table text as the whole statement.
    void appendOnAClosedQueryOpensItFirst_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("result");
        QTest::newRow("empty result of the table") << "SICHERUNG"
                                                   << "SAISONX"
                                                   << "select * from SICHERUNG  Nolock  where 'SAISONX' = ''" << 1;
        QTest::newRow("table text is the statement") << "select * from LIGA where 1 = 2"
                                                     << ""
                                                     << "select * from LIGA where 1 = 2" << 1;
        // The test expects a result of this single column to refuse the insert: the append returns
        // 0 and the query stays in Browse.
        QTest::newRow("result that cannot take rows") << "select PASSNR from Mitglied"
                                                      << ""
                                                      << "select PASSNR from Mitglied" << 0;
    }
    void appendOnAClosedQueryOpensItFirst()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, statement);
        QFETCH(int, result);
        QCOMPARE(dm_.ABSQueryAppend(q_->Q_LESEN, table, column), result);
        QCOMPARE(q_->Q_LESEN.sql(), statement);
        // 1 means a pending insert; 0 leaves the opened query browsing.
        QCOMPARE(q_->Q_LESEN.state(), result ? Dataset::State::Insert : Dataset::State::Browse);
    }

    // date: the empty date mask throws on assignment. number: LFDNRI 1 already belongs to the
    // first snapshot. browse: cancel drops the pending row. closed: there is no open dataset to
    // post.
    void failedPostReturnsOneAndLeavesNoRow_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("empty date mask assigned") << "date";
        QTest::newRow("snapshot number taken") << "number";
        QTest::newRow("no pending row") << "browse";
        QTest::newRow("query closed") << "closed";
    }
    void failedPostReturnsOneAndLeavesNoRow()
    {
        QFETCH(QString, fault);
        // The first snapshot is posted without a season, so it is the one row counted below and
        // never matches "SAISONX is not null". A stored second row, which has SAISONX 2006, would
        // break one of the two counts.
        startSnapshot(1);
        QCOMPARE(dm_.ABSQueryPost(q_->Q_SICH), 0);
        startSnapshot(2);
        q_->Q_SICH.fieldByName(QStringLiteral("SAISONX")).setAsString(QStringLiteral("2006"));
        if (fault == "date") {
            QVERIFY_THROWS_EXCEPTION(
                std::exception,
                q_->Q_SICH.fieldByName(QStringLiteral("DATUMD")).setAsString(QStringLiteral("  .  .    ")));
        } else if (fault == "number") {
            q_->Q_SICH.fieldByName(QStringLiteral("LFDNRI")).setAsInteger(1);
        } else if (fault == "browse") {
            q_->Q_SICH.cancel();
        } else {
            q_->Q_SICH.close();
        }
        // Every fault gives 1 and leaves no insert state behind.
        QCOMPARE(dm_.ABSQueryPost(q_->Q_SICH), 1);
        QVERIFY(q_->Q_SICH.state() != Dataset::State::Insert);
        QCOMPARE(count(QStringLiteral("SICHERUNG")), 1);
        QCOMPARE(count(QStringLiteral("SICHERUNG"), QStringLiteral(" where SAISONX is not null")), 0);
    }

    void updateIgnoresAFailingStatement_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("unknown table") << "delete from Mitglieder where NAME = ''";
        QTest::newRow("syntax error") << "delete from Mitglied where";
        // Two statements in one text count as a failure, and the second one, deleting all members,
        // does not run, as the unchanged count shows.
        QTest::newRow("second statement") << "delete from TEAMS where 1 = 2; delete from Mitglied";
    }
    void updateIgnoresAFailingStatement()
    {
        QFETCH(QString, sql);
        const int members = count(QStringLiteral("Mitglied"));
        // Opened beforehand so the check below shows that a failing update leaves Q_DELETE closed.
        dm_.ABSQueryOpen(q_->Q_DELETE, QStringLiteral("select * from LIGA"));
        // 1 reports the failure; ABSQueryUpdate returns instead of throwing.
        QCOMPARE(dm_.ABSQueryUpdate(q_->Q_DELETE, sql), 1);
        QVERIFY(!q_->Q_DELETE.isOpen());
        QCOMPARE(count(QStringLiteral("Mitglied")), members);
    }

    // August is saved first with LFDNRI 1 and July second. The descending order can only put
    // August first if GESPEICHERTD sorts as a date, since as dd.MM.yyyy text "31.07.2006" would
    // come before "01.08.2006".
    void datesRoundTripAndSortAsDates()
    {
        // The 250 milliseconds make the final asDateTime comparison check that the time is kept to
        // the millisecond.
        const QDateTime july(QDate(2006, 7, 31), QTime(20, 15, 2, 250));
        const QDateTime august(QDate(2006, 8, 1), QTime(9, 0, 0));
        int lfdnr = 1;
        for (const QDateTime& saved : {august, july}) {
            startSnapshot(lfdnr++);
            // DATUMD takes its text in dd.MM.yyyy form and gives it back the same way.
            q_->Q_SICH.fieldByName(QStringLiteral("DATUMD")).setAsString(saved.toString(QStringLiteral("dd.MM.yyyy")));
            q_->Q_SICH.fieldByName(QStringLiteral("GESPEICHERTD")).setAsDateTime(saved);
            QCOMPARE(dm_.ABSQueryPost(q_->Q_SICH), 0);
        }
        QCOMPARE(dm_.ABSQueryOpen(q_->Q_LESEN, QStringLiteral("select * from SICHERUNG  order by GESPEICHERTD desc")),
                 1);
        QCOMPARE(q_->Q_LESEN.fieldByName(QStringLiteral("DATUMD")).asString(), QStringLiteral("01.08.2006"));
        // As text the stored time reads back as dd.MM.yyyy hh:mm:ss.
        QCOMPARE(q_->Q_LESEN.fieldByName(QStringLiteral("GESPEICHERTD")).asString(),
                 QStringLiteral("01.08.2006 09:00:00"));
        q_->Q_LESEN.next();
        QCOMPARE(q_->Q_LESEN.fieldByName(QStringLiteral("DATUMD")).asString(), QStringLiteral("31.07.2006"));
        QCOMPARE(q_->Q_LESEN.fieldByName(QStringLiteral("GESPEICHERTD")).asDateTime(), july);
    }

    void highestSnapshotNumber_data()
    {
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<int>("highest");
        // max over no rows gives no value, which asInteger reads as 0.
        QTest::newRow("empty table") << QList<int>{} << 0;
        // 7 is stored second of three, so the result is the maximum, not the last number stored.
        QTest::newRow("filled table") << QList<int>{3, 7, 5} << 7;
    }
    void highestSnapshotNumber()
    {
        QFETCH(QList<int>, stored);
        QFETCH(int, highest);
        for (int n : stored) {
            startSnapshot(n);
            QCOMPARE(dm_.ABSQueryPost(q_->Q_SICH), 0);
        }
        // The alias written right after the parenthesis names the column LFDNRI, so it is read by
        // that name.
        QCOMPARE(dm_.ABSQueryOpen(q_->Q_LESEN, QStringLiteral("select max(LFDNRI)LFDNRI from SICHERUNG")), 1);
        QCOMPARE(q_->Q_LESEN.fieldByName(QStringLiteral("LFDNRI")).asInteger(), highest);
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, without widgets.
QTEST_GUILESS_MAIN(TestDmSys)
#include "test_dm_sys.moc"
