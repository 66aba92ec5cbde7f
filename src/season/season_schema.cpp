/*
 * Builds the SQL text for a season file's tables. seasonSchema is the full set for a new file: the
 * season's own tables, then the stamm_ copies of KLW's reference tables, then neues_mitglied. The
 * last two are also available on their own, so that open can add them to a file made before they
 * existed. The text is only returned here; the connection executes it.
 */
#include "season/season_schema.h"

#include "seasondata/reference_tables.h"

namespace klw::season {

// Rules the schema enforces: there is one saison row; a team name is unique within its league; a
// pass number is unique over all members, and a member's team may be null; a fixture is unique per
// league, matchday, home and guest, and kampflos is '', 'Heim' or 'Gast'; eingang is indexed by
// checksum and by fixture; freigabe and rueckzug hold at most one row per fixture or team, regel
// one per league; a korrektur needs a non-empty grund.
QString seasonSchema()
{
    return QStringLiteral(R"sql(
CREATE TABLE saison (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  verband TEXT NOT NULL DEFAULT '',
  bezeichnung TEXT NOT NULL,
  erster_tag DATE,
  letzter_tag DATE
);
CREATE TABLE liga (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE,
  doppel INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE team (
  id INTEGER PRIMARY KEY,
  liga_id INTEGER NOT NULL REFERENCES liga (id),
  name TEXT NOT NULL,
  UNIQUE (liga_id, name)
);
CREATE TABLE mitglied (
  passnummer TEXT PRIMARY KEY,
  name TEXT NOT NULL DEFAULT '',
  team_id INTEGER REFERENCES team (id)
);
CREATE TABLE begegnung (
  id INTEGER PRIMARY KEY,
  liga_id INTEGER NOT NULL REFERENCES liga (id),
  spieltag INTEGER NOT NULL,
  datum DATE,
  heim_id INTEGER NOT NULL REFERENCES team (id),
  gast_id INTEGER NOT NULL REFERENCES team (id),
  kampflos TEXT NOT NULL DEFAULT '' CHECK (kampflos IN ('', 'Heim', 'Gast')),
  UNIQUE (liga_id, spieltag, heim_id, gast_id)
);
CREATE TABLE eingang (
  id INTEGER PRIMARY KEY,
  quelle TEXT NOT NULL CHECK (quelle IN ('Ergebnisdatei', 'QR-Code')),
  dateiname TEXT NOT NULL,
  seite INTEGER NOT NULL DEFAULT 0,
  inhalt BLOB NOT NULL,
  pruefsumme TEXT NOT NULL,
  eingegangen DATETIME NOT NULL,
  ergebnis TEXT NOT NULL CHECK (ergebnis IN ('übernommen', 'Widerspruch', 'Zuordnung offen', 'abgelehnt')),
  grund TEXT NOT NULL DEFAULT '',
  begegnung_id INTEGER REFERENCES begegnung (id)
);
CREATE INDEX eingang_pruefsumme ON eingang (pruefsumme);
CREATE INDEX eingang_begegnung ON eingang (begegnung_id);
CREATE TABLE freigabe (
  begegnung_id INTEGER PRIMARY KEY REFERENCES begegnung (id),
  freigegeben DATETIME NOT NULL
);
CREATE TABLE regel (
  liga_id INTEGER PRIMARY KEY REFERENCES liga (id),
  spiele_je_begegnung INTEGER NOT NULL,
  punkte_sieg INTEGER NOT NULL,
  punkte_unentschieden INTEGER NOT NULL,
  punkte_niederlage INTEGER NOT NULL,
  reihenfolge TEXT NOT NULL,
  kampflos_spiele_sieger INTEGER NOT NULL,
  kampflos_spiele_verlierer INTEGER NOT NULL,
  kampflos_saetze_sieger INTEGER NOT NULL,
  kampflos_saetze_verlierer INTEGER NOT NULL,
  mindest_begegnungen INTEGER NOT NULL
);
CREATE TABLE abzug (
  id INTEGER PRIMARY KEY,
  team_id INTEGER NOT NULL REFERENCES team (id),
  punkte INTEGER NOT NULL,
  grund TEXT NOT NULL
);
CREATE TABLE rueckzug (
  team_id INTEGER PRIMARY KEY REFERENCES team (id),
  datum DATE,
  grund TEXT NOT NULL DEFAULT ''
);
CREATE TABLE korrektur (
  id INTEGER PRIMARY KEY,
  zeitpunkt DATETIME NOT NULL,
  begegnung_id INTEGER NOT NULL REFERENCES begegnung (id),
  feld TEXT NOT NULL CHECK (feld IN ('Endstand', 'kampflos')),
  grund TEXT NOT NULL CHECK (grund <> ''),
  alt TEXT NOT NULL,
  neu TEXT NOT NULL
);
)sql") + masterDataSchema() +
           newMemberSchema();
}

// The CREATE statements come from referenceTablesSql without "if not exists", so running them
// twice fails. addMasterDataTables checks for stamm_LIGA first for that reason.
QString masterDataSchema()
{
    return seasondata::referenceTablesSql(kMasterDataPrefix);
}

// Because of "if not exists", open can run this on every file. The UNIQUE over six fields refuses
// the same pass number with the same name, team and league twice, but allows it with different
// ones.
QString newMemberSchema()
{
    return QStringLiteral(R"sql(
CREATE TABLE IF NOT EXISTS neues_mitglied (
  id INTEGER PRIMARY KEY,
  passnummer TEXT NOT NULL,
  vorname TEXT NOT NULL DEFAULT '',
  nachname TEXT NOT NULL DEFAULT '',
  rufname TEXT NOT NULL DEFAULT '',
  team TEXT NOT NULL DEFAULT '',
  liga TEXT NOT NULL DEFAULT '',
  stand TEXT NOT NULL DEFAULT 'offen' CHECK (stand IN ('offen', 'bestätigt', 'abgelehnt')),
  quelle TEXT NOT NULL DEFAULT '',
  eingegangen DATETIME NOT NULL,
  UNIQUE (passnummer, vorname, nachname, rufname, team, liga)
);
)sql");
}

}  // namespace klw::season
