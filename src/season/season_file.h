#pragma once
// The season file of the league office: one SQLite file per season with its leagues,
// teams, members, fixtures, the records that came in and the official's decisions.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "base/message_error.h"
#include "dbengine/connection.h"
#include "league/members.h"

namespace klw::season {

// Something the user asked that cannot be done, with the German message that says why.
class SeasonError : public MessageError {
public:
    using MessageError::MessageError;
};

struct SeasonInfo {
    QString association;  // "Verband"
    QString label;  // "26/27"
    QDate firstDay;
    QDate lastDay;
};

// "<Verband> <Saison>.klwliga", the season's '/' as '-' ("MEKO 26-27.klwliga").
QString proposedFileName(const QString& association, const QString& label);
// Why the label is no season label of the form "26/27" (two years that follow each other);
// empty when it is one.
QString seasonLabelFault(const QString& label);
// The first and last day a season label stands for: 1 July to 30 June.
std::pair<QDate, QDate> seasonDays(const QString& label);
// A German date DD.MM.YYYY; nothing for any other text.
std::optional<QDate> germanDate(const QString& text);
QString germanDateText(const QDate& date);

class SeasonFile {
public:
    // Makes a new season file; refused when the file exists, the label is none, the days
    // are the wrong way round, or the file cannot be written.
    static void create(const QString& fileName, const SeasonInfo& info);
    // Opens a season file; refused with a German message when it is none.
    void open(const QString& fileName);
    db::Connection& db() { return db_; }
    SeasonInfo info();

    // Takes the leagues, their teams and members from KLW's database (read only). Leagues,
    // teams and pass numbers the season has already stay as they are. A copy of the
    // database's reference rows, every column, replaces the one taken before (for the
    // season data file).
    void takeMasterData(const QString& klwDatabase);
    void addLeague(const QString& league, bool doubles);
    void addTeam(const QString& league, const QString& team);
    void addMember(const QString& passNumber, const QString& name, const QString& league, const QString& team);

    QStringList leagues();
    QStringList teams(const QString& league);
    league::Members members();
    // The row ids; nothing for a name the season does not know.
    std::optional<qint64> leagueId(const QString& league);
    std::optional<qint64> teamId(qint64 leagueId, const QString& team);

private:
    db::Connection db_;
};

}  // namespace klw::season
