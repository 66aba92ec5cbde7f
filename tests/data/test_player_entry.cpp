// Player entry over a fresh copy of the shipped database: pass numbers bring in names or
// become new members, names and nicknames are written back into the member record.

#include <QTest>

#include "data/player_entry.h"
#include "data/queries.h"
#include "lifecycle/start.h"
#include "sheet/tables.h"
#include "support/database_harness.h"

using namespace klw;
using klw::test::Shown;

namespace {

// The four member columns the tests compare. The defaulted == compares all four, so Mitglied{}
// stands for a row whose texts are all empty.
struct Mitglied {
    QString name, nickname, team, liga;
    bool operator==(const Mitglied&) const = default;
};

// Starts the program, runs an optional fixture on the open database and fills league and both
// teams. Leaving a name copies these into the member: home rows take f_Heimteam, guest rows
// f_gastteam.
struct Eingabe : klw::test::DatabaseHarness {
    explicit Eingabe(const QString& fixture = QString())
    {
        ProgrammStart(c);
        if (!fixture.isEmpty())
            queries.ABSDatabase1.execute(fixture);
        sheet.setText("f_liga", "Oberliga");
        sheet.setText("f_Heimteam", "DC Adler Bottrop");
        sheet.setText("f_gastteam", "Highlander Herten");
    }
    // Leaves the field as the window does: a failure ends in the error box.
    void verlassen(ControlId field)
    {
        // exitHandler finds the handler of the field, and dispatch puts any failure into dialogs.
        dispatch(dialogs, [&] { exitHandler(field)(c, field); });
    }
    // Types a pass number into the row and leaves the field, which runs the look-up or creates the
    // member.
    void passnr(const PlayerRow& z, const QString& text)
    {
        sheet.setText(z.passNr, text);
        verlassen(z.passNr);
    }
    // The member rows with this pass number, exactly as stored.
    QList<Mitglied> mitglieder(const QString& passnr)
    {
        db::Dataset d(queries.ABSDatabase1);
        // Quotes are doubled so a pass number such as O'Neill finds itself, and order by ID fixes
        // the order in which several rows would be compared.
        d.open("select * from Mitglied where PASSNR = '" + QString(passnr).replace("'", "''") + "' order by ID");
        QList<Mitglied> result;
        for (; !d.eof(); d.next())
            result.append({d.fieldByName("NAME").asString(), d.fieldByName("NICKNAMEX").asString(),
                           d.fieldByName("TEAM").asString(), d.fieldByName("LIGA").asString()});
        return result;
    }
    // Counts every member, to show that no row was added or lost.
    int anzahl()
    {
        db::Dataset d(queries.ABSDatabase1);
        d.open("select count(*) n from Mitglied");
        return d.fieldByName("n").asInteger();
    }
};

// Finds the row of a sheet position such as "H5", so a case names its row as the sheet does.
const PlayerRow& zeile(const char* position)
{
    return *rowAtPosition(QString::fromLatin1(position));
}

}  // namespace

class TestPlayerEntry : public QObject {
    Q_OBJECT

private slots:
    // Home rows get 10016, guest rows 10065. Each name and nickname is set to alt first so the
    // overwrite is visible.
    void knownPassNumberFillsNameAndNicknameInEveryRow()
    {
        Eingabe h;
        const int before = h.anzahl();
        for (const PlayerRow& z : kPlayerRows) {
            h.sheet.setText(z.name, "alt");
            h.sheet.setText(z.nickname, "alt");
            h.passnr(z, z.home ? "10016" : "10065");
            QCOMPARE(h.sheet.text(z.name), z.home ? QStringLiteral("Sabine Schwarz") : QStringLiteral("Yvonne Lange"));
            QCOMPARE(h.sheet.text(z.nickname),
                     z.home ? QStringLiteral("Tiger") : QString());  // an empty nickname empties
        }
        // A known number moves no focus, shows no dialog and adds no member.
        QVERIFY(h.focus.moves.isEmpty());
        QVERIFY(h.dialogs.shown.isEmpty());
        QCOMPARE(h.anzahl(), before);
    }

    // A new pass number is stored at once, the name is typed, and the member is known from
    // then on: in another row, and after the program starts again.
    void newMemberIsCreatedNamedAndFoundAgain()
    {
        const PlayerRow& g3 = zeile("G3");
        const PlayerRow& h5 = zeile("H5");
        Eingabe h;
        // A new number is stored at once as a blank row, and the focus goes to the name, which
        // stays empty.
        h.passnr(g3, "77001");
        QCOMPARE(h.mitglieder("77001"), QList<Mitglied>{Mitglied{}});
        QCOMPARE(h.focus.moves, QStringList{"f_g3name"});
        QCOMPARE(h.sheet.text(g3.name), QString());

        h.sheet.setText(g3.name, "Uwe O'Neill");
        h.verlassen(g3.name);
        // Leaving the name stores it with the guest team, as G3 is a guest row, and with the
        // league; the nickname is still empty.
        QCOMPARE(h.mitglieder("77001"), (QList<Mitglied>{{"Uwe O'Neill", "", "Highlander Herten", "Oberliga"}}));
        h.sheet.setText(g3.nickname, "Ufo");
        h.verlassen(g3.nickname);
        const Mitglied gespeichert{"Uwe O'Neill", "Ufo", "Highlander Herten", "Oberliga"};
        QCOMPARE(h.mitglieder("77001"), QList<Mitglied>{gespeichert});

        // H5 is a home row, yet the number now finds the member and fills both texts.
        h.passnr(h5, "77001");
        QCOMPARE(h.sheet.text(h5.name), QStringLiteral("Uwe O'Neill"));
        QCOMPARE(h.sheet.text(h5.nickname), QStringLiteral("Ufo"));

        // neu first starts on its own copy; closing and reopening points it at the file of h.
        Eingabe neu;  // another copy: start again on the file the first run wrote
        neu.queries.ABSDatabase1.close();
        neu.queries.ABSDatabase1.open(h.database.file());
        // The member is still found after FormShow, with its row unchanged.
        FormShow(neu.c);  // removes blank members, but this one has a name
        neu.passnr(g3, "77001");
        QCOMPARE(neu.sheet.text(g3.name), QStringLiteral("Uwe O'Neill"));
        QCOMPARE(neu.sheet.text(g3.nickname), QStringLiteral("Ufo"));
        QCOMPARE(neu.mitglieder("77001"), QList<Mitglied>{gespeichert});
        QVERIFY(h.dialogs.shown.isEmpty() && neu.dialogs.shown.isEmpty());
    }

    // Pass numbers are taken exactly as typed: quotes, wildcards and blanks are part of them.
    void passNumbersAreTakenAsTyped_data()
    {
        QTest::addColumn<QString>("passnr");
        QTest::newRow("leading blank") << " 10016";
        QTest::newRow("trailing blank") << "10016 ";
        QTest::newRow("quote") << "O'Neill";
        QTest::newRow("quoted condition") << "' or '1'='1";
        QTest::newRow("percent") << "%";
        QTest::newRow("underscore") << "1001_";
    }
    void passNumbersAreTakenAsTyped()
    {
        QFETCH(QString, passnr);
        const PlayerRow& h2 = zeile("H2");
        Eingabe h;
        const int before = h.anzahl();
        h.sheet.setText(h2.name, "alt");
        // Each value becomes a new member, shown by exactly one row per value. The blanks keep "
        // 10016" and "10016 " apart from 10016. The quote and condition are no condition, and %
        // and _ are no pattern.
        h.passnr(h2, passnr);
        // A new number keeps the name text alt and moves the focus to the name.
        QCOMPARE(h.sheet.text(h2.name), QStringLiteral("alt"));
        QCOMPARE(h.focus.moves, QStringList{"f_h2name"});
        QCOMPARE(h.anzahl(), before + 1);
        QCOMPARE(h.mitglieder(passnr).size(), 1);

        h.sheet.setText(h2.name, "Neu");
        h.verlassen(h2.name);
        // The new member gets the name and, as H2 is a home row, DC Adler Bottrop; 10016 stays as
        // it was.
        QCOMPARE(h.mitglieder(passnr), (QList<Mitglied>{{"Neu", "", "DC Adler Bottrop", "Oberliga"}}));
        QCOMPARE(h.mitglieder("10016"), (QList<Mitglied>{{"Sabine Schwarz", "Tiger", "DC Adler Bottrop", "Oberliga"}}));
        // Naming the member updates its row, so the count stays one above before.
        QCOMPARE(h.anzahl(), before + 1);
    }

    // Changing a row to an unknown number keeps the previous player's texts until overtyped;
    // leaving the name then stores the shown name under the new number only.
    void changedToUnknownNumberKeepsTheOldNameUntilOvertyped()
    {
        const PlayerRow& h1 = zeile("H1");
        Eingabe h;
        // 10031 fills H1 with its member's texts; then 77002 is unknown and becomes a blank
        // member.
        h.passnr(h1, "10031");
        h.passnr(h1, "77002");
        QCOMPARE(h.sheet.text(h1.name), QStringLiteral("Wolfgang Hartmann"));
        QCOMPARE(h.sheet.text(h1.nickname), QStringLiteral("Rakete"));
        QCOMPARE(h.focus.moves, QStringList{"f_h1name"});
        // Leaving the name without typing stores the texts still shown, those of 10031, under
        // 77002.
        h.verlassen(h1.name);
        QCOMPARE(h.mitglieder("77002"),
                 (QList<Mitglied>{{"Wolfgang Hartmann", "Rakete", "DC Adler Bottrop", "Oberliga"}}));
        // 10031's row holds the same texts as before, so nothing was written to it.
        QCOMPARE(h.mitglieder("10031"),
                 (QList<Mitglied>{{"Wolfgang Hartmann", "Rakete", "DC Adler Bottrop", "Oberliga"}}));
    }

    // Leaving a name always overwrites the member's team and league with the match's.
    void leavingANameMovesTheMemberToThisMatch()
    {
        const PlayerRow& g6 = zeile("G6");
        Eingabe h;
        // The league text is stored as typed, blanks included.
        h.sheet.setText("f_liga", " B3-Liga ");
        h.passnr(g6, "10016");
        // Leaving the nickname is enough to write the guest team of G6 and this league into 10016,
        // a member of the home team.
        h.verlassen(g6.nickname);
        QCOMPARE(h.mitglieder("10016"),
                 (QList<Mitglied>{{"Sabine Schwarz", "Tiger", "Highlander Herten", " B3-Liga "}}));
    }

    // First and last name follow the typed name for a member entered on the sheet (the last
    // word is the surname); a member with names of its own keeps them.
    void firstAndLastNameFollowTheTypedName_data()
    {
        QTest::addColumn<QString>("passnr");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("vorname");
        QTest::addColumn<QString>("nachname");
        // The last word is the surname and the words before it the first name.
        QTest::newRow("new, two words") << "77020"
                                        << "Uwe O'Neill"
                                        << "Uwe"
                                        << "O'Neill";
        // A single word is the surname, with an empty first name.
        QTest::newRow("new, one word") << "77021"
                                       << "Kalle"
                                       << ""
                                       << "Kalle";
        // Blanks around and between words are dropped from the two parts, while NAME is stored as
        // typed.
        QTest::newRow("new, blanks around") << "77022"
                                            << " Anna  Maria Schulte "
                                            << "Anna Maria"
                                            << "Schulte";
        // The known member 10016 also takes its parts from the new name.
        QTest::newRow("known, names from its name") << "10016"
                                                    << "Sabine Schwarz-Weiss"
                                                    << "Sabine"
                                                    << "Schwarz-Weiss";
        // The fixture gives 10031 the first name Wolfgang Peter, which is not the first word of
        // its stored name. This member keeps that first name while NAME changes.
        QTest::newRow("known, names of its own") << "10031"
                                                 << "Wolle Hartmann"
                                                 << "Wolfgang Peter"
                                                 << "Hartmann";
    }
    void firstAndLastNameFollowTheTypedName()
    {
        QFETCH(QString, passnr);
        QFETCH(QString, name);
        QFETCH(QString, vorname);
        QFETCH(QString, nachname);
        // The fixture runs for every case but only touches the row of 10031.
        Eingabe h("update Mitglied set VORNAME = 'Wolfgang Peter' where PASSNR = '10031'");
        const PlayerRow& h3 = zeile("H3");
        h.passnr(h3, passnr);
        h.sheet.setText(h3.name, name);
        h.verlassen(h3.name);
        db::Dataset d(h.queries.ABSDatabase1);
        // None of these pass numbers holds a quote, so plain concatenation finds the row.
        d.open("select * from Mitglied where PASSNR = '" + passnr + "'");
        QCOMPARE(d.fieldByName("VORNAME").asString(), vorname);
        QCOMPARE(d.fieldByName("NACHNAME").asString(), nachname);
        // NAME holds the text exactly as typed.
        QCOMPARE(d.fieldByName("NAME").asString(), name);
        QVERIFY(h.dialogs.shown.isEmpty());
    }

    void emptyPassNumberOrNameTouchesNothing_data()
    {
        QTest::addColumn<QString>("passnr");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("field");
        // Leaving an empty pass number looks up and creates nothing.
        QTest::newRow("empty pass number left") << ""
                                                << "Hans"
                                                << "f_h4pnr";
        // A name left without a pass number is stored nowhere.
        QTest::newRow("name left without pass number") << ""
                                                       << "Hans"
                                                       << "f_h4name";
        // A nickname left with an empty name leaves 10016's row alone.
        QTest::newRow("nickname left without name") << "10016"
                                                    << ""
                                                    << "f_h4rname";
        // 88888 is unknown, and leaving the name field does not create it.
        QTest::newRow("name left for an unknown member") << "88888"
                                                         << "Hans"
                                                         << "f_h4name";
    }
    void emptyPassNumberOrNameTouchesNothing()
    {
        QFETCH(QString, passnr);
        QFETCH(QString, name);
        QFETCH(QString, field);
        Eingabe h;
        const int before = h.anzahl();
        h.sheet.setText("f_h4pnr", passnr);
        h.sheet.setText("f_h4name", name);
        // Ruf in the nickname shows that no field is cleared.
        h.sheet.setText("f_h4rname", "Ruf");
        h.verlassen(klw::test::controlNamed(field));
        QCOMPARE(h.sheet.text("f_h4pnr"), passnr);
        QCOMPARE(h.sheet.text("f_h4name"), name);
        QCOMPARE(h.sheet.text("f_h4rname"), QStringLiteral("Ruf"));
        QCOMPARE(h.anzahl(), before);
        // 10016 is unchanged, so nothing wrote to it.
        QCOMPARE(h.mitglieder("10016"), (QList<Mitglied>{{"Sabine Schwarz", "Tiger", "DC Adler Bottrop", "Oberliga"}}));
        QVERIFY(h.focus.moves.isEmpty() && h.dialogs.shown.isEmpty());
    }

    // Writes that the database refuses: each says so once, and the sheet keeps the typed texts.
    void refusedWritesKeepTheSheet()
    {
        // The two triggers make the engine abort every insert into and every update of Mitglied,
        // with the message gesperrt.
        Eingabe h(
            "create trigger kein_neues before insert on Mitglied begin select raise(abort, 'gesperrt'); end;"
            "create trigger keine_aenderung before update on Mitglied begin select raise(abort, 'gesperrt'); end;");
        const PlayerRow& g1 = zeile("G1");
        const int before = h.anzahl();
        // The new member is not stored, but the focus still goes to the name. One dialog joins the
        // program's text and the engine's message with \n\r.
        h.passnr(g1, "77003");
        QCOMPARE(h.anzahl(), before);
        QCOMPARE(h.focus.moves, QStringList{"f_g1name"});
        QCOMPARE(h.dialogs.texts(),
                 QStringList{"Das neue Mitglied mit der Passnummer 77003 wurde nicht gespeichert.\n\rDie Datenbank hat "
                             "einen Fehler gemeldet. (gesperrt)"});

        // The known 10016 is only read, so no dialog comes up here.
        h.passnr(g1, "10016");
        h.sheet.setText(g1.name, "Sabine Schwarz-Weiß");
        h.sheet.setText(g1.nickname, "Tigerin");
        // The update is refused: the sheet keeps the typed texts and the row its old ones. A
        // second dialog, of kind Error, says they will be saved again.
        h.verlassen(g1.nickname);
        QCOMPARE(h.sheet.text(g1.name), QStringLiteral("Sabine Schwarz-Weiß"));
        QCOMPARE(h.sheet.text(g1.nickname), QStringLiteral("Tigerin"));
        QCOMPARE(h.mitglieder("10016"), (QList<Mitglied>{{"Sabine Schwarz", "Tiger", "DC Adler Bottrop", "Oberliga"}}));
        QCOMPARE(h.dialogs.shown.size(), 2);
        QCOMPARE(h.dialogs.shown[1].kind, Shown::Error);
        QCOMPARE(h.dialogs.shown[1].text,
                 QStringLiteral("Name und Rufname des Mitglieds mit der Passnummer 10016 wurden "
                                "nicht gespeichert. Sie bleiben im Spielbogen und werden erneut "
                                "gespeichert.\n\rDie Datenbank hat einen Fehler gemeldet. (gesperrt)"));
    }

    // A member table that cannot be read: the look-up finds nothing, and the new member
    // cannot be created, which every row reports alike; the focus goes on to the name,
    // which the sheet keeps.
    void unreadableMemberTable_data()
    {
        QTest::addColumn<QString>("position");
        QTest::newRow("H1") << "H1";
        QTest::newRow("G5") << "G5";
    }
    void unreadableMemberTable()
    {
        QFETCH(QString, position);
        const PlayerRow& z = *rowAtPosition(position);
        // Renaming PASSNR makes every statement on that column fail.
        Eingabe h("alter table Mitglied rename column PASSNR to PASS");
        h.sheet.setText(z.name, "alt");
        // The look-up finds nothing and the creation fails. The only dialog is therefore the
        // creation's, carrying the engine's message about PASSNR.
        h.passnr(z, "10016");
        // The name text alt is kept.
        QCOMPARE(h.sheet.text(z.name), QStringLiteral("alt"));
        QCOMPARE(h.dialogs.shown.size(), 1);
        QCOMPARE(h.dialogs.shown[0].kind, Shown::Error);
        QCOMPARE(
            h.dialogs.shown[0].text,
            QStringLiteral(
                "Das neue Mitglied mit der Passnummer 10016 wurde nicht gespeichert.\n\rDie Datenbank hat einen Fehler "
                "gemeldet. (no such column: PASSNR)"));
        // The focus moves on to the row's name field even so.
        QCOMPARE(h.focus.moves, QStringList{z.name.name()});
    }

    void unknownSenderDoesNothing()
    {
        Eingabe h;
        h.sheet.setText("f_h1pnr", "10016");
        // Each handler acts only when called for its own field. With another sender it fills
        // nothing and moves no focus, although 10016 is typed.
        f_h1pnrExit(h.c, "f_h1name");
        f_h1nameExit(h.c, "f_h1pnr");
        QCOMPARE(h.sheet.text("f_h1name"), QString());
        QVERIFY(h.focus.moves.isEmpty());
    }
};

// QTEST_MAIN creates the application that the slots run under.
QTEST_MAIN(TestPlayerEntry)
#include "test_player_entry.moc"
