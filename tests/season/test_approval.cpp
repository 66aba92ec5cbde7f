// Approval locks a match: a correction needs a reason and is logged with its old and new
// value, and the results the table counts follow it. Matches not played and matches
// without a result.

#include <QTest>

#include "league/table.h"
#include "sample_season.h"
#include "season/approval.h"
#include "season/intake_outcome.h"
#include "season/league_rules.h"

using klw::test::FilledSheet;
using klw::test::SampleSeason;

namespace {

// A fixed time is handed to approval and corrections so the correction log can be compared with it
// exactly; the 5 seconds show the log keeps the time to the second.
const QDateTime kNoon(QDate(2027, 3, 20), QTime(12, 0, 5));

}  // namespace

// Each test builds its own SampleSeason in a fresh temporary folder, so no record, approval or log
// entry carries over from one test to the next.
class TestApproval : public QObject {
    Q_OBJECT

private slots:
    // Where a match stands for the official, by what happened to it.
    void matchState_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("state");
        // Match day 5 has no record and no no-show, so it has no result at all.
        QTest::newRow("nothing came") << "nothing"
                                      << "Ergebnis fehlt";
        QTest::newRow("result file taken") << "taken"
                                           << "geprüft";
        // A no-show without any record counts as checked, the same as a taken result file.
        QTest::newRow("a team did not turn up") << "no show"
                                                << "geprüft";
        QTest::newRow("approved") << "approved"
                                  << "freigegeben";
        // Records that clash for one match keep it at eingelesen until the official decides; a
        // record held by a failed check does the same, so neither case reaches geprüft.
        QTest::newRow("two records in conflict") << "conflict"
                                                 << "eingelesen";
        QTest::newRow("held by a failed check") << "failed check"
                                                << "eingelesen";
    }
    void matchState()
    {
        QFETCH(QString, situation);
        QFETCH(QString, state);
        SampleSeason s;
        const qint64 match = s.fixtureId(5);
        // The conflict case needs the first file taken before a second one can clash with it.
        if (situation == "taken" || situation == "approved" || situation == "conflict")
            klw::season::takeIncoming(s.season, FilledSheet().resultFile());
        if (situation == "approved")
            klw::season::approveMatch(s.season, match, kNoon);
        if (situation == "no show")
            klw::season::setNoShow(s.season, match, klw::league::NoShow::Guest);
        if (situation == "conflict") {
            // The second sheet differs from the first only by its remark, and that is enough to
            // make its record clash with the one already taken.
            const auto second = klw::season::takeIncoming(s.season, FilledSheet([](klw::Spielbogen& b) {
                                                                        b.setText("m_bemerkung", "Nachtrag");
                                                                    }).resultFile("zweite.txt"));
            QCOMPARE(second.front().outcome, klw::season::Outcome::Conflict);
            const auto sides = klw::season::conflictingRecords(s.season, match);
            QCOMPARE(sides.size(), size_t(2));
            QCOMPARE(sides[1].fileName, QStringLiteral("zweite.txt"));
            QCOMPARE(sides[1].record.remark, QStringLiteral("Nachtrag"));
            // Taking the second record also marks the first received record as Conflict, so both
            // sides of the clash show it.
            QCOMPARE(klw::season::receivedOutcome(s.season, sides[0].receivedId)->outcome,
                     klw::season::Outcome::Conflict);
        }
        if (situation == "failed check") {
            // A pass number no member of the season has.
            const auto held = klw::season::takeIncoming(s.season, FilledSheet([](klw::Spielbogen& b) {
                                                                      // 99999 replaces the first home player's pass
                                                                      // number; the record is refused but is still tied to
                                                                      // match day 5 through its fixtureId.
                                                                      b.setText(klw::kPlayerRows[0].passNr, "99999");
                                                                  }).resultFile());
            QCOMPARE(held.front().outcome, klw::season::Outcome::Refused);
            QCOMPARE(held.front().fixtureId, match);
        }
        // matchStateName gives the German label that the data rows name.
        QCOMPARE(klw::season::matchStateName(klw::season::matchState(s.season, match)), state);
    }

    // Only approved results count; approving needs a result and happens once.
    void approvedResultsCount()
    {
        SampleSeason s;
        klw::season::takeIncoming(s.season, FilledSheet().resultFile());
        // A taken result is not counted yet: approvedResults stays empty until the match is
        // approved.
        QVERIFY(klw::season::approvedResults(s.season, "A1-Liga").empty());
        // Match day 6 has no record, so approving it throws.
        QVERIFY_THROWS_EXCEPTION(klw::season::SeasonError, klw::season::approveMatch(s.season, s.fixtureId(6)));
        // approveAll approves the one match that has a result and returns the count; a second call
        // finds none left.
        QCOMPARE(klw::season::approveAll(s.season, kNoon), 1);
        QCOMPARE(klw::season::approveAll(s.season, kNoon), 0);
        // An approved match cannot be approved again.
        QVERIFY_THROWS_EXCEPTION(klw::season::SeasonError, klw::season::approveMatch(s.season, s.fixtureId(5)));

        const auto results = klw::season::approvedResults(s.season, "A1-Liga");
        QCOMPARE(results.size(), size_t(1));
        QCOMPARE(results[0].record.homeTeam, QStringLiteral("Dart Club"));
        // FinalScore holds 25:15 first and 11:5 second; the correction log below writes the last
        // pair first.
        QCOMPARE(results[0].record.totals, (klw::FinalScore{25, 15, 11, 5}));
    }

    // A correction of an approved match: refused without a reason, then logged and counted.
    void correctionNeedsReasonAndIsLogged()
    {
        SampleSeason s;
        klw::season::takeIncoming(s.season, FilledSheet().resultFile());
        // Before approval a correction is refused, even with a reason.
        QVERIFY_THROWS_EXCEPTION(
            klw::season::SeasonError,
            klw::season::correctFinalScore(s.season, s.fixtureId(5), {24, 16, 10, 6}, "Einspruch", kNoon));
        klw::season::approveMatch(s.season, s.fixtureId(5), kNoon);
        try {
            // A reason made only of blanks counts as no reason.
            klw::season::correctFinalScore(s.season, s.fixtureId(5), {24, 16, 10, 6}, "  ", kNoon);
            QFAIL("corrected without a reason");
        } catch (const klw::season::SeasonError& e) {
            QCOMPARE(e.message(), QStringLiteral("Die Begegnung A1-Liga, 5. Spieltag: Dart Club – Bulls Eye ist "
                                                 "freigegeben: eine Korrektur braucht einen Grund."));
        }
        // Refused corrections leave nothing in the log.
        QVERIFY(klw::season::corrections(s.season).empty());

        klw::season::correctFinalScore(s.season, s.fixtureId(5), {24, 16, 10, 6}, "Spiel 7 falsch übertragen", kNoon);
        // The no-show is logged one minute later with its own reason, as the second entry.
        klw::season::setNoShow(s.season, s.fixtureId(5), klw::league::NoShow::Guest, "Gast nicht angetreten",
                               kNoon.addSecs(60));
        const auto log = klw::season::corrections(s.season);
        QCOMPARE(log.size(), size_t(2));
        QCOMPARE(log[0].when, kNoon);
        QCOMPARE(log[0].match, QStringLiteral("A1-Liga, 5. Spieltag: Dart Club – Bulls Eye"));
        QCOMPARE(log[0].field, QStringLiteral("Endstand"));
        QCOMPARE(log[0].reason, QStringLiteral("Spiel 7 falsch übertragen"));
        QCOMPARE(log[0].oldValue, QStringLiteral("11:5 25:15"));
        QCOMPARE(log[0].newValue, QStringLiteral("10:6 24:16"));
        QCOMPARE(log[1].field, QStringLiteral("kampflos"));
        // No no-show was set before, so the old value is empty.
        QCOMPARE(log[1].oldValue, QString());
        QCOMPARE(log[1].newValue, QStringLiteral("Gast"));

        // Both the corrected score and the no-show reach the results the table counts.
        const auto results = klw::season::approvedResults(s.season, "A1-Liga");
        QCOMPARE(results[0].record.totals, (klw::FinalScore{24, 16, 10, 6}));
        QCOMPARE(results[0].noShow, klw::league::NoShow::Guest);
    }

    // A match a team did not turn up to is a result without a record; a match past its day
    // with neither is missing.
    void noShowAndOpenMatches()
    {
        SampleSeason s;
        // On 22.03.2027, match days 5 (14.03.) and 6 (21.03.) are past with no result, while day 7
        // (28.03.) is not yet due.
        QCOMPARE(klw::season::openMatches(s.season, QDate(2027, 3, 22)).size(), size_t(2));
        // A home no-show gives day 6 a result without a record, so only day 5 stays open.
        klw::season::setNoShow(s.season, s.fixtureId(6), klw::league::NoShow::Home);
        QCOMPARE(klw::season::openMatches(s.season, QDate(2027, 3, 22)).size(), size_t(1));
        QCOMPARE(klw::season::openMatches(s.season, QDate(2027, 3, 22)).front().matchDay, 5);
        // A week later day 7 is due as well, so days 5 and 7 are open.
        QCOMPARE(klw::season::openMatches(s.season, QDate(2027, 3, 29)).size(), size_t(2));
        // A no-show set before approval needs no reason and is not logged.
        QVERIFY(klw::season::corrections(s.season).empty());

        // Only day 6 has a result, so approveAll approves one match.
        QCOMPARE(klw::season::approveAll(s.season), 1);
        const auto table =
            klw::league::leagueTable(klw::season::approvedResults(s.season, "A1-Liga"),
                                     klw::season::leagueRules(s.season, "A1-Liga"), s.season.teams("A1-Liga"));
        // Dart Club II was the guest of the home no-show on day 6 and leads with the 16 games
        // credited for it.
        QCOMPARE(table.front().team, QStringLiteral("Dart Club II"));
        QCOMPARE(table.front().gamesWon, 16);
    }
};

// The tests need no GUI application object.
QTEST_GUILESS_MAIN(TestApproval)
#include "test_approval.moc"
