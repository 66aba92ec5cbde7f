/*
 * Describes KLW's four reference tables (LIGA, SACHBEARBEITER, TEAMS, Mitglied) once, as Table
 * values that map each column to a member of a row struct. From that one description the file
 * creates their SQL, lists their columns, checks a database's declared columns, reads rows with or
 * without validation, and inserts rows under a name prefix. forEachTable fixes one order for all
 * of these. A checked read refuses bad input with std::invalid_argument.
 */
#include "seasondata/reference_tables.h"

#include <QSet>
#include <stdexcept>
#include <variant>
#include <vector>
#include <sqlite3.h>

#include "dbengine/error.h"
#include "dbengine/statement.h"

namespace klw::seasondata {

namespace {

// The field is a pointer to a member of Row. Its alternative decides both the declared SQL type
// (INTEGER for int, TEXT for QString) and how a value is read and bound.
template <class Row> struct Column {
    const char* name;
    std::variant<QString Row::*, int Row::*> field;
};

// Rows of one table are read, checked and inserted with the same columns in the same order. The
// columns' position, plus one for ID, is the statement column and bind index.
template <class Row> struct Table {
    const char* name;
    std::vector<Column<Row>> columns;
    int keyColumns;  // the first columns, which name a row
    // Points to the list in ReferenceRows that receives this table's rows, so one generic lambda
    // can fill or read any table.
    QList<Row> ReferenceRows::*rows;
};

const Table<LeagueRow> kLeagues{"LIGA",
                                {{"LIGAX", &LeagueRow::league},
                                 {"BEARBEITERX", &LeagueRow::official},
                                 {"DOPPELI", &LeagueRow::doubles},
                                 {"TELEFONX", &LeagueRow::phone},
                                 {"FAXX", &LeagueRow::fax},
                                 {"EMAILX", &LeagueRow::email}},
                                1,
                                &ReferenceRows::leagues};
const Table<OfficialRow> kOfficials{"SACHBEARBEITER",
                                    {{"KZX", &OfficialRow::code},
                                     {"VNAMEX", &OfficialRow::firstName},
                                     {"NNAMEX", &OfficialRow::lastName},
                                     {"TELEFONX", &OfficialRow::phone},
                                     {"FAXX", &OfficialRow::fax},
                                     {"EMAILX", &OfficialRow::email}},
                                    1,
                                    &ReferenceRows::officials};
// This table's key is two columns, LIGA and TEAM, so the same team name may appear in different
// leagues.
const Table<TeamRow> kTeams{"TEAMS",
                            {{"LIGA", &TeamRow::league},
                             {"TEAM", &TeamRow::team},
                             {"STRASSE", &TeamRow::street},
                             {"PLZ", &TeamRow::postcode},
                             {"ORT", &TeamRow::place},
                             {"CLUBTELEFON", &TeamRow::clubPhone},
                             {"TELEFON2", &TeamRow::phone2}},
                            2,
                            &ReferenceRows::teams};
const Table<MemberRow> kMembers{"Mitglied",
                                {{"PASSNR", &MemberRow::passNumber},
                                 {"VORNAME", &MemberRow::firstName},
                                 {"NACHNAME", &MemberRow::lastName},
                                 {"NAME", &MemberRow::name},
                                 {"NICKNAMEX", &MemberRow::nickname},
                                 {"TEAM", &MemberRow::team},
                                 {"LIGA", &MemberRow::league}},
                                1,
                                &ReferenceRows::members};

// Calls `each` with every table.
template <class Each> void forEachTable(Each&& each)
{
    // The order is leagues, officials, teams, members. It is the same for creating, checking,
    // reading and inserting.
    each(kLeagues);
    each(kOfficials);
    each(kTeams);
    each(kMembers);
}

template <class Row> const char* declaredType(const Column<Row>& column)
{
    return std::holds_alternative<int Row::*>(column.field) ? "INTEGER" : "TEXT";
}

template <class Row> QString tableName(const Table<Row>& table, const QString& prefix)
{
    return prefix + QLatin1String(table.name);
}

template <class Row> QString columnList(const Table<Row>& table)
{
    QStringList names;
    for (const Column<Row>& c : table.columns)
        names << QLatin1String(c.name);
    return names.join(QStringLiteral(", "));
}

// The columns of a table as the file declares them, upper case: name -> declared type.
QHash<QString, QString> declaredColumns(sqlite3* db, const QString& table)
{
    QHash<QString, QString> columns;
    // The EXISTS clause lets only a real table through, matched without regard to case. A view or
    // a missing name gives no columns at all, which referenceTableFaults reports as a missing
    // table.
    db::PreparedStatement s(db, QStringLiteral("select upper(name), upper(type) from pragma_table_info(?) where "
                                               "exists (select 1 from sqlite_schema where type = 'table' and "
                                               "name = ? collate nocase)"));
    s.bind(1, table);
    s.bind(2, table);
    while (s.step())
        columns.insert(s.column(0).toString(), s.column(1).toString());
    return columns;
}

// The reason travels as the exception's message text, converted through toStdString.
[[noreturn]] void refuse(const QString& reason)
{
    throw std::invalid_argument(reason.toStdString());
}

// Why a text from outside cannot be taken; empty when it can.
QString textFault(const QString& text)
{
    // kLongestText is counted in QChars. Besides Other_Control, the line and paragraph separators
    // count as control characters.
    if (text.size() > kLongestText)
        return QStringLiteral("ist länger als %1 Zeichen").arg(kLongestText);
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            return QStringLiteral("enthält ein Steuerzeichen");
    }
    return {};
}

template <class Row> QList<Row> readTable(sqlite3* db, const Table<Row>& table, const QString& prefix, bool checked)
{
    QList<Row> rows;
    // Rows are read in ID order. ID is not stored in the row; it only appears in messages.
    db::PreparedStatement s(
        db, QStringLiteral("select ID, %1 from \"%2\" order by ID").arg(columnList(table), tableName(table, prefix)));
    QSet<QStringList> keys;
    while (s.step()) {
        Row row;
        const QString id = s.column(0).toString();
        // %3 is left open here and filled with the column name below. Example: "Tabelle TEAMS,
        // Zeile mit ID 7, Spalte ORT".
        const QString where =
            QStringLiteral("Tabelle %1, Zeile mit ID %2, Spalte %3").arg(QLatin1String(table.name), id);
        QStringList key;
        for (size_t i = 0; i < table.columns.size(); ++i) {
            const Column<Row>& column = table.columns[i];
            const QVariant value = s.column(int(i) + 1);
            const QString at = where.arg(QLatin1String(column.name));
            if (auto text = std::get_if<QString Row::*>(&column.field)) {
                // In a checked read, a text column must hold SQLite text or NULL. An integer or
                // blob is refused instead of being converted.
                if (checked && !value.isNull() && value.typeId() != QMetaType::QString)
                    refuse(at + QStringLiteral(": kein Text."));
                row.*(*text) = value.toString();
                if (checked) {
                    if (const QString fault = textFault(row.*(*text)); !fault.isEmpty())
                        refuse(at + QStringLiteral(": Der Text ") + fault + QLatin1Char('.'));
                }
                // Key columns are the first keyColumns columns. All of them are text in these
                // tables, so an index into key is also an index into columns.
                if (int(i) < table.keyColumns)
                    key << row.*(*text);
            } else {
                int Row::*number = std::get<int Row::*>(column.field);
                // A checked integer must be stored as an integer and be 0 or 1. NULL is allowed
                // and becomes 0 through toInt.
                if (checked && !value.isNull() &&
                    (value.typeId() != QMetaType::LongLong || (value.toLongLong() != 0 && value.toLongLong() != 1)))
                    refuse(at + QStringLiteral(": weder 0 noch 1."));
                row.*number = value.toInt();
            }
        }
        if (checked) {
            // A NULL key cell has been read as an empty text, so it is refused here as well.
            if (key.contains(QString()))
                refuse(where.arg(QLatin1String(table.columns[key.indexOf(QString())].name)) +
                       QStringLiteral(": Das Feld ist leer."));
            // Example: two TEAMS rows with LIGA "L1" and TEAM "T1" are refused as „L1, T1“ steht
            // zweimal darin.
            if (keys.contains(key))
                refuse(QStringLiteral("Tabelle %1: „%2“ steht zweimal darin.")
                           .arg(QLatin1String(table.name), key.join(QStringLiteral(", "))));
            keys.insert(key);
        }
        rows.append(std::move(row));
    }
    return rows;
}

template <class Row>
void insertTable(sqlite3* db, const Table<Row>& table, const QList<Row>& rows, const QString& prefix)
{
    QStringList marks;
    for (size_t i = 0; i < table.columns.size(); ++i)
        marks << QStringLiteral("?");
    // ID is not inserted, so the copy's rows get new IDs from SQLite in the order of the list. One
    // prepared statement serves every row.
    db::PreparedStatement s(db,
                            QStringLiteral("insert into \"%1\" (%2) values (%3)")
                                .arg(tableName(table, prefix), columnList(table), marks.join(QStringLiteral(", "))));
    for (const Row& row : rows) {
        for (size_t i = 0; i < table.columns.size(); ++i) {
            const auto& field = table.columns[i].field;
            if (auto text = std::get_if<QString Row::*>(&field))
                s.bind(int(i) + 1, row.*(*text));
            else
                s.bind(int(i) + 1, row.*std::get<int Row::*>(field));
        }
        s.step();
        // Resetting makes the statement ready to step again. The next row's binds then overwrite
        // every placeholder.
        sqlite3_reset(s.get());
    }
}

}  // namespace

// Each table gets ID INTEGER PRIMARY KEY followed by its columns, each as INTEGER or TEXT. Example
// with prefix "stamm_": CREATE TABLE stamm_LIGA (ID …, LIGAX TEXT, …, DOPPELI INTEGER, …).
QString referenceTablesSql(const QString& prefix)
{
    QString sql;
    forEachTable([&](const auto& table) {
        QStringList columns{QStringLiteral("  ID INTEGER PRIMARY KEY")};
        for (const auto& c : table.columns)
            columns << QStringLiteral("  %1 %2").arg(QLatin1String(c.name), QLatin1String(declaredType(c)));
        sql += QStringLiteral("CREATE TABLE %1 (\n%2\n);\n")
                   .arg(tableName(table, prefix), columns.join(QStringLiteral(",\n")));
    });
    return sql;
}

QList<TableColumns> referenceTableColumns()
{
    QList<TableColumns> tables;
    forEachTable([&](const auto& table) {
        QStringList columns;
        for (const auto& c : table.columns)
            columns << QLatin1String(c.name);
        tables.append({QLatin1String(table.name), columns});
    });
    return tables;
}

// A missing table gives one fault, and its columns are not checked. Otherwise every column is
// compared with its declared type, upper-cased. A declared type such as "VARCHAR(40)" is reported
// as a mismatch against TEXT.
QStringList referenceTableFaults(sqlite3* db, const QString& prefix)
{
    QStringList faults;
    forEachTable([&](const auto& table) {
        const QString name = tableName(table, prefix);
        const QHash<QString, QString> declared = declaredColumns(db, name);
        if (declared.isEmpty()) {
            faults << QStringLiteral("Es fehlt die Tabelle %1.").arg(name);
            return;
        }
        auto check = [&](const QString& column, const QString& type) {
            if (!declared.contains(column))
                faults << QStringLiteral("Es fehlt die Spalte %1.%2.").arg(name, column);
            else if (declared.value(column) != type)
                faults << QStringLiteral("Die Spalte %1.%2 hat den Typ %3 statt %4.")
                              .arg(name, column, declared.value(column), type);
        };
        check(QStringLiteral("ID"), QStringLiteral("INTEGER"));
        for (const auto& c : table.columns)
            check(QString::fromLatin1(c.name).toUpper(), QLatin1String(declaredType(c)));
    });
    return faults;
}

// Unchecked: any stored type is converted by QVariant, and empty or duplicate keys pass.
ReferenceRows readReferenceRows(sqlite3* db, const QString& prefix)
{
    ReferenceRows rows;
    forEachTable([&](const auto& table) { rows.*table.rows = readTable(db, table, prefix, false); });
    return rows;
}

// Checked, and always from the unprefixed tables. The first bad value ends the read with
// std::invalid_argument.
ReferenceRows readCheckedReferenceRows(sqlite3* db)
{
    ReferenceRows rows;
    forEachTable([&](const auto& table) { rows.*table.rows = readTable(db, table, QString(), true); });
    return rows;
}

void insertReferenceRows(sqlite3* db, const ReferenceRows& rows, const QString& prefix)
{
    forEachTable([&](const auto& table) { insertTable(db, table, rows.*table.rows, prefix); });
}

// Mitglied is not cleared here; only the other three tables are.
void clearLeaguesOfficialsTeams(sqlite3* db, const QString& prefix)
{
    for (const char* table : {kLeagues.name, kOfficials.name, kTeams.name}) {
        db::PreparedStatement s(db, QStringLiteral("delete from \"%1%2\"").arg(prefix, QLatin1String(table)));
        s.step();
    }
}

// simplified() collapses the gaps left by empty parts. Example: an empty code with "Anna" and
// "Berg" gives "Anna Berg".
QString officialText(const OfficialRow& row)
{
    return QStringList{row.code, row.firstName, row.lastName}.join(QLatin1Char(' ')).simplified();
}

QString teamText(const TeamRow& row)
{
    return QStringLiteral("%1 (%2)").arg(row.team, row.league);
}

QString memberText(const MemberRow& row)
{
    // trimmed() removes the trailing space when the name is empty, which leaves just the pass
    // number.
    return QStringLiteral("%1 %2").arg(row.passNumber, row.name).trimmed();
}

}  // namespace klw::seasondata
