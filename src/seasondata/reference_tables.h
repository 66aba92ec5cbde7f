#pragma once
// The reference tables of KLW.abs (LIGA, SACHBEARBEITER, TEAMS, Mitglied) as rows, read from
// and written to any SQLite database that holds them with the same columns and declared
// types: KLW.abs itself, the season data file, and the copy a season file keeps (its
// tables carry a prefix, "stamm_LIGA").

#include <QList>
#include <QString>

struct sqlite3;

namespace klw::seasondata {

struct LeagueRow {  // LIGA
    QString league;  // LIGAX
    QString official;  // BEARBEITERX: the KZX of the league's official
    int doubles = 0;  // DOPPELI: 1 when the league plays doubles
    QString phone, fax, email;  // TELEFONX, FAXX, EMAILX
    bool operator==(const LeagueRow&) const = default;
};

struct OfficialRow {  // SACHBEARBEITER
    QString code;  // KZX
    QString firstName, lastName;  // VNAMEX, NNAMEX
    QString phone, fax, email;  // TELEFONX, FAXX, EMAILX
    bool operator==(const OfficialRow&) const = default;
};

struct TeamRow {  // TEAMS
    QString league, team;  // LIGA, TEAM
    QString street, postcode, place;  // STRASSE, PLZ, ORT
    QString clubPhone, phone2;  // CLUBTELEFON, TELEFON2
    bool operator==(const TeamRow&) const = default;
};

struct MemberRow {  // Mitglied
    QString passNumber;  // PASSNR
    QString firstName, lastName, name;  // VORNAME, NACHNAME, NAME
    QString nickname;  // NICKNAMEX
    QString team, league;  // TEAM, LIGA
    bool operator==(const MemberRow&) const = default;
};

struct ReferenceRows {
    QList<LeagueRow> leagues;
    QList<OfficialRow> officials;
    QList<TeamRow> teams;
    QList<MemberRow> members;
    bool operator==(const ReferenceRows&) const = default;
};

// The four tables' CREATE TABLE statements, each with its ID INTEGER PRIMARY KEY first,
// as db/schema.sql declares them.
QString referenceTablesSql(const QString& prefix = {});
// The tables and their columns, for Connection::open's check of a file.
struct TableColumns {
    QString table;
    QStringList columns;
};
QList<TableColumns> referenceTableColumns();

// What is wrong with the tables in `db`: a table or column missing, a column of another
// declared type; empty when they serve. German, one part a line.
QStringList referenceTableFaults(sqlite3* db, const QString& prefix = {});

// Reads the rows in the order of their ID. Lenient: null reads as "" and 0, any value as
// text. Throws db::Error.
ReferenceRows readReferenceRows(sqlite3* db, const QString& prefix = {});
// Reads the rows of a file from outside and refuses, with the German reason, a value of
// another type, a text longer than kLongestText or holding a control character, an empty
// or repeated key (LIGAX, KZX, LIGA and TEAM, PASSNR). Throws db::Error or
// std::invalid_argument (what(): the reason, UTF-8).
ReferenceRows readCheckedReferenceRows(sqlite3* db);
inline constexpr int kLongestText = 255;

// Appends the rows to the tables (new IDs, in order). Throws db::Error.
void insertReferenceRows(sqlite3* db, const ReferenceRows& rows, const QString& prefix = {});
// Empties the tables of leagues, officials and teams (the members stay).
void clearLeaguesOfficialsTeams(sqlite3* db, const QString& prefix = {});

// How a row is named to the user: "SB01 Hans-Peter Kuhlmann", "DC Adler Bottrop (Oberliga)",
// "10007 Daniel Szymański".
QString officialText(const OfficialRow& row);
QString teamText(const TeamRow& row);
QString memberText(const MemberRow& row);

}  // namespace klw::seasondata
