// The records read back as the league office gets them: the result file as the program
// wrote it, and the QR code's record as a scanner reads it; and what each reader refuses.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "base/text.h"
#include "output/qr_record.h"
#include "output/result_record.h"
#include "output/txtdatei.h"
#include "sheet/chosen_row.h"
#include "support/fakes.h"
#include "support/filled_sheet.h"

using klw::MatchRecord;
using klw::RecordRead;

namespace {

// Returns an empty array when the file cannot be opened, which readResultRecord then refuses as an
// empty file instead of the test failing here.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The record's passNumbers are indexed in kPlayerRows order, so index 4 is H5 and index 11 is G6,
// as documentedExample checks.
void comparePassNumbers(const MatchRecord& r, const klw::Spielbogen& s)
{
    for (size_t i = 0; i < klw::kPlayerRows.size(); ++i)
        QCOMPARE(r.passNumbers[i], s.text(klw::kPlayerRows[i].passNr));
}

// A name of the code: whole, or the start of the name and marked as maybe cut.
void compareName(const QString& read, bool maybeShortened, const QString& written)
{
    // With the mark set, only a prefix is required, so the reader may return any start of the
    // written name; without it, the name must come back whole.
    if (maybeShortened)
        QVERIFY2(written.startsWith(read), qPrintable(read));
    else
        QCOMPARE(read, written);
}

// What a record must bring back of the sheet's header and pass numbers.
void compareHeader(const MatchRecord& r, const klw::Spielbogen& s)
{
    // The match day is compared with the text as typed. The code's two-digit form, such as "05",
    // comes back as "5".
    QCOMPARE(r.matchDay, s.text("f_spieltag"));
    QCOMPARE(r.league, s.text("f_liga"));
    QCOMPARE(r.homeTeam, s.text("f_Heimteam"));
    QCOMPARE(r.guestTeam, s.text("f_gastteam"));
    comparePassNumbers(r, s);
}

// pointsKnown is false only when the line-up of some single is unknown. Every point must then be
// absent, never guessed. The four totals must be present in either case.
void comparePointsAndTotals(const MatchRecord& r, const klw::Spielbogen& s, bool pointsKnown = true)
{
    for (size_t i = 0; i < klw::kPlayerRows.size(); ++i) {
        QCOMPARE(r.points[i].has_value(), pointsKnown);
        if (pointsKnown)
            QCOMPARE(*r.points[i], s.number(klw::kPlayerRows[i].points));
    }
    QVERIFY(r.totals);
    QCOMPARE(r.totals->setsHome, s.number("Edit50"));
    QCOMPARE(r.totals->setsGuest, s.number("Edit85"));
    QCOMPARE(r.totals->gamesHome, s.number("Edit49"));
    QCOMPARE(r.totals->gamesGuest, s.number("Edit84"));
}

// The scanner's text: the digits, then the UTF-8 text.
QByteArray scanned(const klw::QrContent& code)
{
    // Digits and text are joined with no separator. The reader finds where the text starts from
    // the digit part's own layout. In kDocumentedExample, 1 + 2 + 8 digits, then 54 digits of
    // length-prefixed pass numbers, then 16 + 16 + 1 digits make 98, so the text starts at index
    // 98.
    return code.digits + code.text;
}

// The record of the example in docs/qr-record.md, as printed there.
const QByteArray kDocumentedExample =
    "10514032025447114471244713447144471544716381538163817381838193820300000000000000076562776567267568"
    "A1-Liga\tDart Club\tBulls Eye";

}  // namespace

// Reads back, with the program's own readers, the records the program writes. Each test function
// gets a fresh harness whose program folder is the shared temporary folder.
class TestRecordReaders : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    // Rebuilt in init and dropped in cleanup, so no sheet contents or dialog answers carry over
    // between test functions or data rows.
    std::unique_ptr<klw::test::Harness> h;

private slots:
    void init()
    {
        h = std::make_unique<klw::test::Harness>();
        // Files the program writes below its folder land in the temporary folder.
        h->c.programFolder = folder.path() + QLatin1Char('/');
        // mkpath also returns true when MEKO already exists from an earlier test, so repeating it
        // per test is harmless.
        QVERIFY(QDir().mkpath(folder.path() + QStringLiteral("/MEKO")));
    }
    void cleanup() { h.reset(); }

    // The result file written by the program, read from the disk.
    void resultFileReadBack_data()
    {
        QTest::addColumn<bool>("withDoubles");
        QTest::addColumn<QString>("guest");
        QTest::addColumn<bool>("ownRemark");
        QTest::addColumn<QString>("remark");
        QTest::newRow("match with doubles, three-line remark") << true << "Bulls Eye" << false << QString();
        QTest::newRow("singles only") << false << "Bulls Eye" << false << QString();
        QTest::newRow("umlauts, euro sign and quotes") << false << QStringLiteral("„Höllenhunde“ €") << true << "Spaß";
        QTest::newRow("remark ending in a line break, with a TAB") << false << "X" << true << "a\tb\nc\n";
        QTest::newRow("empty remark") << false << "X" << true << "";
    }
    void resultFileReadBack()
    {
        QFETCH(bool, withDoubles);
        QFETCH(QString, guest);
        QFETCH(bool, ownRemark);
        QFETCH(QString, remark);
        klw::test::fillMatch(h->c, withDoubles);
        h->sheet.setText("f_gastteam", guest);
        if (ownRemark)
            h->sheet.setText("m_bemerkung", remark);
        else
            remark = klw::withLineFeeds(h->sheet.text("m_bemerkung"));

        const QString path = klw::writeResultFile(h->c);
        const RecordRead read = klw::readResultRecord(fileBytes(path));

        QVERIFY2(read.record, qPrintable(read.refusal));
        const MatchRecord& r = *read.record;
        compareHeader(r, h->sheet);
        comparePointsAndTotals(r, h->sheet);
        // A result file carries neither the single games nor the date; only the QR record has
        // them.
        QCOMPARE(r.remark, remark);
        QVERIFY(!r.singles);
        QVERIFY(r.date.isEmpty());
    }

    // An editor that saved the file again as UTF-8, with or without its mark, keeps the
    // umlauts readable.
    void resultFileSavedAsUtf8()
    {
        klw::test::fillMatch(h->c, false);
        h->sheet.setText("f_gastteam", QStringLiteral("Höllenhunde"));
        // The Windows-1252 bytes are decoded as Latin-1 and saved again as UTF-8, as an editor
        // would. For "ö" both code pages give byte 0xF6, so the conversion is exact.
        const QByteArray utf8 = QString::fromLatin1(klw::resultRecordBytes(h->sheet)).toUtf8();
        // The second pass prefixes the UTF-8 byte order mark, which the reader must skip.
        for (const QByteArray& bom : {QByteArray(), QByteArray("\xEF\xBB\xBF")}) {
            const RecordRead read = klw::readResultRecord(bom + utf8);
            QVERIFY2(read.record, qPrintable(read.refusal));
            QCOMPARE(read.record->guestTeam, QStringLiteral("Höllenhunde"));
        }
    }

    void brokenResultFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // Twenty-four fields, a pass number and points for six home then six guest rows. With the
        // four header fields they make fields 1 to 28, so "4712\t6" is fields 7 and 8 (pass and
        // points H2).
        const QByteArray middle = "4711\t8\t4712\t6\t4713\t4\t4714\t2\t\t0\t\t0\t"
                                  "815\t2\t816\t4\t817\t6\t818\t8\t\t4\t\t4\t";
        const QByteArray header = "5\tA1-Liga\tDart Club\tBulls Eye\t";
        QTest::newRow("empty") << QByteArray() << "Die Datei ist leer.";
        // The 70000 bytes of remark push the file past the 65536-byte limit. The refusal states
        // the file's exact size.
        const QByteArray tooLarge = header + middle + "33\t20\t9\t7\t" + QByteArray(70000, 'x') + "\r\n";
        QTest::newRow("too large") << tooLarge
                                   << QStringLiteral("Die Datei ist mit %1 Bytes zu groß für einen Ergebnissatz "
                                                     "(höchstens 65536 Bytes).")
                                          .arg(tooLarge.size());
        // Any zero byte is refused. Here, six bytes from a UTF-16-style encoding.
        QTest::newRow("saved as UTF-16") << QByteArray("5\0\t\0A\0", 6)
                                         << "Die Datei enthält Nullbytes und ist damit keine Textdatei (vielleicht "
                                            "als UTF-16 gespeichert).";
        // The remark's field exists only when a tab follows the fourth total. Without it, 28 + 4
        // fields give 32.
        QTest::newRow("without the remark") << (header + middle + "33\t20\t9\t7\r\n")
                                            << "Der Satz hat nur 32 von 33 Feldern und ist damit kein Ergebnissatz.";
        // With no tab at all, the whole file is one field.
        QTest::newRow("a PDF by mistake") << QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj")
                                          << "Der Satz hat nur 1 von 33 Feldern und ist damit kein Ergebnissatz.";
        QTest::newRow("points that are no number")
            << (header + QByteArray(middle).replace("4712\t6", "4712\tsechs") + "33\t20\t9\t7\t\r\n")
            << "Das Feld 8 (Punkte H2) ist keine Zahl: „sechs“.";
        // 9999 is all digits yet refused, so the reader bounds a total's length, not only its
        // characters.
        QTest::newRow("a total too long for a number")
            << (header + middle + "33\t20\t9999\t7\t\r\n") << "Das Feld 31 (Spiele Heim) ist keine Zahl: „9999“.";
        QTest::newRow("a negative total")
            << (header + middle + "33\t20\t9\t-7\t\r\n") << "Das Feld 32 (Spiele Gast) ist keine Zahl: „-7“.";
        // Totals are all or nothing: fields 29 and 30 filled with 31 and 32 empty is refused.
        QTest::newRow("totals in part") << (header + middle + "33\t20\t\t\t\r\n")
                                        << "Die Summen (Felder 29 bis 32) sind nur zum Teil ausgefüllt.";
        // The "\r\n" after the league is found inside field 2, not taken as the end of the record.
        QTest::newRow("a line break before the remark")
            << ("5\tA1-Liga\r\n\tDart Club\tBulls Eye\t" + middle + "33\t20\t9\t7\t\r\n")
            << "Das Feld 2 (Liga) enthält einen Zeilenumbruch: die Datei ist kein einzelner Ergebnissatz.";
    }
    void brokenResultFiles()
    {
        QFETCH(QByteArray, bytes);
        const RecordRead read = klw::readResultRecord(bytes);
        QVERIFY(!read.record);
        QTEST(read.refusal, "reason");
    }

    // The record of the printed code, as the scanner hands it over. With a pass number in
    // the text the names no longer fit whole.
    void codeReadBack_data()
    {
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("passH3");
        QTest::addColumn<QString>("choice16");
        QTest::addColumn<bool>("pointsKnown");
        QTest::newRow("the filled sheet") << "Dart Club"
                                          << "4713"
                                          << "G1" << true;
        // The letters move this pass number into the text part, which lengthens the text and
        // shortens the names.
        QTest::newRow("pass number with letters, in the text") << "Dart Club"
                                                               << "AB-12"
                                                               << "G1" << true;
        // The text directly follows the digits, so a name opening with "1." checks that the reader
        // stops the digit part by its layout, not at the first non-digit.
        QTest::newRow("a team name starting with digits") << "1. DC Ümlaut"
                                                          << "4713"
                                                          << "G6" << true;
        // The code does not say who played game 16, so nobody's points are sure.
        QTest::newRow("a typed choice") << "Dart Club"
                                        << "4713"
                                        << "g1" << false;
    }
    void codeReadBack()
    {
        QFETCH(QString, home);
        QFETCH(QString, passH3);
        QFETCH(QString, choice16);
        QFETCH(bool, pointsKnown);
        klw::test::fillMatch(h->c, false);
        h->sheet.setText("f_Heimteam", home);
        h->sheet.setText("f_h3pnr", passH3);
        h->sheet.setText("ComboBox32", choice16);
        klw::Edit56Exit(h->c, "Edit56");  // the players' points follow the choice

        // Round trip without printing: the record's digits and text, joined as a scanner would
        // hand them over.
        const RecordRead read = klw::readCompactRecord(scanned(klw::compactRecord(h->sheet)));

        QVERIFY2(read.record, qPrintable(read.refusal));
        const MatchRecord& r = *read.record;
        QCOMPARE(r.matchDay, h->sheet.text("f_spieltag"));
        QCOMPARE(r.date, h->sheet.text("f_datum"));
        compareName(r.league, r.leagueMaybeShortened, h->sheet.text("f_liga"));
        compareName(r.homeTeam, r.homeTeamMaybeShortened, home);
        compareName(r.guestTeam, r.guestTeamMaybeShortened, h->sheet.text("f_gastteam"));
        comparePassNumbers(r, h->sheet);
        comparePointsAndTotals(r, h->sheet, pointsKnown);
        QVERIFY(r.singles);
        for (size_t i = 0; i < klw::kSingles.size(); ++i) {
            const klw::Game& game = klw::kSingles[i];
            const klw::SingleRecord& single = (*r.singles)[i];
            // chosenRow gives null for a choice that names no row. The reader must then leave
            // players empty. Otherwise it must give the rows' offsets into kPlayerRows.
            const klw::PlayerRow* home = klw::chosenRow(h->sheet, game, true);
            const klw::PlayerRow* guest = klw::chosenRow(h->sheet, game, false);
            if (home && guest) {
                QVERIFY(single.players);
                QCOMPARE((*single.players)[0], int(home - klw::kPlayerRows.data()));
                QCOMPARE((*single.players)[1], int(guest - klw::kPlayerRows.data()));
            } else {
                QVERIFY(!single.players);
            }
            // In the filled match, every single has both set counts, so sets must always come
            // back.
            QVERIFY(single.sets);
            QCOMPARE((*single.sets)[0], h->sheet.number(game.homeSets));
            QCOMPARE((*single.sets)[1], h->sheet.number(game.guestSets));
        }
    }

    // Names too long for the symbol come back cut and marked; a short name stays unmarked.
    void longNamesMarked()
    {
        klw::test::fillMatch(h->c, false);
        // Too long to fit whole, while the short league beside it must stay unmarked.
        const QString home = QStringLiteral("Dartfreunde Überlingen-Süd am Bodensee 1987 e. V.");
        h->sheet.setText("f_Heimteam", home);
        const RecordRead read = klw::readCompactRecord(scanned(klw::compactRecord(h->sheet)));
        QVERIFY2(read.record, qPrintable(read.refusal));
        const MatchRecord& r = *read.record;
        QVERIFY(r.homeTeam.size() < home.size());
        QVERIFY(home.startsWith(r.homeTeam));
        QVERIFY(r.homeTeamMaybeShortened);
        QCOMPARE(r.league, QStringLiteral("A1-Liga"));
        QVERIFY(!r.leagueMaybeShortened);
    }

    // The example of the format's documentation, read as a scanner gives it.
    void documentedExample()
    {
        const RecordRead read = klw::readCompactRecord(kDocumentedExample);
        QVERIFY2(read.record, qPrintable(read.refusal));
        const MatchRecord& r = *read.record;
        QCOMPARE(r.matchDay, QStringLiteral("5"));
        // The code's "14032025" comes back with dots added.
        QCOMPARE(r.date, QStringLiteral("14.03.2025"));
        QCOMPARE(r.passNumbers[4], QStringLiteral("4715"));
        QCOMPARE(r.passNumbers[11], QStringLiteral("820"));
        // The first line-up digit 3 is 3 * 1 + 0: the home choice's item 1 and the guest's item 0,
        // here rows 4 (H5) and 6 (G1). The set digit 7 is 3 * 2 + 1, giving {2, 1}.
        QCOMPARE((*r.singles)[0].players, (std::array<int, 2>{4, 6}));  // H5 for H1 against G1
        QCOMPARE((*r.singles)[1].players, (std::array<int, 2>{1, 7}));
        QCOMPARE((*r.singles)[0].sets, (std::array<int, 2>{2, 1}));
        // H5 2 of game 1; H1 in games 5, 9, 15: 0 + 1 + 1.
        QCOMPARE(r.points[4], 2);
        QCOMPARE(r.points[0], 2);
        // The code carries no totals, so they come from the sixteen set digits, each being 3 *
        // home + guest. The home sets add up to 25 and the guest sets to 15. Home wins 11 games,
        // where home > guest, and the guest wins 5.
        QCOMPARE(r.totals, (klw::FinalScore{25, 15, 11, 5}));
    }

    void brokenCodes_data()
    {
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<QString>("reason");
        QByteArray misread = kDocumentedExample;
        // Index 20 is the last digit of H2's "44712". Changing it from 2 to 5 leaves every field
        // well formed, so only the check digit can catch it.
        misread[20] = '5';  // one digit of a pass number read wrong
        QByteArray swapped = kDocumentedExample;
        // Indices 81 and 82 are the first two set digits, "7" and "6"; the Luhn check detects the
        // swap of two neighbours.
        std::swap(swapped[81], swapped[82]);  // two digits of the sets
        // A first character other than "1" is refused before anything else, including an empty
        // code.
        QTest::newRow("empty") << QByteArray() << "Der Code ist kein Spielberichtscode im Format 1.";
        QTest::newRow("another format") << QByteArray("2051403") << "Der Code ist kein Spielberichtscode im Format 1.";
        QTest::newRow("a web address") << QByteArray("https://example.org")
                                       << "Der Code ist kein Spielberichtscode im Format 1.";
        QTest::newRow("a digit misread") << misread
                                         << "Die Prüfziffer des Codes stimmt nicht: der Code wurde falsch gelesen.";
        QTest::newRow("two digits swapped")
            << swapped << "Die Prüfziffer des Codes stimmt nicht: der Code wurde falsch gelesen.";
        // Positions in the refusals count from 1, so cutting to 30 characters reports position 31.
        QTest::newRow("cut in the pass numbers")
            << kDocumentedExample.left(30)
            << "Der Ziffernteil des Codes ist unvollständig: an Stelle 31 steht keine Ziffer.";
        // Cutting to 97 characters drops only the check digit, at position 98.
        QTest::newRow("cut before the check digit")
            << kDocumentedExample.left(97)
            << "Der Ziffernteil des Codes ist unvollständig: an Stelle 98 steht keine Ziffer.";
        QTest::newRow("a letter in the line-up")
            << QByteArray(kDocumentedExample).replace(80, 1, "x")
            << "Der Ziffernteil des Codes ist unvollständig: an Stelle 81 steht keine Ziffer.";
        // The text part must hold at least league, home and guest, separated by tabs.
        QTest::newRow("no team names") << kDocumentedExample.left(98) + "A1-Liga"
                                       << "Der Textteil des Codes nennt nicht Liga, Heim- und Gastmannschaft.";
        // 0xF6 is a Latin-1 "ö", not a valid UTF-8 sequence.
        QTest::newRow("text not UTF-8") << kDocumentedExample.left(98) + "A1-Liga\tH\xF6lle\tX"
                                        << "Der Textteil des Codes ist kein gültiges UTF-8.";
        // H1's pass number is already in the digit part, so a second one in the text is refused.
        QTest::newRow("a pass number in both parts") << kDocumentedExample + "\tH1:AB-12"
                                                     << "Der Code nennt die Passnummer von H1 zweimal.";
        // Each text beyond the three names must read as position, colon and pass number.
        QTest::newRow("a stray text") << kDocumentedExample + "\tBemerkung"
                                      << "Der Textteil des Codes enthält „Bemerkung“, das keine Passnummer wie "
                                         "„G3:AB-12“ ist.";
    }
    void brokenCodes()
    {
        QFETCH(QByteArray, code);
        const RecordRead read = klw::readCompactRecord(code);
        QVERIFY(!read.record);
        QTEST(read.refusal, "reason");
    }
};

QTEST_GUILESS_MAIN(TestRecordReaders)
#include "test_record_readers.moc"
