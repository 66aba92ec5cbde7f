#include <QRect>
#include <QTimer>
#include <algorithm>
#include <limits>

#include "base/text.h"
#include "data/current_match.h"
#include "data/dm_sys.h"
#include "data/lookups.h"
#include "data/queries.h"
#include "sheet/context.h"
#include "snapshots/snapshots.h"

namespace klw {

namespace {

void intervallVorbelegen(Spielbogen& s)
{
    if (isBlank(s.text("f_intervall")))
        s.setText("f_intervall", QStringLiteral("10"));
}

// After a restart the header is empty: one row per match, its newest snapshot, newest match
// first, so that the match is found by its league, day and teams without typing them. Once
// restored, the header is filled and the panel lists all snapshots of that match. Read
// newest first, a row is kept when its match has no snapshot that comes before it in that
// order (a later time saved, or the same time and a higher number); the list's first rows
// need only as many look-ups.
const QString kNeuesteJedesSpiels = QStringLiteral(
    "select * from SICHERUNG S where not exists (select 1 from SICHERUNG N where N.SAISONX is S.SAISONX and "
    "N.LIGAX is S.LIGAX and N.HTEAMX is S.HTEAMX and N.GTEAMX is S.GTEAMX and N.SPIELTAGI is S.SPIELTAGI and "
    "(N.GESPEICHERTD > S.GESPEICHERTD or (N.GESPEICHERTD is not null and S.GESPEICHERTD is null) or "
    "(N.GESPEICHERTD is S.GESPEICHERTD and N.LFDNRI > S.LFDNRI))) order by GESPEICHERTD desc, LFDNRI desc");

}  // namespace

void Image2Click(Context& c, ControlId)
{
    Spielbogen& s = c.sheet;
    s.setVisible("p_admin", true);
    // The small screen has the panel nearer the top left; the large one only lower.
    s.setGeometry("p_admin",
                  s.Bildschirm == QLatin1String("klein") ? QRect(150, 200, 500, 300) : QRect(344, 400, 500, 300));
    intervallVorbelegen(s);
    c.DM_SYS.ABSQueryOpen(c.queries.Q_LESEN, matchHeaderEmpty(s) ? kNeuesteJedesSpiels
                                                                 : QStringLiteral("select * from SICHERUNG ") +
                                                                       currentMatchCondition(s) +
                                                                       QStringLiteral(" order by GESPEICHERTD desc"));
    c.focus.focusIfPossible("DBGrid1");
}

void bt_ladenClick(Context& c, ControlId)
{
    const db::Dataset& list = c.queries.Q_LESEN;
    // With no snapshot marked in the list there is nothing to ask about.
    if (!list.isOpen() || list.recNo() < 0)
        return;
    const QString gesichert = c.queries.Q_LESEN.fieldByName(QStringLiteral("GESPEICHERTD")).asString();
    if (!c.dialogs.confirm(QStringLiteral("Durch das herstellen der ausgewählten Sicherung, \n\rWird der aktuelle "
                                          "Stand überschrieben\n\r\n\rSoll die Sicherung vom ") +
                           gesichert + QStringLiteral(" hergestellt werden?")))
        return;
    restoreConfirmed(c);
}

void restoreConfirmed(Context& c)
{
    const bool nothingLookedUp = matchHeaderEmpty(c.sheet);
    c.sheet.SicherungGeladen = true;
    SicherungHerstellen(c);
    if (nothingLookedUp && !matchHeaderEmpty(c.sheet))
        lookUpLeague(c);
}

void applyAutosaveInterval(Context& c)
{
    Spielbogen& s = c.sheet;
    intervallVorbelegen(s);
    bool ok = false;
    qint64 minutes = s.text("f_intervall").toLongLong(&ok);
    if (!ok)
        minutes = 30;
    // A timer interval is an int of milliseconds; longer intervals are held at the largest one.
    const qint64 ms = minutes * 60000;
    s.SicherungsIntervall =
        int(std::clamp<qint64>(ms, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    c.Timer1.stop();
    c.Timer1.setInterval(s.SicherungsIntervall);
    // With no minutes, or fewer than none, the autosave gives no ticks.
    if (s.SicherungsIntervall > 0)
        c.Timer1.start();
}

void closeBackupPanel(Context& c)
{
    applyAutosaveInterval(c);
    c.sheet.setVisible("p_admin", false);
}

void bt_schliessen3Click(Context& c, ControlId)
{
    closeBackupPanel(c);
}

void p_adminEscape(Context& c, ControlId)
{
    Spielbogen& s = c.sheet;
    s.setText("f_intervall", QString::number(s.SicherungsIntervall / 60000));
    s.setVisible("p_admin", false);
}

}  // namespace klw
