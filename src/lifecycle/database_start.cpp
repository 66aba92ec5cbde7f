/*
 * Opens the program's database file at the start, and turns a refusal into the text of the start's
 * box. openDatabase closes any open connection, then opens the file against requiredTables. It
 * then adds the snapshot columns and the new-member table. A db::Error from any of these steps
 * closes the connection and is thrown again as std::runtime_error carrying startFailureText. That
 * text picks its lines by the error's kind. It uses ohneDatei to strip the file name the engine
 * appends, and fehlendeTeile to name the missing tables and columns of a foreign file.
 */
#include "lifecycle/database_start.h"

#include <QStringList>
#include <stdexcept>

#include "data/indexes.h"
#include "data/new_members.h"
#include "data/queries.h"
#include "dbengine/error.h"
#include "seasondata/season_data_changes.h"
#include "sheet/context.h"
#include "snapshots/snapshot_columns.h"
#include "snapshots/snapshot_table.h"

namespace klw {

namespace {

// The engine's text without the file name it ends in.
QString ohneDatei(const db::Error& failure, const QString& file)
{
    // The file name is cut off only when the text ends in ": " followed by exactly this file. For
    // example, "database is locked: /x/KLW.abs" with file "/x/KLW.abs" becomes "database is
    // locked"; any other text stays whole.
    QString text = QString::fromUtf8(failure.what());
    const QString ende = QStringLiteral(": ") + file;
    if (text.endsWith(ende))
        text.chop(ende.size());
    return text;
}

// "Tabelle Mitglied, Spalte SICHERUNG.DATUMD" from "no such table: Mitglied; no such column: SICHERUNG.DATUMD".
QString fehlendeTeile(const QString& text)
{
    QStringList teile;
    // Parts that match neither prefix are dropped, so a text with none gives an empty string. The
    // offsets 15 and 16 are the lengths of the two prefixes.
    for (QString teil : text.split(QStringLiteral("; "))) {
        if (teil.startsWith(QStringLiteral("no such table: ")))
            teile << QStringLiteral("Tabelle ") + teil.mid(15);
        else if (teil.startsWith(QStringLiteral("no such column: ")))
            teile << QStringLiteral("Spalte ") + teil.mid(16);
    }
    return teile.join(QStringLiteral(", "));
}

}  // namespace

QList<db::Connection::RequiredTable> requiredTables()
{
    // LFDNRI, SAISONX and GESPEICHERTD come first, then every snapshot column except kPlaceColumn.
    // Requiring that column here would refuse an older file before openDatabase could add it.
    QStringList sicherung{QStringLiteral("LFDNRI"), QStringLiteral("SAISONX"), QStringLiteral("GESPEICHERTD")};
    for (const SnapshotColumn& column : snapshotColumns()) {
        if (column.name != kPlaceColumn)
            sicherung << column.name;
    }
    return {
        {QStringLiteral("Mitglied"), {"PASSNR", "VORNAME", "NACHNAME", "NAME", "NICKNAMEX", "TEAM", "LIGA"}},
        {QStringLiteral("TEAMS"), {"LIGA", "TEAM", "STRASSE", "PLZ", "ORT", "CLUBTELEFON", "TELEFON2"}},
        {QStringLiteral("LIGA"), {"LIGAX", "BEARBEITERX", "DOPPELI", "TELEFONX", "FAXX", "EMAILX"}},
        {QStringLiteral("SACHBEARBEITER"), {"KZX", "VNAMEX", "NNAMEX", "TELEFONX", "FAXX", "EMAILX"}},
        {QStringLiteral("SICHERUNG"), sicherung},
    };
}

QString startFailureText(const db::Error& failure, const QString& file, const QString& programFolder)
{
    const QString folder = programFolder + QStringLiteral("Datenbank/");
    const QString ohne =
        QStringLiteral("KLW öffnet einen leeren Spielbogen ohne Datenbank: Spieler werden nicht nachgeschlagen, und "
                       "bis zu einem Neustart von KLW wird nichts gespeichert.");
    const QString unveraendert = QStringLiteral("Die Datei wurde nicht verändert.");
    // This step is shared by the Missing, Empty, Foreign, Damaged and default cases. Busy,
    // StaleSnapshot and ReadOnly name their own step instead.
    const QString sicherung = QStringLiteral("Bitte KLW beenden und die Datensicherung nach %1 zurückkopieren, oder "
                                             "mit der mitgelieferten Datenbank neu beginnen:\n\r%2")
                                  .arg(file, freshDatabaseStep(file, folder));
    const QString detail = QStringLiteral(" (") + ohneDatei(failure, file) + QLatin1Char(')');
    QStringList zeilen;
    switch (failure.kind()) {
    case db::Error::Kind::Missing:
        // Missing and the default case leave out "Die Datei wurde nicht verändert."
        zeilen << QStringLiteral("Die Datenbankdatei %1 fehlt.").arg(file) << ohne
               << QStringLiteral("KLW legt keine leere Datenbank an, damit eine verlorene Datei nicht unbemerkt "
                                 "bleibt.")
               << sicherung;
        break;
    case db::Error::Kind::Empty:
        zeilen << QStringLiteral("Die Datenbankdatei %1 ist leer (0 Byte).").arg(file) << ohne << unveraendert
               << sicherung;
        break;
    case db::Error::Kind::Foreign:
        // For a foreign file, the list of missing tables and columns takes the place of the
        // engine's detail.
        zeilen << QStringLiteral("Die Datei %1 ist eine Datenbank, aber nicht die von KLW. Es fehlt: %2.")
                      .arg(file, fehlendeTeile(ohneDatei(failure, file)))
               << ohne << unveraendert << sicherung;
        break;
    case db::Error::Kind::NotADatabase:
    case db::Error::Kind::Damaged:
        zeilen << QStringLiteral("Die Datenbankdatei %1 ist beschädigt und kann nicht gelesen werden.").arg(file) +
                      detail
               << ohne << unveraendert << sicherung;
        break;
    case db::Error::Kind::Busy:
    // A stale snapshot is reported as a lock held by another program, the same as Busy.
    case db::Error::Kind::StaleSnapshot:
        zeilen << QStringLiteral("Die Datenbankdatei %1 ist von einem anderen Programm gesperrt (ein zweites KLW, "
                                 "sqlite3, ein Sicherungsprogramm).")
                          .arg(file) +
                      detail
               << ohne << unveraendert
               << QStringLiteral("Bitte KLW beenden, das andere Programm beenden und KLW neu starten.");
        break;
    case db::Error::Kind::ReadOnly:
        zeilen << QStringLiteral("Die Datenbankdatei %1 ist schreibgeschützt.").arg(file) + detail << ohne
               << unveraendert
               << QStringLiteral("Bitte KLW beenden, der Datei (und ihrem Ordner %1) Schreibrecht geben und KLW neu "
                                 "starten.")
                      .arg(folder);
        break;
    default:
        zeilen << QStringLiteral("Die Datenbankdatei %1 kann nicht geöffnet werden.").arg(file) + detail << ohne
               << sicherung;
        break;
    }
    // The lines are joined with "\n\r", the same break used between the paragraphs of each line's
    // text.
    return zeilen.join(QStringLiteral("\n\r"));
}

void openDatabase(Context& c)
{
    db::Connection& db = c.queries.ABSDatabase1;
    const QString file = c.programFolder + QStringLiteral("Datenbank/KLW.abs");
    // Closing first means the open always starts from no connection, even when one was open.
    db.close();
    try {
        db.open(file, requiredTables());
        addMissingSnapshotColumns(db);
        addMissingNewMemberTable(db);
        try {
            // Only the open and the first two additions can refuse the file; failures in the two
            // nested steps are swallowed.
            addMissingIndexes(db);
        } catch (const db::Error&) {
            // The statements do without them; a later start adds them.
        }
        try {
            seasondata::addSeasonDataTable(db);
        } catch (const db::Error&) {
            // Only taking a season data file needs it, and that makes it too.
        }
    } catch (const db::Error& e) {
        // Closing here leaves no half-prepared connection behind, so the rest of the program sees
        // no database.
        db.close();
        throw std::runtime_error(startFailureText(e, file, c.programFolder).toStdString());
    }
}

}  // namespace klw
