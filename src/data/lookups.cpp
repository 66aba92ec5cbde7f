/*
 * Each look-up opens its result through TDM_SYS on one of the shared queries in Context, and the
 * next step reads that current row. lookUpLeague leaves the league on Q_LIGA, which
 * SachbearbeiterLesen then prefers for contact numbers, and it sets MitDoppel, which DoppelSpiel
 * follows. The read helpers turn failures into 0, while creating a member lets them through.
 */
#include "data/lookups.h"

#include <exception>

#include "data/dm_sys.h"
#include "data/new_members.h"
#include "data/queries.h"
#include "data/search.h"
#include "data/statement_format.h"
#include "scoring/scoring.h"
#include "sheet/context.h"

namespace klw {

namespace {

const QString kTeamsGleich = QStringLiteral("Heim- und Gastteam müssen unterschiedlich sein!");

// Defaults are the association's office, so any field not read from the database still shows a
// usable contact.
struct Kontakt {
    QString vorname;
    QString nachname = kAssociationName;
    QString telefon = kAssociationPhone;
    QString fax;
    QString email = kAssociationEmail;

    QString zeile() const
    {
        // The fax is never shown; without an official the line starts with a blank before the
        // office name.
        return vorname + QStringLiteral(" ") + nachname + QStringLiteral("; ") + QStringLiteral("Tele.: ") + telefon +
               QStringLiteral("; ") + QStringLiteral("E-Mail: ") + email;
    }
};

QString feld(db::Dataset& set, const char* name)
{
    return set.fieldByName(QString::fromLatin1(name)).asString();
}

}  // namespace

int LigaLesen(Context& c, const QString& league)
{
    try {
        // Any exception, whether from building or from running the query, counts as not found.
        return c.DM_SYS.ABSQueryOpen(c.queries.Q_LIGA,
                                     QStringLiteral("select * from LIGA") + Format(u" where LIGAX = '%s' ", league));
    } catch (const std::exception&) {
        return 0;
    }
}

int SpielerLesen(Context& c, const QString& passNumber)
{
    try {
        return c.DM_SYS.ABSQueryOpen(c.queries.Q_SPIELER, QStringLiteral("select * from Mitglied") +
                                                              Format(u" where PASSNR = '%s' ", passNumber));
    } catch (const std::exception&) {
        return 0;
    }
}

int TabelleSachbearbeiterLesen(Context& c, db::Dataset& query, const QString& officialKey)
{
    return c.DM_SYS.ABSQueryOpen(query, QStringLiteral("select * from SACHBEARBEITER") +
                                            Format(u" where KZX = '%s' ", officialKey));
}

int SachbearbeiterLesen(Context& c, const QString& officialKey)
{
    c.sheet.setText("l_ligabearbeiter", QString());
    Kontakt k;
    int gefunden = 0;
    try {
        gefunden = TabelleSachbearbeiterLesen(c, c.queries.Q_SB, officialKey);
        if (gefunden == 1) {
            db::Dataset& sb = c.queries.Q_SB;
            db::Dataset& league = c.queries.Q_LIGA;
            // The league's own contact numbers come before the official's.
            db::Dataset& kontakt = league.isOpen() ? league : sb;
            k.vorname = feld(sb, "VNAMEX");
            k.nachname = feld(sb, "NNAMEX");
            k.telefon = feld(kontakt, "TELEFONX");
            k.fax = feld(kontakt, "FAXX");
            k.email = feld(kontakt, "EMAILX");
        }
    } catch (const std::exception&) {}
    // After a failure, the parts already read stay and the rest keep the office's defaults; the
    // line is written either way.
    c.sheet.setText("l_ligabearbeiter", k.zeile());
    return gefunden;
}

void SpielerAnlegen(Context& c, const QString& passNumber)
{
    TDM_SYS& dm = c.DM_SYS;
    db::Dataset& q = c.queries.Q_SPIELER;
    // The whole table is opened first, so ABSQueryAppend finds the query open and only appends
    // instead of running its own select.
    dm.ABSQueryOpen(q, QStringLiteral("select * from Mitglied"));
    dm.ABSQueryEdit(q);
    dm.ABSQueryAppend(q, QStringLiteral("Mitglied"), QStringLiteral("PASSNR"));
    try {
        q.fieldByName(QStringLiteral("PASSNR")).setAsString(passNumber);
        // Posted directly rather than through the flag of ABSQueryPost: the user must learn
        // that the member was not stored.
        withNewMemberRecorded(c.queries.ABSDatabase1, passNumber, [&] { q.post(); });
    } catch (...) {
        // The half-made row is discarded so that Q_SPIELER is not left inserting for the next
        // look-up.
        q.cancel();
        throw;
    }
}

void f_ligaExit(Context& c, ControlId)
{
    lookUpLeague(c);
}

void listLeaguesOfTheDatabase(Context& c)
{
    if (const QStringList leagues = databaseLeagues(c.queries.ABSDatabase1); !leagues.isEmpty())
        c.sheet.setItems("f_liga", leagues);
}

void lookUpLeague(Context& c)
{
    Spielbogen& s = c.sheet;
    // Reset so that a league that is not found, or has no DOPPELI of 1, gives no doubles.
    s.MitDoppel = false;
    const QString league = s.text("f_liga").trimmed();
    try {
        if (LigaLesen(c, league) == 1) {
            db::Dataset& q = c.queries.Q_LIGA;
            SachbearbeiterLesen(c, feld(q, "BEARBEITERX"));
            if (q.fieldByName(QStringLiteral("DOPPELI")).asInteger() == 1)
                s.MitDoppel = true;
        }
    } catch (const std::exception&) {
        // The doubles row follows the flag also when reading the league failed half-way.
        DoppelSpiel(c);
        throw;
    }
    DoppelSpiel(c);
}

void f_HeimteamExit(Context& c, ControlId)
{
    const QString heim = c.sheet.text("f_Heimteam").trimmed();
    const QString gast = c.sheet.text("f_gastteam").trimmed();
    // Compared after trimming and case-sensitively: "SV Nord " and "SV Nord" clash, "sv nord" does
    // not; a team still empty is not checked.
    if (heim.isEmpty() || gast.isEmpty() || heim != gast)
        return;
    c.dialogs.information(kTeamsGleich);
    // The home team field gets the focus whichever of the two fields was left.
    c.focus.focusIfPossible("f_Heimteam");
}

}  // namespace klw
