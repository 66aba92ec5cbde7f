// The backup panel's list of the current match, and the question that offers to delete the
// snapshots of a match when its names are transferred.
#include <QtTest>

#include "dbengine/dataset.h"
#include "lifecycle/start.h"
#include "lineup/lineup.h"
#include "lineup/older_snapshots.h"
#include "snapshots/snapshots.h"
#include "support/database_harness.h"
#include "support/snapshot_sheet.h"

using namespace klw;
using klw::test::DatabaseHarness;
using klw::test::Shown;

namespace {

const QString kLoeschenFrage = QStringLiteral(
    "Für das ausgewählte Spiel sind noch Sicherungsdatein vorhanden\n\r\n\rSollen diese gelöscht werden?");

// Snapshots of several matches; the sheet shows match A (Oberliga, day 7, 2006).
struct MehrereSpiele : DatabaseHarness {
    int minute = 0;

    MehrereSpiele()
    {
        ProgrammStart(c);
        c.now = [this] { return QDateTime(QDate(2006, 9, 2), QTime(20, minute)); };
        spiel(QStringLiteral("2006"), QStringLiteral("Oberliga"), QStringLiteral("7"), QStringLiteral("DC O'Brien"));
    }
    void spiel(const QString& saison, const QString& liga, const QString& tag,
               const QString& heim = QStringLiteral("DC O'Brien"))
    {
        sheet.Saison = saison;
        sheet.setText("f_liga", liga);
        sheet.setText("f_spieltag", tag);
        sheet.setText("f_datum", QStringLiteral("02.09.2006"));
        sheet.setText("f_Heimteam", heim);
        sheet.setText("f_gastteam", QStringLiteral("Highlander Herten"));
    }
    void speichern()
    {
        ++minute;
        SicherungErstellen(c);
    }
    // Snapshot numbers 1..3 of match A, 4 of A a match day later, 5 of A a season later,
    // 6 of A in another league, 7 of A with another home team; the sheet is back at A.
    void fuellen()
    {
        for (int i = 0; i < 3; ++i)
            speichern();
        spiel("2006", "Oberliga", "8");
        speichern();
        spiel("2007", "Oberliga", "7");
        speichern();
        spiel("2006", "A1-Liga", "7");
        speichern();
        spiel("2006", "Oberliga", "7", "DC Adler Bottrop");
        speichern();
        spiel("2006", "Oberliga", "7");
    }
    QList<int> nummern(db::Dataset& q)
    {
        QList<int> n;
        for (int r = 0; r < q.recordCount(); ++r)
            n << q.text(r, q.columnIndex("LFDNRI")).toInt();
        return n;
    }
    QList<int> gespeichert()
    {
        db::Dataset q(queries.ABSDatabase1);
        q.open(QStringLiteral("select LFDNRI from SICHERUNG order by LFDNRI"));
        return nummern(q);
    }
};

}  // namespace

class SicherungslisteTest : public QObject {
    Q_OBJECT
private slots:
    void panelPlaceAndInterval_data()
    {
        QTest::addColumn<QString>("bildschirm");
        QTest::addColumn<QString>("intervall");
        QTest::addColumn<QRect>("platz");
        QTest::addColumn<QString>("danach");
        QTest::newRow("small screen, empty interval") << "klein"
                                                      << "" << QRect(150, 200, 500, 300) << "10";
        QTest::newRow("large screen, blanks") << "gross"
                                              << "  " << QRect(344, 400, 500, 300) << "10";
        QTest::newRow("interval kept") << "gross"
                                       << "25" << QRect(344, 400, 500, 300) << "25";
    }
    void panelPlaceAndInterval()
    {
        QFETCH(QString, bildschirm);
        QFETCH(QString, intervall);
        QFETCH(QRect, platz);
        QFETCH(QString, danach);
        MehrereSpiele h;
        h.sheet.Bildschirm = bildschirm;
        h.sheet.setText("f_intervall", intervall);
        Image2Click(h.c, "Image2");
        QVERIFY(h.sheet.isVisible("p_admin"));
        QCOMPARE(h.sheet.geometry("p_admin"), platz);
        QCOMPARE(h.sheet.text("f_intervall"), danach);
    }

    void listHoldsTheCurrentMatchNewestFirst()
    {
        MehrereSpiele h;
        Image2Click(h.c, "Image2");  // nothing stored yet
        QVERIFY(h.queries.Q_LESEN.isOpen());
        QCOMPARE(h.queries.Q_LESEN.recordCount(), 0);

        h.fuellen();
        Image2Click(h.c, "Image2");
        QCOMPARE(h.nummern(h.queries.Q_LESEN), (QList<int>{3, 2, 1}));
        QCOMPARE(h.queries.Q_LESEN.recNo(), 0);
        QVERIFY(h.dialogs.shown.isEmpty());
    }

    // After a restart the header is empty, and the panel lists the newest snapshot of every
    // match, newest first, so that the match is found without typing its header. A header
    // that holds anything, blanks aside, selects its match as before.
    void emptyHeaderListsEveryMatch_data()
    {
        QTest::addColumn<QStringList>("kopf");  // match day, league, home team, guest team
        QTest::addColumn<QList<int>>("liste");
        QTest::newRow("empty") << QStringList{"", "", "", ""} << QList<int>{7, 6, 5, 4, 3};
        QTest::newRow("blanks") << QStringList{" ", "  ", " ", ""} << QList<int>{7, 6, 5, 4, 3};
        QTest::newRow("only the league") << QStringList{"", "Oberliga", "", ""} << QList<int>{};
        QTest::newRow("the whole header")
            << QStringList{"7", "Oberliga", "DC O'Brien", "Highlander Herten"} << QList<int>{3, 2, 1};
    }
    void emptyHeaderListsEveryMatch()
    {
        QFETCH(QStringList, kopf);
        QFETCH(QList<int>, liste);
        MehrereSpiele h;
        h.fuellen();
        h.sheet.setText("f_spieltag", kopf[0]);
        h.sheet.setText("f_liga", kopf[1]);
        h.sheet.setText("f_Heimteam", kopf[2]);
        h.sheet.setText("f_gastteam", kopf[3]);
        Image2Click(h.c, "Image2");
        QCOMPARE(h.nummern(h.queries.Q_LESEN), liste);
        QCOMPARE(h.focus.current(), QStringLiteral("DBGrid1"));
        QVERIFY(h.dialogs.shown.isEmpty());
    }

    // A restore into an empty header brings the league's official and its doubles along, as
    // leaving the league field would; into a header that holds a match, the league is not
    // looked up again.
    void restoreLooksUpTheLeagueOnlyIntoAnEmptyHeader_data()
    {
        QTest::addColumn<bool>("leererKopf");
        QTest::newRow("empty header") << true;
        QTest::newRow("header of the match") << false;
    }
    void restoreLooksUpTheLeagueOnlyIntoAnEmptyHeader()
    {
        QFETCH(bool, leererKopf);
        MehrereSpiele h;
        h.spiel("2006", "B3-Liga", "4");  // plays no doubles
        h.speichern();
        h.spiel("2006", "A1-Liga", "7");  // plays doubles
        h.speichern();
        if (leererKopf) {
            for (FieldId kopf :
                 {FieldId("f_spieltag"), FieldId("f_liga"), FieldId("f_Heimteam"), FieldId("f_gastteam")})
                h.sheet.setText(kopf, QString());
        }
        Image2Click(h.c, "Image2");
        QCOMPARE(h.queries.Q_LESEN.fieldByName("LFDNRI").asInteger(), 2);
        h.dialogs.answers.enqueue(true);
        bt_ladenClick(h.c, "bt_laden");
        QCOMPARE(h.sheet.text("f_liga"), QStringLiteral("A1-Liga"));
        QVERIFY(h.sheet.SicherungGeladen);
        QCOMPARE(h.sheet.MitDoppel, leererKopf);
        QCOMPARE(h.sheet.isVisible("l_hdoppel1"), leererKopf);
        QCOMPARE(h.sheet.text("l_ligabearbeiter").isEmpty(), !leererKopf);
    }

    // A save while the panel is open numbers on a query of its own: the list and its
    // selected row stay as they are.
    void saveLeavesTheOpenListAlone()
    {
        MehrereSpiele h;
        h.fuellen();
        Image2Click(h.c, "Image2");
        h.queries.Q_LESEN.setRecNo(2);
        h.speichern();
        Timer1Timer(h.c, "Timer1");
        QCOMPARE(h.nummern(h.queries.Q_LESEN), (QList<int>{3, 2, 1}));
        QCOMPARE(h.queries.Q_LESEN.recNo(), 2);
        QCOMPARE(h.queries.Q_LESEN.fieldByName("LFDNRI").asInteger(), 1);
        QCOMPARE(h.gespeichert().size(), 9);
    }

    void deleteQuestion_data()
    {
        QTest::addColumn<bool>("ja");
        QTest::addColumn<QList<int>>("bleiben");
        QTest::newRow("Ja deletes only this match") << true << QList<int>{4, 5, 6, 7};
        QTest::newRow("Nein keeps them") << false << QList<int>{1, 2, 3, 4, 5, 6, 7};
    }
    void deleteQuestion()
    {
        QFETCH(bool, ja);
        QFETCH(QList<int>, bleiben);
        MehrereSpiele h;
        h.fuellen();
        h.dialogs.answers.enqueue(ja);
        SicherungObVorhandenPruefen(h.c);
        QCOMPARE(h.dialogs.shown.size(), 1);
        QCOMPARE(h.dialogs.shown[0].kind, Shown::Confirmation);
        QCOMPARE(h.dialogs.shown[0].text, kLoeschenFrage);
        QCOMPARE(h.gespeichert(), bleiben);
    }

    void noSnapshotsNoQuestion()
    {
        MehrereSpiele h;
        h.fuellen();
        h.spiel("2006", "Oberliga", "9");
        SicherungObVorhandenPruefen(h.c);
        QVERIFY(h.dialogs.shown.isEmpty());
        QCOMPARE(h.gespeichert().size(), 7);
    }

    // The name transfer asks at its place: after its checks, before the lines are written.
    void transferOffersToDelete()
    {
        MehrereSpiele h;
        h.fuellen();
        for (const PlayerRow& z : kPlayerRows)
            h.sheet.setText(z.name, QStringLiteral("Name ") + QLatin1String(z.position));
        h.dialogs.answers.enqueue(true);
        bt_namenuebernehmen2Click(h.c, "bt_namenuebernehmen2");
        QCOMPARE(h.dialogs.texts(), QStringList{kLoeschenFrage});
        QCOMPARE(h.gespeichert(), (QList<int>{4, 5, 6, 7}));
        QCOMPARE(h.sheet.text("Edit1"), QStringLiteral("Name H1 - Name G1"));

        // Duplicate players stop the transfer before the question.
        h.speichern();
        h.sheet.setText("f_h2name", QStringLiteral("Name H1"));
        h.sheet.NamenUebergeben = false;
        h.dialogs.shown.clear();
        bt_namenuebernehmen2Click(h.c, "bt_namenuebernehmen2");
        QCOMPARE(h.dialogs.shown.size(), 1);
        QCOMPARE(h.dialogs.shown[0].kind, Shown::Information);
        QCOMPARE(h.gespeichert().size(), 5);
    }
};

QTEST_GUILESS_MAIN(SicherungslisteTest)
#include "test_snapshot_list.moc"
