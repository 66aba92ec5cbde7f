// What the season makes of the records that come in: taken, already there, in conflict,
// held for assignment, refused; and which fixture a record belongs to.

#include <QTest>

#include "sample_season.h"
#include "season/approval.h"
#include "season/intake_outcome.h"
#include "season/query.h"

using klw::season::Outcome;
using klw::test::FilledSheet;
using klw::test::SampleSeason;

namespace {

// Counts every stored incoming record, whatever its outcome, so it also shows rows kept for
// conflicts, refusals and records awaiting assignment.
int storedRecords(klw::season::SeasonFile& season)
{
    return klw::season::firstValue(season.db(), QStringLiteral("select count(*) from eingang")).toInt();
}

// The outcome of the file's only record.
klw::season::RecordOutcome take(SampleSeason& s, const klw::intake::IncomingFile& file)
{
    // Every file built in these tests holds one record, so any other count ends the run at once
    // with qFatal.
    const auto outcomes = klw::season::takeIncoming(s.season, file);
    if (outcomes.size() != 1)
        qFatal("%zu outcomes", outcomes.size());
    return outcomes.front();
}

}  // namespace

// QFETCH and addColumn need both types registered with the meta-type system.
Q_DECLARE_METATYPE(klw::intake::IncomingFile)
Q_DECLARE_METATYPE(Outcome)

class TestIntakeOutcome : public QObject {
    Q_OBJECT

private slots:
    // The result file is taken for its fixture; the same file again changes nothing.
    void sameFileTwiceChangesNothing()
    {
        SampleSeason s;
        const FilledSheet sheet;
        // The default filled sheet is the sample's match day 5 fixture.
        const auto first = take(s, sheet.resultFile());
        QCOMPARE(first.outcome, Outcome::Taken);
        QCOMPARE(first.fixtureId, s.fixtureId(5));
        const auto record = klw::season::takenRecord(s.season, s.fixtureId(5));
        QVERIFY(record);

        // Same content under another file name: it is recognised as the same record, keeps the
        // first received id and adds no row.
        const auto again = take(s, sheet.resultFile(QStringLiteral("Kopie.txt")));
        QCOMPARE(again.outcome, Outcome::AlreadyThere);
        QCOMPARE(again.receivedId, first.receivedId);
        QCOMPARE(storedRecords(s.season), 1);
        QCOMPARE(klw::season::takenRecord(s.season, s.fixtureId(5)), record);
    }

    // A result file and a scan that agree are one result: the file's points and remark, the
    // scan's games.
    void agreeingFileAndScanMerge()
    {
        SampleSeason s;
        const FilledSheet sheet;
        // The scan comes first and the result file second, and both report Taken because they
        // agree.
        QCOMPARE(take(s, sheet.scan()).outcome, Outcome::Taken);
        QCOMPARE(take(s, sheet.resultFile()).outcome, Outcome::Taken);
        const auto record = klw::season::takenRecord(s.season, s.fixtureId(5));
        QVERIFY(record);
        QVERIFY(record->singles);
        QCOMPARE(record->remark, sheet.resultFile().records[0].read.record->remark);
        QCOMPARE(record->points, sheet.resultFile().records[0].read.record->points);
        // The totals come from the scan's games, and points and remark from the result file.
        QCOMPARE(record->totals, (klw::FinalScore{25, 15, 11, 5}));
    }

    // A scan that disagrees with the result file: both kept as "Widerspruch", the match
    // cannot be approved until the official settles it.
    void disagreeingScanIsAConflict()
    {
        SampleSeason s;
        QCOMPARE(take(s, FilledSheet().resultFile()).outcome, Outcome::Taken);
        // The pass numbers of home rows 4 and 5 are swapped, which the reason reports as H5 and H6
        // with file value and scan value.
        const FilledSheet swapped([](klw::Spielbogen& sheet) {
            sheet.setText(klw::kPlayerRows[4].passNr, QStringLiteral("4716"));
            sheet.setText(klw::kPlayerRows[5].passNr, QStringLiteral("4715"));
        });
        const auto conflict = take(s, swapped.scan());
        QCOMPARE(conflict.outcome, Outcome::Conflict);
        QCOMPARE(conflict.reason, QStringLiteral("Ergebnisdatei und QR-Code widersprechen sich: Passnummer H5 "
                                                 "(4715 / 4716), Passnummer H6 (4716 / 4715)."));
        // Both records are kept and marked "Widerspruch"; none of them counts as taken, so
        // approveAll() finds nothing to approve.
        QCOMPARE(storedRecords(s.season), 2);
        QCOMPARE(klw::season::firstValue(s.season.db(),
                                         QStringLiteral("select count(*) from eingang where ergebnis = 'Widerspruch'"))
                     .toInt(),
                 2);
        QVERIFY(!klw::season::takenRecord(s.season, s.fixtureId(5)));
        QCOMPARE(klw::season::approveAll(s.season), 0);

        // The official keeps the scan: its pass numbers count, the result file is set aside.
        klw::season::settleConflict(s.season, conflict.receivedId);
        QCOMPARE(klw::season::takenRecord(s.season, s.fixtureId(5))->passNumbers[4], QStringLiteral("4716"));
        QCOMPARE(klw::season::approveAll(s.season), 1);
        // A conflict that has been settled cannot be settled again.
        QVERIFY_THROWS_EXCEPTION(klw::season::SeasonError, klw::season::settleConflict(s.season, conflict.receivedId));
    }

    void refusedAndHeld_data()
    {
        QTest::addColumn<klw::intake::IncomingFile>("file");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("stored");

        // The fields are the file name, its records and a refusal for the whole file; here the
        // file itself is accepted and only its record is unreadable.
        klw::intake::IncomingFile broken{QStringLiteral("kaputt.txt"), {}, {}};
        broken.records.push_back({klw::intake::RecordSource::ResultFile, 0, klw::readResultRecord("kaputt"), "kaputt"});
        // A refused record is still stored (1 row), but a file refused as a whole stores nothing
        // (0 rows).
        QTest::newRow("unreadable record") << broken << Outcome::Refused << broken.records[0].read.refusal << 1;
        QTest::newRow("file refused as a whole")
            << klw::intake::IncomingFile{QStringLiteral("x.pdf"),
                                         {},
                                         QStringLiteral("Dateien dieser Art liest KLW Liga nicht.")}
            << Outcome::Refused << QStringLiteral("Dateien dieser Art liest KLW Liga nicht.") << 0;
        QTest::newRow("failed check")
            << FilledSheet([](klw::Spielbogen& sheet) {
                   // The first player's points become 9, which raises the sum from the 48 that all
                   // games give to 55.
                   sheet.setText(klw::kPlayerRows[0].points, QStringLiteral("9"));
               }).resultFile()
            << Outcome::Refused
            << QStringLiteral("Die Punkte der Spieler ergeben 55 statt 48, obwohl alle Spiele gespielt sind.") << 1;
        QTest::newRow("no fixture on that match day")
            << FilledSheet([](klw::Spielbogen& sheet) {
                   // Match day 9 has no fixture, so the record is held as Unassigned rather than
                   // refused.
                   sheet.setText("f_spieltag", QStringLiteral("9"));
               }).resultFile()
            << Outcome::Unassigned
            << QStringLiteral("Keine Begegnung des Spielplans passt (A1-Liga, 9. Spieltag, Dart Club – Bulls Eye).")
            << 1;
    }

    // Refused and held records are kept with their reason and change no result; a refused
    // one sent again stays refused.
    void refusedAndHeld()
    {
        QFETCH(klw::intake::IncomingFile, file);
        QFETCH(Outcome, outcome);
        QFETCH(QString, reason);
        QFETCH(int, stored);
        SampleSeason s;
        const auto o = take(s, file);
        QCOMPARE(o.outcome, outcome);
        QCOMPARE(o.reason, reason);
        QCOMPARE(storedRecords(s.season), stored);
        QVERIFY(!klw::season::takenRecord(s.season, s.fixtureId(5)));
        // Sending a refused file again must give Refused again and, as the next check shows, add
        // no row.
        if (outcome == Outcome::Refused)
            QCOMPARE(take(s, file).outcome, Outcome::Refused);
        QCOMPARE(storedRecords(s.season), stored);
    }

    // A record held because a pass number is nobody's is taken when it comes again after
    // the official confirmed the member.
    void heldRecordCheckedAgain()
    {
        SampleSeason s;
        // Removes member 820 directly in the database, so the otherwise valid sheet names a pass
        // number of nobody.
        klw::season::run(s.season.db(), QStringLiteral("delete from mitglied where passnummer = '820'"));
        const auto held = take(s, FilledSheet().resultFile());
        // The outcome is Refused, and the reason names the pass number and its row G6.
        QCOMPARE(held.outcome, Outcome::Refused);
        QVERIFY2(held.reason.startsWith(QStringLiteral("Die Passnummer 820 (G6) ist kein Mitglied")),
                 qPrintable(held.reason));
        QCOMPARE(take(s, FilledSheet().resultFile()).outcome, Outcome::Refused);

        s.season.addMember("820", "Lena Lorenz", "A1-Liga", "Bulls Eye");
        const auto again = take(s, FilledSheet().resultFile());
        QCOMPARE(again.outcome, Outcome::Taken);
        // After the member is added, the same record passes, and the existing row is reused: same
        // received id, still one row.
        QCOMPARE(again.receivedId, held.receivedId);
        QCOMPARE(storedRecords(s.season), 1);
        QVERIFY(klw::season::takenRecord(s.season, s.fixtureId(5)));
    }

    // A held record assigned by the official goes through the checks and is taken.
    void heldRecordAssigned()
    {
        SampleSeason s;
        const auto held = take(s, FilledSheet([](klw::Spielbogen& sheet) {
                                      sheet.setText("f_spieltag", QStringLiteral("9"));
                                  }).resultFile());
        QCOMPARE(held.outcome, Outcome::Unassigned);
        // Assigning by hand runs the same checks as taking, so the result is Taken and not just
        // stored.
        const auto assigned = klw::season::assignRecord(s.season, held.receivedId, s.fixtureId(5));
        QCOMPARE(assigned.outcome, Outcome::Taken);
        QVERIFY(klw::season::takenRecord(s.season, s.fixtureId(5)));
        // A record that is already assigned cannot be assigned to another fixture.
        QVERIFY_THROWS_EXCEPTION(klw::season::SeasonError,
                                 klw::season::assignRecord(s.season, held.receivedId, s.fixtureId(6)));
    }

    // A record for a match already approved is refused; the approved result stays.
    void approvedMatchTakesNoRecord()
    {
        SampleSeason s;
        QCOMPARE(take(s, FilledSheet().resultFile()).outcome, Outcome::Taken);
        // The result file's record is approved before the scan arrives.
        klw::season::approveMatch(s.season, s.fixtureId(5));
        const auto late = take(s, FilledSheet().scan());
        QCOMPARE(late.outcome, Outcome::Refused);
        QVERIFY(late.reason.contains(QStringLiteral("schon freigegeben")));
        // The taken record still has no singles, so the scan's games were not merged into the
        // approved result.
        QVERIFY(!klw::season::takenRecord(s.season, s.fixtureId(5))->singles);
    }

    void shortenedNames_data()
    {
        QTest::addColumn<bool>("membersKnown");
        QTest::newRow("pass numbers break the tie") << true;
        QTest::newRow("nobody's pass numbers: held") << false;
    }

    // Names the QR code cut short match the fixtures they start; where two fit, the
    // season's members decide, or the record is held.
    void shortenedNames()
    {
        QFETCH(bool, membersKnown);
        // The names are too long for the QR code, and they differ only in the final number, which
        // the cut removes.
        const QString club = QStringLiteral("Dartfreunde Überlingen-Süd am Bodensee von 1987 e. V., Mannschaft ");
        const QString guests = QStringLiteral("Schwarze Pfeile Überlingen-Nord am Bodensee e. V., Mannschaft ");
        // Two fixtures on match day 5 fit the cut names; team "2" is listed first, so taking the
        // first fixture that fits would be wrong.
        const QByteArray plan = QStringLiteral("A1-Liga;5;14.03.2027;%1;%2\nA1-Liga;5;14.03.2027;%3;%4\n")
                                    .arg(club + "2", guests + "2", club + "1", guests + "1")
                                    .toUtf8();
        SampleSeason s(plan, {club + "1", guests + "1", club + "2", guests + "2"});
        if (!membersKnown)
            klw::season::run(s.season.db(), QStringLiteral("delete from mitglied"));
        const FilledSheet sheet([&](klw::Spielbogen& sheet) {
            sheet.setText("f_Heimteam", club + "1");
            sheet.setText("f_gastteam", guests + "1");
        });
        const auto scan = sheet.scan();
        const klw::MatchRecord& read = *scan.records[0].read.record;
        QVERIFY(read.homeTeamMaybeShortened && read.guestTeamMaybeShortened);
        // The read names are prefixes of the common part of the long names, so the record alone
        // fits both fixtures.
        QVERIFY2(club.startsWith(read.homeTeam) && guests.startsWith(read.guestTeam), qPrintable(read.homeTeam));

        const auto o = take(s, scan);
        if (membersKnown) {
            QCOMPARE(o.outcome, Outcome::Taken);
            const auto fixtures = klw::season::fixtures(s.season);
            const auto match =
                std::find_if(fixtures.begin(), fixtures.end(), [&](const auto& f) { return f.id == o.fixtureId; });
            QVERIFY(match != fixtures.end());
            // The members' pass numbers chose the fixture of team "1", the one on the sheet.
            QCOMPARE(match->home, club + "1");
        } else {
            QCOMPARE(o.outcome, Outcome::Unassigned);
            QVERIFY(o.reason.startsWith(QStringLiteral("Mehrere Begegnungen des Spielplans passen")));
        }
    }
};

QTEST_GUILESS_MAIN(TestIntakeOutcome)
#include "test_intake_outcome.moc"
