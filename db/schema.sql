-- The tables of KLW.abs. Each table has an INTEGER PRIMARY KEY so that the rows of a
-- result can be changed and posted back. Declared types: INTEGER, TEXT, DATE (stored as
-- text YYYY-MM-DD) and DATETIME (stored as text YYYY-MM-DD HH:MM:SS.zzz).

-- League members. The name columns default to the empty text, so that a member row that
-- was created for a pass number and never given a name counts as blank and is removed
-- at the next start.
CREATE TABLE Mitglied (
  ID INTEGER PRIMARY KEY,
  PASSNR TEXT DEFAULT '',
  VORNAME TEXT DEFAULT '',
  NACHNAME TEXT DEFAULT '',
  NAME TEXT DEFAULT '',
  NICKNAMEX TEXT DEFAULT '',
  TEAM TEXT DEFAULT '',
  LIGA TEXT DEFAULT ''
);
CREATE INDEX Mitglied_PASSNR ON Mitglied (PASSNR);
-- The player search lists members by surname: read in this order, the first rows of a long
-- list come without sorting the whole table first. Filtered by a league, it reads only that
-- league's members.
CREATE INDEX Mitglied_NACHNAME ON Mitglied (NACHNAME);
CREATE INDEX Mitglied_LIGA ON Mitglied (LIGA);

-- Teams and their venues.
CREATE TABLE TEAMS (
  ID INTEGER PRIMARY KEY,
  LIGA TEXT,
  TEAM TEXT,
  STRASSE TEXT,
  PLZ TEXT,
  ORT TEXT,
  CLUBTELEFON TEXT,
  TELEFON2 TEXT
);

-- Leagues; BEARBEITERX is the KZX of the league's official. DOPPELI 1: doubles are played.
CREATE TABLE LIGA (
  ID INTEGER PRIMARY KEY,
  LIGAX TEXT,
  BEARBEITERX TEXT,
  DOPPELI INTEGER,
  TELEFONX TEXT,
  FAXX TEXT,
  EMAILX TEXT
);
CREATE INDEX LIGA_LIGAX ON LIGA (LIGAX);

-- League officials.
CREATE TABLE SACHBEARBEITER (
  ID INTEGER PRIMARY KEY,
  KZX TEXT,
  VNAMEX TEXT,
  NNAMEX TEXT,
  TELEFONX TEXT,
  FAXX TEXT,
  EMAILX TEXT
);
CREATE INDEX SACHBEARBEITER_KZX ON SACHBEARBEITER (KZX);

-- Snapshots of match sheets, one row per snapshot. A match is identified by season,
-- league, home team, guest team and match day (its indexes are in indexes.sql). ORTX, the
-- place and date line, and LAUFX, the running program that stored the row (the id in its
-- mark Datenbank/KLW.<id>.laeuft), came last; the program adds them at start to a file
-- made without them.
CREATE TABLE SICHERUNG (
  LFDNRI INTEGER PRIMARY KEY,
  SAISONX TEXT,
  LIGAX TEXT,
  SPIELTAGI INTEGER,
  DATUMD DATE,
  HTEAMX TEXT,
  GTEAMX TEXT,
  BEMERKUNGX TEXT,
  PNRH1X TEXT,
  PNRH2X TEXT,
  PNRH3X TEXT,
  PNRH4X TEXT,
  PNRH5X TEXT,
  PNRH6X TEXT,
  PNRG1X TEXT,
  PNRG2X TEXT,
  PNRG3X TEXT,
  PNRG4X TEXT,
  PNRG5X TEXT,
  PNRG6X TEXT,
  R1H1X TEXT,
  R1G1X TEXT,
  R1H2X TEXT,
  R1G2X TEXT,
  R1H3X TEXT,
  R1G3X TEXT,
  R1H4X TEXT,
  R1G4X TEXT,
  R2H1X TEXT,
  R2G1X TEXT,
  R2H2X TEXT,
  R2G2X TEXT,
  R2H3X TEXT,
  R2G3X TEXT,
  R2H4X TEXT,
  R2G4X TEXT,
  R3H1X TEXT,
  R3G1X TEXT,
  R3H2X TEXT,
  R3G2X TEXT,
  R3H3X TEXT,
  R3G3X TEXT,
  R3H4X TEXT,
  R3G4X TEXT,
  R4H1X TEXT,
  R4G1X TEXT,
  R4H2X TEXT,
  R4G2X TEXT,
  R4H3X TEXT,
  R4G3X TEXT,
  R4H4X TEXT,
  R4G4X TEXT,
  R1H1SI INTEGER,
  R1G1SI INTEGER,
  R1H2SI INTEGER,
  R1G2SI INTEGER,
  R1H3SI INTEGER,
  R1G3SI INTEGER,
  R1H4SI INTEGER,
  R1G4SI INTEGER,
  R2H1SI INTEGER,
  R2G1SI INTEGER,
  R2H2SI INTEGER,
  R2G2SI INTEGER,
  R2H3SI INTEGER,
  R2G3SI INTEGER,
  R2H4SI INTEGER,
  R2G4SI INTEGER,
  R3H1SI INTEGER,
  R3G1SI INTEGER,
  R3H2SI INTEGER,
  R3G2SI INTEGER,
  R3H3SI INTEGER,
  R3G3SI INTEGER,
  R3H4SI INTEGER,
  R3G4SI INTEGER,
  R4H1SI INTEGER,
  R4G1SI INTEGER,
  R4H2SI INTEGER,
  R4G2SI INTEGER,
  R4H3SI INTEGER,
  R4G3SI INTEGER,
  R4H4SI INTEGER,
  R4G4SI INTEGER,
  HDOPPEL1 TEXT,
  GDOPPEL1 TEXT,
  HDOPPEL2 TEXT,
  GDOPPEL2 TEXT,
  HD0PELLSPIELE1 INTEGER,
  HD0PELLSPIELE2 INTEGER,
  GD0PELLSPIELE1 INTEGER,
  GD0PELLSPIELE2 INTEGER,
  HDOPPELSAETEZ1 INTEGER,
  GDOPPELSAETEZ1 INTEGER,
  HDOPPELSAETEZ2 INTEGER,
  GDOPPELSAETEZ2 INTEGER,
  GESPEICHERTD DATETIME,
  ORTX TEXT,
  LAUFX TEXT
);

-- The pass numbers of the members created at this laptop (entered on a sheet), whose names
-- the result mail carries to the league office; the program adds it at start to a file made
-- without it.
CREATE TABLE NEUMITGLIED (
  PASSNR TEXT PRIMARY KEY
);

-- The season data file (.klwsaison from KLW Liga) taken last: its season, the file's name
-- and time of change, and when it was read. One row at most; the program adds the table
-- at start to a file made without it.
CREATE TABLE SAISONDATEN (
  ID INTEGER PRIMARY KEY,
  BEZEICHNUNGX TEXT,
  ERSTERTAGD DATE,
  LETZTERTAGD DATE,
  VERBANDX TEXT,
  DATEIX TEXT,
  GEAENDERTX TEXT,
  GELESENX TEXT
);
