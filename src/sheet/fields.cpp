/*
 * Builds, once each, the description of every sheet field and the main window's tab order, both
 * from the game and player-row tables. The helpers edit, computed and ofKind start each FieldDef
 * as a visible edit field and then set its tab stop, length, read-only flag or kind. buildFields
 * pushes the header fields, four fields per player row, the fields of each game in table order,
 * and then the footer. sheetFields and tabOrder keep their lists in function-local statics, and
 * Spielbogen's constructor throws if any field name has no entry here.
 */
#include "sheet/fields.h"

#include "sheet/tables.h"

namespace klw {

namespace {

// A maxLength of 0 means no limit; the kind stays Edit unless ofKind changes it.
FieldDef edit(FieldId id, bool tabStop, int maxLength = 0)
{
    FieldDef d{id};
    d.tabStop = tabStop;
    d.maxLength = maxLength;
    return d;
}

// Computed fields never take a tab stop and are read-only, written only by the program.
FieldDef computed(FieldId name, int maxLength)
{
    FieldDef d = edit(name, false, maxLength);
    d.readOnly = true;
    return d;
}

FieldDef ofKind(FieldId name, FieldKind kind, bool tabStop)
{
    FieldDef d = edit(name, tabStop);
    d.kind = kind;
    return d;
}

std::vector<FieldDef> buildFields()
{
    std::vector<FieldDef> f;

    FieldDef spieltag = ofKind("f_spieltag", FieldKind::Choice, true);
    // Match days 1 to 18 are the items.
    for (int i = 1; i <= 18; ++i)
        spieltag.items << QString::number(i);
    f.push_back(spieltag);

    FieldDef datum = ofKind("f_datum", FieldKind::MaskEdit, true);
    datum.maxLength = 10;
    // The date starts as the mask's blank pattern, not as empty text.
    datum.text = kEmptyDate;
    f.push_back(datum);

    FieldDef liga = ofKind("f_liga", FieldKind::Choice, true);
    for (const char* l : kLeagues)
        liga.items << QString::fromLatin1(l);
    f.push_back(liga);

    f.push_back(edit("f_Heimteam", true));
    f.push_back(edit("f_gastteam", true));
    f.push_back(ofKind("l_version", FieldKind::Label, false));

    for (const auto& z : kPlayerRows) {
        f.push_back(edit(z.passNr, true));
        f.push_back(edit(z.name, false));
        f.push_back(edit(z.nickname, true));
        f.push_back(computed(z.points, 2));
    }

    for (const auto& s : kGameTable) {
        // The doubles' pair fields are plain hidden edit fields; the same FieldDef is pushed twice
        // with only the id changed, so home and guest differ only in name.
        if (s.isDoubles()) {
            FieldDef pair = edit(s.homeChoice, true);
            pair.visible = false;
            f.push_back(pair);
            pair.id = s.guestChoice;
            f.push_back(pair);
        } else {
            // Each side of a single gets a choice of the scheduled position and the side's two
            // substitutes, starting on the first; game 5 home gives "H1", "H5", "H6" with the text
            // "H1".
            for (bool home : {true, false}) {
                FieldDef wahl = ofKind(home ? s.homeChoice : s.guestChoice, FieldKind::Choice, false);
                for (const char* item : choiceItems(s, home))
                    wahl.items << QString::fromLatin1(item);
                wahl.text = wahl.items.first();
                f.push_back(wahl);
            }
            // Only the doubles lack a line, so the dereference is reached for singles alone.
            f.push_back(edit(*s.line, false));
        }
        FieldDef sets = edit(s.homeSets, true, 1);
        FieldDef points = computed(s.homePoint, 1);
        // The sets and point fields of the doubles start hidden, like their pair fields and
        // titles.
        sets.visible = points.visible = !s.isDoubles();
        f.push_back(sets);
        sets.id = s.guestSets;
        f.push_back(sets);
        f.push_back(points);
        points.id = s.guestPoint;
        f.push_back(points);
    }
    // Titles "Doppel 1:" and "Doppel 2:", hidden along with the doubles fields.
    const std::array<FieldId, 2> doppelTitel{"Label11", "Label24"};
    for (int d = 0; d < 2; ++d) {
        FieldDef titel = ofKind(doppelTitel[size_t(d)], FieldKind::Label, false);
        titel.visible = false;
        titel.text = QStringLiteral("Doppel %1:").arg(d + 1);
        f.push_back(titel);
    }

    for (FieldId total : std::array<FieldId, 4>{"Edit50", "Edit85", "Edit49", "Edit84"})
        f.push_back(computed(total, 2));

    FieldDef ergebnis = ofKind("rg_ergebnis", FieldKind::Radio, true);
    ergebnis.items = QStringList{"2 : 0", "1 : 1", "0 : 2"};
    f.push_back(ergebnis);
    FieldDef druck = ofKind("rg_druck1", FieldKind::Radio, true);
    druck.items = QStringList{"ja", "nein"};
    // The print group starts on "ja"; the result group keeps -1 and starts with nothing chosen.
    druck.itemIndex = 0;
    f.push_back(druck);

    f.push_back(ofKind("m_bemerkung", FieldKind::Memo, true));
    f.push_back(edit("l_ligabearbeiter", true));
    f.push_back(edit("f_ort", true));
    FieldDef maildatei = ofKind("cb_maildatei", FieldKind::Check, false);
    maildatei.visible = false;
    maildatei.text = QStringLiteral("Maildatei erstellen");
    f.push_back(maildatei);
    f.push_back(computed("f_bde2", 0));
    f.push_back(ofKind("l_sicherung", FieldKind::Label, false));

    FieldDef panel = ofKind("p_admin", FieldKind::Panel, false);
    panel.visible = false;
    f.push_back(panel);
    f.push_back(edit("f_intervall", true));
    return f;
}

// Unlike sheetFields, this list also holds buttons and the grid. Each player row contributes its
// button, pass number, name, nickname and points. The doubles come before the singles here, while
// buildFields follows table order with the singles first.
std::vector<ControlId> buildTabOrder()
{
    std::vector<ControlId> order{"f_spieltag", "f_datum",    "f_liga",   "f_Heimteam",
                                 "bts_hteam",  "f_gastteam", "bts_gteam"};
    for (const auto& z : kPlayerRows)
        order.insert(order.end(), {z.button, z.passNr, z.name, z.nickname, z.points});
    order.push_back("bt_namenuebernehmen2");
    for (const auto& s : kDoubles)
        order.insert(order.end(), {s.homeChoice, s.guestChoice, s.homeSets, s.guestSets, s.homePoint, s.guestPoint});
    for (const auto& s : kSingles)
        order.insert(order.end(),
                     {s.homeChoice, s.guestChoice, *s.line, s.homeSets, s.guestSets, s.homePoint, s.guestPoint});
    order.insert(order.end(), {"Edit50", "Edit85", "Edit49", "Edit84"});
    // Here rg_druck1 comes before rg_ergebnis, the reverse of their order in buildFields.
    order.insert(order.end(), {"rg_druck1", "rg_ergebnis", "m_bemerkung", "l_ligabearbeiter", "f_ort"});
    order.insert(order.end(), {"bt_sicherung", "bt_farben", "bt_info", "bt_pdf", "bt_druck", "bt_ende"});
    order.insert(order.end(), {"bt_schliessen3", "f_intervall", "bt_laden", "bt_saisondaten", "DBGrid1"});
    return order;
}

}  // namespace

const std::vector<FieldDef>& sheetFields()
{
    // Built on the first call; the language makes this initialisation happen once even if first
    // calls overlap.
    static const std::vector<FieldDef> fields = buildFields();
    return fields;
}

const std::vector<ControlId>& tabOrder()
{
    static const std::vector<ControlId> order = buildTabOrder();
    return order;
}

}  // namespace klw
