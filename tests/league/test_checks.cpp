// The checks before the season takes a record: a finished sheet read from its QR code or
// its result file passes; each fault holds it with its reason.

#include <QTemporaryDir>
#include <QTest>

#include "league/checks.h"
#include "output/qr_record.h"
#include "output/result_record.h"
#include "support/fakes.h"
#include "support/filled_sheet.h"

using klw::MatchRecord;

namespace {

// The members of the filled sheet: 4711..4716 for Dart Club, 815..820 for Bulls Eye.
klw::league::Members members()
{
    // Each pass number is paired with the name at the same index in kNamen. The team follows from
    // the index alone: the first six entries go to Dart Club and every later one to Bulls Eye.
    klw::league::Members m;
    for (size_t i = 0; i < klw::test::kPassNummern.size(); ++i)
        m.insert(QString::fromLatin1(klw::test::kPassNummern[i]),
                 {QString::fromUtf8(klw::test::kNamen[i]), i < 6 ? QStringLiteral("Dart Club") : "Bulls Eye"});
    return m;
}

// Names the reader a record comes through. Each checks row picks one, so faults are tried on
// records decoded from the QR code and from the result file.
enum class From { Code, ResultFile };

// Fills the standard match, encodes it and reads it back through the chosen reader. A refusal
// stops the whole test program with qFatal, since a data row cannot go on without a record.
MatchRecord filledRecord(From from)
{
    klw::test::Harness h;
    klw::test::fillMatch(h.c, false);
    const klw::QrContent code = klw::compactRecord(h.sheet);
    // The code path reads the digits followed by the text. The result-file path reads the bytes
    // that resultRecordBytes writes for the same sheet.
    const klw::RecordRead read = from == From::Code ? klw::readCompactRecord(code.digits + code.text)
                                                    : klw::readResultRecord(klw::resultRecordBytes(h.sheet));
    if (!read.record)
        qFatal("%s", qPrintable(read.refusal));
    return *read.record;
}

using Fault = std::function<void(MatchRecord&, klw::league::Members&)>;

}  // namespace

// Both declarations are needed so that QTest::addColumn and QFETCH can carry the enum and the
// std::function as column values.
Q_DECLARE_METATYPE(From)
Q_DECLARE_METATYPE(Fault)

class TestChecks : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a reader, a fault applied to the record and to the member list, and the exact
    // reasons checkRead must return, in their order.
    void checks_data()
    {
        QTest::addColumn<From>("from");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QStringList>("reasons");
        // The fault that changes nothing: a finished sheet must then give no reason at all.
        const Fault none = [](MatchRecord&, klw::league::Members&) {};
        QTest::newRow("finished sheet from the code") << From::Code << none << QStringList();
        QTest::newRow("finished sheet from the result file") << From::ResultFile << none << QStringList();

        // Lowering H1's points by one makes the players' sum 47. Because every game is played, the
        // sum is held against 48.
        QTest::newRow("points one short")
            << From::ResultFile << Fault([](MatchRecord& r, auto&) { r.points[0] = *r.points[0] - 1; })
            << QStringList{"Die Punkte der Spieler ergeben 47 statt 48, obwohl alle "
                           "Spiele gespielt sind."};
        // Removing one player's points is reported as points missing, not as a wrong sum.
        QTest::newRow("points missing in a complete match")
            << From::ResultFile << Fault([](MatchRecord& r, auto&) { r.points[3].reset(); })
            << QStringList{"Die Begegnung ist vollständig, aber die Punkte der Spieler fehlen."};
        // Taking one game from the home total makes the match incomplete, so H1's changed points
        // raise no reason.
        QTest::newRow("an unfinished match needs no 48") << From::ResultFile << Fault([](MatchRecord& r, auto&) {
            r.totals->gamesHome -= 1;
            r.points[0] = 5;
        }) << QStringList();
        // 2 : 2 is no result a player scores by, though the game goes to the home side.
        QTest::newRow("a single at 2 : 2") << From::Code << Fault([](MatchRecord& r, auto&) {
            (*r.singles)[1].sets = std::array<int, 2>{2, 2};
            // Rescoring from the changed singles keeps totals and points consistent with the sets.
            // The only reason left is the sum of 45 against 48.
            const auto scored = klw::scoreSingles(r);
            // Cleared first so that all twelve slots come from the rescored singles and none is
            // kept from before.
            r.points = {};
            for (size_t i = 0; i < 12; ++i)
                r.points[i] = scored->points[i];
            r.totals = scored->totals;
        }) << QStringList{"Die Punkte der Spieler ergeben 45 statt 48, obwohl alle Spiele gespielt sind."};

        // The stated totals start at 25:15 sets and 11:5 games. After this fault they read 26:15
        // and 10:6, and each gives its own reason against the values the singles yield.
        QTest::newRow("totals that do not follow from the sets")
            << From::Code << Fault([](MatchRecord& r, auto&) {
                   r.totals->setsHome += 1;
                   r.totals->gamesGuest += 1;
                   r.totals->gamesHome -= 1;
               })
            << QStringList{"Die Sätze (26 : 15) folgen nicht aus den Sätzen der Spiele (25 : 15).",
                           "Die Spiele (10 : 6) folgen nicht aus den Sätzen der Spiele (11 : 5)."};
        // H1 goes from 2 to 3 and G1 from 3 to 2. The sum stays at 48, so only the two per-player
        // reasons appear.
        QTest::newRow("a player's points that do not follow")
            << From::Code << Fault([](MatchRecord& r, auto&) {
                   r.points[0] = 3;
                   r.points[6] = *r.points[6] - 1;
               })
            << QStringList{"Die Punkte von H1 (3) folgen nicht aus den Sätzen der Spiele (2).",
                           "Die Punkte von G1 (2) folgen nicht aus den Sätzen der Spiele (3)."};

        // With 819 gone from the members, the reason names its position G5 and asks to confirm it
        // for the team it played for.
        QTest::newRow("a new member to confirm")
            << From::ResultFile << Fault([](MatchRecord&, klw::league::Members& m) { m.remove("819"); })
            << QStringList{"Die Passnummer 819 (G5) ist kein Mitglied: als neues Mitglied von „Bulls Eye“ zu "
                           "bestätigen."};
        // The reason names both the registered team and the team on the sheet.
        QTest::newRow("a member of another team")
            << From::Code << Fault([](MatchRecord&, klw::league::Members& m) { m["4712"].team = "Pfeile"; })
            << QStringList{"Die Passnummer 4712 (H2) gehört zu „Pfeile“, nicht zu „Dart Club“."};
        // Copying H1's number into index 5, which is H6, gives one reason naming both positions.
        QTest::newRow("a pass number twice")
            << From::ResultFile << Fault([](MatchRecord& r, auto&) { r.passNumbers[5] = "4711"; })
            << QStringList{"Die Passnummer 4711 steht zweimal im Bogen (H1 und H6)."};
        // Clearing H5's pass number while H5 has played.
        QTest::newRow("a player who played without a pass number")
            << From::Code << Fault([](MatchRecord& r, auto&) { r.passNumbers[4].clear(); })
            << QStringList{"H5 hat gespielt, aber keine Passnummer."};
    }
    // Each row starts from a fresh record and member list, so faults never carry over between
    // rows. QTEST compares the result with the reasons column.
    void checks()
    {
        QFETCH(From, from);
        QFETCH(Fault, fault);
        MatchRecord record = filledRecord(from);
        klw::league::Members known = members();
        fault(record, known);
        QTEST(klw::league::checkRead({record, QString()}, klw::league::LeagueRules(), known), "reasons");
    }

    // A choice typed on the sheet leaves the code without the game's players; the points are
    // then not sure, and the record is held for that game alone.
    void typedChoiceHeld()
    {
        klw::test::Harness h;
        klw::test::fillMatch(h.c, false);
        h.sheet.setText("ComboBox31", QStringLiteral("h2"));
        klw::Edit56Exit(h.c, "Edit82");
        const klw::QrContent code = klw::compactRecord(h.sheet);
        const klw::RecordRead read = klw::readCompactRecord(code.digits + code.text);
        // Default rules and the full member list are used, so the single reason can only come from
        // the players of game 16.
        QCOMPARE(klw::league::checkRead(read, {}, members()),
                 QStringList{"Spiel 16: die Spieler sind nicht bekannt (auf dem Bogen stand keine der Auswahlen)."});
    }

    // A record that could not be read is held with the reader's reason.
    void unreadableRecord()
    {
        klw::test::Harness h;
        klw::test::fillMatch(h.c, false);
        QByteArray code = klw::compactRecord(h.sheet).digits + "A1-Liga\tDart Club\tBulls Eye";
        // Whatever the character at index 12 is, it is changed, to '2' if it was '1' and to '1'
        // otherwise, keeping the length. The reader then refuses the code by its check digit.
        code[12] = code[12] == '1' ? '2' : '1';
        const klw::RecordRead read = klw::readCompactRecord(code);
        // checkRead passes the reader's refusal through as the only reason.
        QCOMPARE(klw::league::checkRead(read, {}, members()),
                 QStringList{"Die Prüfziffer des Codes stimmt nicht: der Code wurde falsch gelesen."});
    }
};

QTEST_GUILESS_MAIN(TestChecks)
#include "test_checks.moc"
