/*
 * Brings a season data file into the database in three steps: read it, compare it with the
 * database, and apply it only after the user accepts the preview built from that comparison. The
 * button handler and offerSeasonData both end in readSeasonDataFile, which then refreshes the
 * league list and the season label. seasonDataDays reads the record of the last applied file, and
 * that same record decides whether offerSeasonData asks at all.
 */
#include "lifecycle/season_data_intake.h"

#include <QDir>
#include <QFileInfo>
#include <exception>

#include "data/lookups.h"
#include "data/queries.h"
#include "seasondata/season_data_changes.h"
#include "sheet/context.h"

namespace klw {

namespace {

QString germanDate(const QDate& day)
{
    return day.toString(QStringLiteral("dd.MM.yyyy"));
}

// The heading names the season, its association when one is given, its first and last day, and the
// file's bare name. It is followed by one labelled entry for each kind of change.
ChangePreview previewOf(const seasondata::SeasonData& data, const seasondata::SeasonDataChanges& changes,
                        const QString& file)
{
    const seasondata::Season& season = data.season;
    ChangePreview p;
    // An association that is blank after trimming drops the whole " des Verbands …" part: label
    // 26/27 with no association reads "Saisondaten 26/27 (… bis …)".
    const QString association = season.association.trimmed();
    p.heading =
        QStringLiteral("Saisondaten %1%2 (%3 bis %4) aus der Datei „%5“.\nDas ändert sich in der Datenbank:")
            .arg(season.label, association.isEmpty() ? QString() : QStringLiteral(" des Verbands ") + association,
                 germanDate(season.firstDay), germanDate(season.lastDay), QFileInfo(file).fileName());
    p.parts = {{QStringLiteral("Ligen neu"), changes.leaguesAdded},
               {QStringLiteral("Ligen geändert"), changes.leaguesChanged},
               {QStringLiteral("Ligen entfernt"), changes.leaguesRemoved},
               {QStringLiteral("Sachbearbeiter neu"), changes.officialsAdded},
               {QStringLiteral("Sachbearbeiter geändert"), changes.officialsChanged},
               {QStringLiteral("Sachbearbeiter entfernt"), changes.officialsRemoved},
               {QStringLiteral("Teams neu"), changes.teamsAdded},
               {QStringLiteral("Teams geändert"), changes.teamsChanged},
               {QStringLiteral("Teams entfernt"), changes.teamsRemoved},
               {QStringLiteral("Mitglieder neu"), changes.membersAdded},
               {QStringLiteral("Mitglieder in ein anderes Team"), changes.membersMoved},
               {QStringLiteral("Mitglieder geändert"), changes.membersChanged},
               {QStringLiteral("Mitglieder nur hier eingegeben (bleiben)"), changes.membersKept}};
    return p;
}

}  // namespace

// Any exception while reading the record counts as no record, so callers such as JahresVersion
// fall back to the calendar rule.
std::optional<SeasonDays> seasonDataDays(Context& c)
{
    try {
        if (const auto read = seasondata::lastSeasonDataRead(c.queries.ABSDatabase1))
            return SeasonDays{read->season.label, read->season.firstDay, read->season.lastDay};
    } catch (const std::exception&) {
        // Without the record the season follows its rule.
    }
    return std::nullopt;
}

void bt_saisondatenClick(Context& c, ControlId)
{
    const QString file = c.windows.chooseSeasonDataFile();
    if (!file.isEmpty())
        readSeasonDataFile(c, file);
}

void readSeasonDataFile(Context& c, const QString& file)
{
    db::Connection& database = c.queries.ABSDatabase1;
    // This is checked before the file is read, so no file is parsed when nothing could take it.
    if (!database.isOpen()) {
        c.dialogs.error(QStringLiteral("Ohne Datenbank können keine Saisondaten eingelesen werden."));
        return;
    }
    try {
        const seasondata::SeasonData data = seasondata::readSeasonData(file);
        const seasondata::SeasonDataChanges changes = seasondata::compareSeasonData(database, data);
        // Writing happens only in applySeasonData, after takeSeasonData returns true; a refusal
        // returns before anything is applied here.
        if (!c.windows.takeSeasonData(previewOf(data, changes, file)))
            return;
        seasondata::applySeasonData(database, data, file);
        listLeaguesOfTheDatabase(c);
        // The label is recomputed from the record just written, so a file whose days cover today
        // switches l_version to that file's label.
        c.sheet.setText("l_version", JahresVersion(c.sheet, c.today(), seasonDataDays(c)));
        c.dialogs.information(QStringLiteral("Die Saisondaten %1 sind übernommen.").arg(data.season.label));
    } catch (const seasondata::SeasonDataError& e) {
        c.dialogs.error(e.message());
    } catch (const std::exception& e) {
        c.dialogs.error(QStringLiteral("Die Saisondaten wurden nicht übernommen; die Datenbank ist unverändert.\n") +
                        QString::fromUtf8(e.what()));
    }
}

void offerSeasonData(Context& c, const QStringList& offered)
{
    QFileInfoList candidates;
    for (const QString& file : offered)
        candidates << QFileInfo(file);
    // Files named on the command line come first, then every *.klwsaison in Saisondaten. The
    // folder name is appended to programFolder without a separator.
    candidates << QDir(c.programFolder + QStringLiteral("Saisondaten"))
                      .entryInfoList({QStringLiteral("*.klwsaison")}, QDir::Files);
    const QFileInfo* newest = nullptr;
    for (const QFileInfo& file : candidates)
        if (file.isFile() && (!newest || file.lastModified() > newest->lastModified()))
            newest = &file;
    if (!newest || !c.queries.ABSDatabase1.isOpen())
        return;
    std::optional<seasondata::SeasonDataRead> last;
    try {
        // If reading the record fails, last stays empty and the newest file counts as new, so the
        // user is asked.
        last = seasondata::lastSeasonDataRead(c.queries.ABSDatabase1);
    } catch (const std::exception&) {}
    // The time of change is kept to the second.
    if (last && newest->lastModified().toSecsSinceEpoch() <= last->modified.toSecsSinceEpoch())
        return;
    // A yes leads into readSeasonDataFile, which shows the preview again: the user decides once to
    // read the file and once to take it over.
    if (c.dialogs.confirm(QStringLiteral("Neue Saisondaten liegen bereit: „%1“ vom %2.\nJetzt einlesen? Vor dem "
                                         "Übernehmen zeigt KLW, was sich ändert.")
                              .arg(newest->fileName(), germanDate(newest->lastModified().date()))))
        readSeasonDataFile(c, newest->absoluteFilePath());
}

}  // namespace klw
