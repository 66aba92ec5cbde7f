-- Indexes for the program's statements. The build runs this after the schema and the sample
-- data; the program runs it at start on a file that lacks one of them (a file made by an
-- older version), so every statement here may run again on a file that has some of them.

-- The backup panel after a restart lists the newest snapshot of every match, newest first:
-- read in the order of the time saved, each row is looked up among the snapshots of its
-- match for a newer one. The index of a match's snapshots by time serves the look-up and
-- every statement on the five match columns.
CREATE INDEX IF NOT EXISTS SICHERUNG_GESPEICHERT ON SICHERUNG (GESPEICHERTD);
CREATE INDEX IF NOT EXISTS SICHERUNG_SPIEL_ZEIT ON SICHERUNG (SAISONX, LIGAX, HTEAMX, GTEAMX, SPIELTAGI, GESPEICHERTD);
DROP INDEX IF EXISTS SICHERUNG_SPIEL;

-- The player search ordered by team reads the members in that order, so the first rows of a
-- long list come without sorting the whole table first.
CREATE INDEX IF NOT EXISTS Mitglied_TEAM ON Mitglied (TEAM);

-- The player search finds a part of a pass number, surname or team anywhere in it. A
-- trigram index finds the members whose text holds the part without reading every member;
-- the triggers keep it as Mitglied is, whoever writes the file. It is rebuilt whole here.
CREATE VIRTUAL TABLE IF NOT EXISTS Mitglied_Suche USING fts5(PASSNR, NACHNAME, TEAM, tokenize = 'trigram');
CREATE TRIGGER IF NOT EXISTS Mitglied_Suche_neu AFTER INSERT ON Mitglied BEGIN
  INSERT INTO Mitglied_Suche (rowid, PASSNR, NACHNAME, TEAM) VALUES (new.ID, new.PASSNR, new.NACHNAME, new.TEAM);
END;
CREATE TRIGGER IF NOT EXISTS Mitglied_Suche_geaendert AFTER UPDATE OF ID, PASSNR, NACHNAME, TEAM ON Mitglied BEGIN
  DELETE FROM Mitglied_Suche WHERE rowid = old.ID;
  INSERT INTO Mitglied_Suche (rowid, PASSNR, NACHNAME, TEAM) VALUES (new.ID, new.PASSNR, new.NACHNAME, new.TEAM);
END;
CREATE TRIGGER IF NOT EXISTS Mitglied_Suche_weg AFTER DELETE ON Mitglied BEGIN
  DELETE FROM Mitglied_Suche WHERE rowid = old.ID;
END;
DELETE FROM Mitglied_Suche;
INSERT INTO Mitglied_Suche (rowid, PASSNR, NACHNAME, TEAM) SELECT ID, PASSNR, NACHNAME, TEAM FROM Mitglied;
