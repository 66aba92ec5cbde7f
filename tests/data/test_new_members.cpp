// Members created at this laptop are noted in NEUMITGLIED together with their member row,
// both or neither; a known member is not; a file made before the table gets it at start.

#include <QTest>

#include "data/new_members.h"
#include "data/queries.h"
#include "lifecycle/database_start.h"
#include "lifecycle/start.h"
#include "sheet/tables.h"
#include "support/database_harness.h"

using namespace klw;

namespace {

// A real engine failure on the note: the file refuses every new row of NEUMITGLIED.
const QString kNoteRefused = QStringLiteral(
    "create trigger neumitglied_gesperrt before insert on NEUMITGLIED begin select raise(abort, 'gesperrt'); end");

struct Eingabe : test::DatabaseHarness {
    Eingabe()
    {
        ProgrammStart(c);
        sheet.setText("f_liga", "Oberliga");
        sheet.setText("f_Heimteam", "DC Adler Bottrop");
    }
    void verlassen(ControlId field)
    {
        dispatch(dialogs, [&] { exitHandler(field)(c, field); });
    }
    int zahl(const QString& sql)
    {
        db::Dataset d(queries.ABSDatabase1);
        d.open(sql);
        return d.fieldByName("n").asInteger();
    }
    int mitglieder(const QString& passnr)
    {
        return zahl("select count(*) n from Mitglied where PASSNR = '" + passnr + "'");
    }
    int notiert(const QString& passnr)
    {
        return zahl("select count(*) n from NEUMITGLIED where PASSNR = '" + passnr + "'");
    }
};

}  // namespace

class TestNewMembers : public QObject {
    Q_OBJECT

private slots:
    // A new pass number is noted with its member; a known member, and a new member typed
    // again in a second row, are not noted (again).
    void newPassNumberIsNoted()
    {
        Eingabe h;
        const PlayerRow& h1 = kPlayerRows[0];
        const PlayerRow& h2 = kPlayerRows[1];
        h.sheet.setText(h1.passNr, "N-4711");
        h.verlassen(h1.passNr);
        QCOMPARE(h.mitglieder("N-4711"), 1);
        QCOMPARE(h.notiert("N-4711"), 1);
        h.sheet.setText(h2.passNr, "11291");
        h.verlassen(h2.passNr);
        QVERIFY(!h.sheet.text(h2.name).isEmpty());
        QCOMPARE(h.notiert("11291"), 0);
        QCOMPARE(newMembersAmong(h.queries.ABSDatabase1, {"11291", "N-4711", "N-0815"}), QStringList{"N-4711"});
        QVERIFY(h.dialogs.texts().isEmpty());
    }

    // The note refused by the file: the member is not stored either, the box says so, and
    // the name typed next stores both once the file takes them.
    void noteRefusedStoresNeither()
    {
        Eingabe h;
        h.queries.ABSDatabase1.execute(kNoteRefused);
        const PlayerRow& h1 = kPlayerRows[0];
        h.sheet.setText(h1.passNr, "N-4711");
        h.verlassen(h1.passNr);
        QCOMPARE(h.mitglieder("N-4711"), 0);
        QCOMPARE(h.notiert("N-4711"), 0);
        QCOMPARE(h.dialogs.texts().size(), 1);
        QVERIFY2(h.dialogs.texts().front().startsWith(
                     "Das neue Mitglied mit der Passnummer N-4711 wurde nicht gespeichert."),
                 qPrintable(h.dialogs.texts().front()));

        h.queries.ABSDatabase1.execute("drop trigger neumitglied_gesperrt");
        h.sheet.setText(h1.name, "Hans Peter Müller");
        h.verlassen(h1.name);
        QCOMPARE(h.mitglieder("N-4711"), 1);
        QCOMPARE(h.notiert("N-4711"), 1);
        QCOMPARE(h.dialogs.texts().size(), 1);
    }

    // A file from before the table gets it at start, and keeps its members; a note whose
    // member was removed as blank at start goes with it.
    void olderFileGetsTheTable()
    {
        test::DatabaseHarness h;
        {
            db::Connection alt;
            alt.open(h.database.file());
            alt.execute("drop table NEUMITGLIED");
        }
        ProgrammStart(h.c);
        QVERIFY(h.queries.ABSDatabase1.isOpen());
        recordNewMember(h.queries.ABSDatabase1, "11291");
        recordNewMember(h.queries.ABSDatabase1, "N-ohne-Namen");
        QCOMPARE(newMembersAmong(h.queries.ABSDatabase1, {"11291", "N-ohne-Namen"}),
                 (QStringList{"11291", "N-ohne-Namen"}));
        h.queries.ABSDatabase1.close();
        ProgrammStart(h.c);
        FormShow(h.c, {});
        QCOMPARE(newMembersAmong(h.queries.ABSDatabase1, {"11291", "N-ohne-Namen"}), QStringList{"11291"});
    }
};

QTEST_MAIN(TestNewMembers)
#include "test_new_members.moc"
