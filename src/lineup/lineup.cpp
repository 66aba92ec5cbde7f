// Line-up of the singles: each game line shows who plays it. The transfer writes all
// sixteen lines from the schedule; a game's choices rewrite its own line.
#include "lineup/lineup.h"

#include <span>

#include "base/text.h"
#include "lineup/older_snapshots.h"
#include "scoring/scoring.h"
#include "sheet/chosen_row.h"
#include "sheet/context.h"
#include "sheet/tables.h"

namespace klw {

namespace {

const QString kTrenner = QStringLiteral(" - ");
const QString kTeamsGleich = QStringLiteral("Gast- und Heimteam sind gleich!\n\rÄndern Sie die Daten!");
const QString kSchonUebergeben =
    QStringLiteral("Die Spielernamen wurden schon übergeben.\n\r"
                   "Duch eine erneute Übergabe, werden ggf. Auswechslungen überschrieben.\n\r\n\r"
                   "Übergabe abbrechen?");
const QString kHeimDoppelt =
    QStringLiteral("Es wurde ein Spieler des Heimteams doppelt eingetragen!\n\rÜberprüfen Sie Ihre Eingaben");
const QString kGastDoppelt =
    QStringLiteral("Es wurde ein Spieler des Gastteams doppelt eingetragen!\n\rÜberprüfen Sie Ihre Eingaben");

// Two rows hold the same player when their pass numbers are equal; two different pass
// numbers are two players, even of the same name (a father and his son). A row without a
// pass number is compared by its name.
bool samePlayer(const Spielbogen& s, const PlayerRow& a, const PlayerRow& b)
{
    const QString& passA = s.text(a.passNr);
    const QString& passB = s.text(b.passNr);
    if (!passA.isEmpty() && !passB.isEmpty())
        return passA == passB;
    const QString& name = s.text(a.name);
    return !name.isEmpty() && name == s.text(b.name);
}

bool noPlayerTwice(const Spielbogen& s, std::span<const PlayerRow, 6> rows)
{
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = i + 1; j < rows.size(); ++j)
            if (samePlayer(s, rows[i], rows[j]))
                return false;
    return true;
}

// The nickname, unless it is blank; then the name.
QString anzeigename(const Spielbogen& s, const char* position)
{
    const PlayerRow* zeile = rowAtPosition(QString::fromLatin1(position));
    const QString& rufname = s.text(zeile->nickname);
    return isBlank(rufname) ? s.text(zeile->name) : rufname;
}

bool TeamsGleich(const Spielbogen& s)
{
    const QString& heim = s.text("f_Heimteam");
    const QString& gast = s.text("f_gastteam");
    return !isBlank(heim) && !isBlank(gast) && heim == gast;
}

// The checks that a restore skips. False when the transfer is to stop.
bool UebergabePruefen(Context& c)
{
    if (c.sheet.NamenUebergeben && c.dialogs.confirm(kSchonUebergeben))
        return false;
    if (!HeimSpielerPruefen(c)) {
        c.dialogs.information(kHeimDoppelt);
        return false;
    }
    if (!GastSpielerPruefen(c)) {
        c.dialogs.information(kGastDoppelt);
        return false;
    }
    SicherungObVorhandenPruefen(c);
    return true;
}

}  // namespace

void rewriteGameLine(Spielbogen& s, const Game& spiel)
{
    const PlayerRow* heim = chosenRow(s, spiel, true);
    const PlayerRow* gast = chosenRow(s, spiel, false);
    if (!heim || !gast)
        return;
    s.setText(*spiel.line, s.text(heim->nickname) + kTrenner + s.text(gast->nickname));
}

void applyChoice(Context& c, const Game& game)
{
    rewriteGameLine(c.sheet, game);
    // The points go to the player who played, also when the substitute is picked after
    // the sets were typed.
    EinzelpunkteErrechnen(c);
}

void ComboBox1Exit(Context& c, ControlId sender)
{
    if (const Game* spiel = gameWithChoice(sender))
        applyChoice(c, *spiel);
}

void ComboBox1Click(Context& c, ControlId sender)
{
    if (const Game* spiel = gameWithChoice(sender))
        applyChoice(c, *spiel);
}

bool HeimSpielerPruefen(const Context& c)
{
    return noPlayerTwice(c.sheet, kHomeRows);
}

bool GastSpielerPruefen(const Context& c)
{
    return noPlayerTwice(c.sheet, kGuestRows);
}

void writeGameLines(Spielbogen& s)
{
    // From the schedule, not from the choices: a substitute's line shows the scheduled
    // player again until one of its choices is left or picked.
    for (const Game& spiel : kSingles)
        s.setText(*spiel.line, anzeigename(s, spiel.homePosition) + kTrenner + anzeigename(s, spiel.guestPosition));
}

void transferNames(Context& c)
{
    Spielbogen& s = c.sheet;
    if (TeamsGleich(s)) {
        c.dialogs.information(kTeamsGleich);
        return;
    }
    if (!s.SicherungGeladen && !UebergabePruefen(c))
        return;
    s.NamenUebergeben = true;
    writeGameLines(s);
    c.focus.focusIfPossible("Edit9");
}

void bt_namenuebernehmen2Click(Context& c, ControlId)
{
    transferNames(c);
}

}  // namespace klw
