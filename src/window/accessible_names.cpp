/*
 * Gives each sheet control a spoken name. Player rows are searched first, then every game of the
 * game table, then a fixed list of one-off controls. The first match wins. Repeated fields are
 * told apart by their row position or their game name. A control that matches nothing gets an
 * empty string.
 */
#include "window/accessible_names.h"

#include <utility>

namespace klw {

namespace {

// A doubles game with slot 2 gives "Doppel 2". A single in round 3, slot 1 gives "Spiel 3.1".
QString gameName(const Game& game)
{
    return game.isDoubles() ? QStringLiteral("Doppel %1").arg(game.slot)
                            : QStringLiteral("Spiel %1.%2").arg(game.round).arg(game.slot);
}

// Holds a control id and its name as UTF-8 bytes. The bytes are converted to a QString only when
// the control is matched.
struct NamedControl {
    ControlId control;
    const char* name;
};

// The controls that stand once on the sheet, by their captions or hints.
constexpr NamedControl kSingleNames[] = {
    {"f_spieltag", "Spieltag"},
    {"f_datum", "Datum"},
    {"f_liga", "Liga"},
    {"f_Heimteam", "Heimmannschaft"},
    {"f_gastteam", "Gastmannschaft"},
    {"bts_hteam", "Heimmannschaft auswählen"},
    {"bts_gteam", "Gastmannschaft auswählen"},
    {"l_version", "Saison"},
    {"Label11", "Doppel 1"},
    {"Label24", "Doppel 2"},
    {"Edit50", "Endstand Sätze Heim"},
    {"Edit85", "Endstand Sätze Gast"},
    {"Edit49", "Endstand Spiele Heim"},
    {"Edit84", "Endstand Spiele Gast"},
    {"rg_ergebnis", "Ergebnis"},
    {"rg_druck1", "Spielername auf Spielberichtsbogen andrucken?"},
    {"m_bemerkung", "Bemerkung"},
    {"l_ligabearbeiter", "Ligasachbearbeiter"},
    {"f_ort", "Ort, Datum"},
    {"cb_maildatei", "Maildatei erstellen"},
    {"f_bde2", "Pfad"},
    {"l_sicherung", "Letzte Sicherung"},
    {"p_admin", "Sicherungen"},
    {"f_intervall", "Intervall zum automatischen Speichern in Minuten"},
    {"bt_namenuebernehmen2", "Rufnamen in die Runden übernehmen"},
    {"bt_sicherung", "Sicherung erstellen"},
    {"bt_farben", "Hintergrundfarbe einstellen"},
    {"bt_info", "Info"},
    {"bt_pdf", "Als PDF speichern"},
    {"bt_druck", "Druckvorschau öffnen"},
    {"bt_ende", "Programm beenden"},
    {"bt_laden", "Sicherung wiederherstellen"},
    {"bt_saisondaten", "Saisondaten einlesen"},
    {"bt_schliessen3", "Speichern und Sicherungen schließen"},
    {"DBGrid1", "Liste der Sicherungen"},
    {"Image2", "Sicherungen anzeigen"},
    {"Image3", "Logo des MEKO e. V."},
};

}  // namespace

QString accessibleName(ControlId control)
{
    for (const PlayerRow& row : kPlayerRows) {
        // Example: the name field of the row at position "H1" gives "H1 Spielername".
        const QString position = QString::fromLatin1(row.position);
        const std::pair<ControlId, const char*> parts[] = {{row.passNr, "Passnummer"},
                                                           {row.name, "Spielername"},
                                                           {row.nickname, "Rufname"},
                                                           {row.points, "Punkte"},
                                                           {row.button, "Spielerauswahl"}};
        // Each of the row's five fields is checked in turn against the control.
        for (const auto& [id, part] : parts)
            if (control == id)
                return position + QLatin1Char(' ') + QString::fromUtf8(part);
    }
    for (const Game& game : kGameTable) {
        // The choice fields of a doubles game name a pair; those of a single name a player.
        const char* player = game.isDoubles() ? "Paar" : "Spieler";
        const std::pair<ControlId, QString> parts[] = {
            {game.homeChoice, QString::fromLatin1(player) + QStringLiteral(" Heim")},
            {game.guestChoice, QString::fromLatin1(player) + QStringLiteral(" Gast")},
            {game.homeSets, QStringLiteral("Sätze Heim")},
            {game.guestSets, QStringLiteral("Sätze Gast")},
            {game.homePoint, QStringLiteral("Spiele Heim")},
            {game.guestPoint, QStringLiteral("Spiele Gast")}};
        // Example: the home sets field of the single in round 2, slot 1 gives "Spiel 2.1 Sätze
        // Heim".
        for (const auto& [id, part] : parts)
            if (control == id)
                return gameName(game) + QLatin1Char(' ') + part;
        // Only a game that has a line field is checked against it.
        if (game.line && control == *game.line)
            return gameName(game) + QStringLiteral(" Spielzeile");
    }
    // The fixed names are searched last, so an id that also belongs to a player row or a game gets
    // that name instead.
    for (const auto& [id, name] : kSingleNames)
        if (control == id)
            return QString::fromUtf8(name);
    return {};
}

}  // namespace klw
