// League, official and member look-ups over a fresh copy of the shipped database, and the
// refusal of a team playing itself.

#include <QTest>

#include "data/lookups.h"
#include "lifecycle/start.h"
#include "sheet/tables.h"
#include "support/database_harness.h"

using namespace klw;
using klw::test::DatabaseHarness;
using klw::test::Shown;

namespace {

// Put into the official line before each case, so a case that leaves the line alone shows it
// unchanged.
const QString kVorher = QStringLiteral("vorher");
// The office line that stands in when no official is found; it starts with a blank, and the tests
// expect it that way.
const QString kBuero =
    QStringLiteral(" MEKO e. V.; Tele.: ") + kAssociationPhone + QStringLiteral("; E-Mail: ") + kAssociationEmail;

// Starts the program, then runs the fixture statement on the open database. It switches the
// doubles flag and every doubles control on, so each case shows whether leaving the league
// switched them off.
struct Liga : DatabaseHarness {
    explicit Liga(const QString& fixture = QString())
    {
        ProgrammStart(c);
        if (!fixture.isEmpty())
            queries.ABSDatabase1.execute(fixture);
        sheet.MitDoppel = true;
        for (klw::FieldId control : kDoublesControls)
            sheet.setVisible(control, true);
        sheet.setText("l_ligabearbeiter", kVorher);
    }
    // dispatch runs the exit handler so that a failure ends in dialogs, as
    // failureAfterTheLeagueIsFoundReachesTheErrorBox expects.
    void verlassen(const QString& liga)
    {
        sheet.setText("f_liga", liga);
        dispatch(dialogs, [&] { f_ligaExit(c, "f_liga"); });
    }
};

}  // namespace

class TestLookups : public QObject {
    Q_OBJECT

private slots:
    // The doubles flag, the doubles row and the official line after leaving the league.
    void leavingTheLeague_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("liga");
        QTest::addColumn<bool>("withDoubles");
        QTest::addColumn<QString>("zeile");
        const QString oberliga =
            QStringLiteral("Hans-Peter Kuhlmann; Tele.: 0201 372 50 51; E-Mail: oberliga@meko-darts.example");
        // Only DOPPELI 1 turns doubles on; the rows with 0 and 2 expect them off.
        QTest::newRow("DOPPELI 1") << QString() << "Oberliga" << true << oberliga;
        // Blanks around the name are dropped for the look-up, while f_liga keeps the text as
        // typed.
        QTest::newRow("surrounding blanks dropped") << QString() << "  Oberliga " << true << oberliga;
        QTest::newRow("DOPPELI 0") << QString() << "B3-Liga" << false
                                   << "Renate Averbeck; Tele.: 0201 366 56 59; E-Mail: b3liga@meko-darts.example";
        QTest::newRow("DOPPELI 2") << "update LIGA set DOPPELI = 2 where LIGAX = 'A1-Liga'"
                                   << "A1-Liga" << false
                                   << "Elke Wittkamp; Tele.: 0201 767 76 29; E-Mail: a1liga@meko-darts.example";
        QTest::newRow("unknown league keeps the line") << QString() << "Z-Liga" << false << kVorher;
        // The look-up is case-sensitive: oberliga is not found, doubles go off and the line stays.
        QTest::newRow("other case is another league") << QString() << "oberliga" << false << kVorher;
        // The league is found but its official is not, so the line is the office's while doubles
        // stay on.
        QTest::newRow("unknown official: the office, with a leading blank")
            << "update LIGA set BEARBEITERX = 'SB99' where LIGAX = 'A2-Liga'"
            << "A2-Liga" << true << kBuero;
        // The league name holds a quote, stored doubled in the fixture, and is found as typed.
        QTest::newRow("quote in the league")
            << "insert into LIGA (LIGAX, BEARBEITERX, DOPPELI, TELEFONX, FAXX, EMAILX) values "
               "('O''Neill-Liga', 'SB02', 1, '030 1', '', 'on@example')"
            << "O'Neill-Liga" << true << "Gisela Sprenger; Tele.: 030 1; E-Mail: on@example";
        // A quoted condition and a percent sign are compared as plain values and match no league.
        QTest::newRow("quoted condition finds nothing") << QString() << "' or '1'='1" << false << kVorher;
        QTest::newRow("wildcard is no wildcard") << QString() << "%" << false << kVorher;
        // The league's telephone cannot be read: what was read before stays, the rest is the office's.
        QTest::newRow("failing field keeps the values read")
            << "alter table LIGA rename column TELEFONX to TELEFON"
            << "Oberliga" << true
            << "Hans-Peter Kuhlmann; Tele.: " + kAssociationPhone + "; E-Mail: " + kAssociationEmail;
        // A statement that fails on the league counts as not found, with no dialog.
        QTest::newRow("failing league statement counts as not found") << "alter table LIGA rename column LIGAX to NAME"
                                                                      << "Oberliga" << false << kVorher;
        // A failing official statement gives the office line, while the league's doubles flag
        // still applies.
        QTest::newRow("failing official statement gives the office") << "alter table SACHBEARBEITER rename to SB"
                                                                     << "Oberliga" << true << kBuero;
    }
    // Each case checks the flag, every doubles control and the line. It also checks that f_liga
    // keeps its text and that no dialog came up.
    void leavingTheLeague()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, liga);
        QFETCH(bool, withDoubles);
        QFETCH(QString, zeile);
        Liga h(fixture);
        h.verlassen(liga);
        QCOMPARE(h.sheet.MitDoppel, withDoubles);
        for (klw::FieldId control : kDoublesControls)
            QVERIFY2(h.sheet.isVisible(control) == withDoubles, control.view().data());
        QCOMPARE(h.sheet.text("l_ligabearbeiter"), zeile);
        QCOMPARE(h.sheet.text("f_liga"), liga);
        QVERIFY(h.dialogs.shown.isEmpty());
    }

    // A league row without its doubles column is an error the user sees; the doubles row
    // still follows the cleared flag.
    void failureAfterTheLeagueIsFoundReachesTheErrorBox()
    {
        // Dropping DOPPELI lets the league row be found but makes reading its doubles column fail.
        Liga h("alter table LIGA drop column DOPPELI");
        h.verlassen("Oberliga");
        QCOMPARE(h.dialogs.shown.size(), 1);
        QCOMPARE(h.dialogs.shown[0].kind, Shown::Error);
        QCOMPARE(h.dialogs.shown[0].text,
                 QStringLiteral("Die Datenbank hat einen Fehler gemeldet. (no such column: DOPPELI)"));
        QVERIFY(!h.sheet.MitDoppel);
        QVERIFY(!h.sheet.isVisible("l_hdoppel1"));
        // The official's line is still written despite the failure.
        QVERIFY(h.sheet.text("l_ligabearbeiter").startsWith("Hans-Peter Kuhlmann; "));
    }

    void officialWithoutLeagueTakesAllValuesFromTheOfficial()
    {
        Liga h;
        // With Q_LIGA closed there are no league values, so telephone and e-mail come from the
        // official's own row.
        h.queries.Q_LIGA.close();
        // 1 means the official was found.
        QCOMPARE(SachbearbeiterLesen(h.c, "SB02"), 1);
        QCOMPARE(h.sheet.text("l_ligabearbeiter"),
                 QStringLiteral("Gisela Sprenger; Tele.: 0201 637 60 77; E-Mail: gisela.sprenger@meko-darts.example"));
        // A quoted condition in the key finds no official, so the result is 0 and the line falls
        // back to the office.
        QCOMPARE(SachbearbeiterLesen(h.c, "SB02' or ''='"), 0);
        QCOMPARE(h.sheet.text("l_ligabearbeiter"), kBuero);
        // The official's row stays current for the result file.
        QCOMPARE(TabelleSachbearbeiterLesen(h.c, h.queries.Q_SB, "SB21"), 1);
        QCOMPARE(h.queries.Q_SB.fieldByName("EMAILX").asString(),
                 QStringLiteral("volker.moellenbeck@meko-darts.example"));
    }

    void newMemberHoldsOnlyItsPassNumber()
    {
        Liga h;
        // Not found first, then created, then found as exactly one row.
        QCOMPARE(SpielerLesen(h.c, "O'Neill 7"), 0);
        SpielerAnlegen(h.c, "O'Neill 7");
        QCOMPARE(SpielerLesen(h.c, "O'Neill 7"), 1);
        db::Dataset& q = h.queries.Q_SPIELER;
        QCOMPARE(q.recordCount(), 1);
        // Only PASSNR is filled; every column listed here reads empty.
        for (const char* column : {"VORNAME", "NACHNAME", "NAME", "NICKNAMEX", "TEAM", "LIGA"})
            QVERIFY2(q.fieldByName(column).asString().isEmpty(), column);
        // Both texts would match other members as a condition or a pattern; compared as values,
        // they match none.
        QCOMPARE(SpielerLesen(h.c, "' or '1'='1"), 0);
        QCOMPARE(SpielerLesen(h.c, "%"), 0);
    }

    void teamAgainstItself_data()
    {
        QTest::addColumn<QString>("heim");
        QTest::addColumn<QString>("gast");
        QTest::addColumn<bool>("refused");
        QTest::newRow("same") << "Adler"
                              << "Adler" << true;
        // Blanks around both names are ignored for the comparison.
        QTest::newRow("same with blanks") << " Adler "
                                          << "Adler  " << true;
        // Letter case counts, so these two differ.
        QTest::newRow("letter case differs") << "Adler"
                                             << "adler" << false;
        QTest::newRow("different") << "Adler"
                                   << "Falken" << false;
        // An empty guest and two all-blank teams are not refused.
        QTest::newRow("guest empty") << "Adler"
                                     << "" << false;
        QTest::newRow("both blank") << "  "
                                    << " " << false;
    }
    void teamAgainstItself()
    {
        QFETCH(QString, heim);
        QFETCH(QString, gast);
        QFETCH(bool, refused);
        // The check runs alike from either field. A fresh Harness per sender keeps its dialogs and
        // focus moves apart.
        for (klw::ControlId sender : std::array<klw::ControlId, 2>{"f_Heimteam", "f_gastteam"}) {
            klw::test::Harness h;
            h.sheet.setText("f_Heimteam", heim);
            h.sheet.setText("f_gastteam", gast);
            f_HeimteamExit(h.c, sender);
            QCOMPARE(h.dialogs.texts(),
                     refused ? QStringList{"Heim- und Gastteam müssen unterschiedlich sein!"} : QStringList{});
            // A refusal moves the focus to f_Heimteam, and in no case are the texts changed.
            QCOMPARE(h.focus.moves, refused ? QStringList{"f_Heimteam"} : QStringList{});
            QCOMPARE(h.sheet.text("f_Heimteam"), heim);
            QCOMPARE(h.sheet.text("f_gastteam"), gast);
        }
    }
};

QTEST_MAIN(TestLookups)
#include "test_lookups.moc"
