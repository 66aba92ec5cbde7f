/*
 * Reads, makes and writes the season's fixtures, which live in the table begegnung.
 * importFixturesCsv decodes the bytes, checks each line against the season's leagues and teams,
 * against the other lines and against fixtures already stored, and inserts only when no line was
 * refused. generateFixtures turns the index pairs of bergerPairings into rows, with one match day
 * a week. fixtures reads the rows back, joined with the league and team names, and fixturesCsv
 * writes them in the form the import reads.
 */
#include "season/fixtures.h"

#include <QSet>
#include <QStringDecoder>

#include "base/text.h"
#include "dbengine/transaction.h"
#include "season/query.h"

namespace klw::season {

namespace {

// A byte order mark settles the case first. Otherwise the bytes are tried as strict UTF-8, and
// only when that decoder reports an error is the whole text read as Windows-1252.
QString decodeCsv(const QByteArray& csv)
{
    if (csv.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(csv.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(csv);
    if (!utf8.hasError())
        return text;
    return fromWindows1252(csv);
}

// Keeps the exported file readable by importFixturesCsv: a ';' would split the line into more than
// five fields, and a line break would split it into two lines.
QString csvField(QString text)
{
    // A field may not carry the separator or a line break of its own.
    text.replace(QLatin1Char(';'), QLatin1Char(','));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// Recognises the column line by its second field alone, ignoring case. It is asked only for the
// first line of the file, so a later line whose match day reads "Spieltag" is refused as not a
// number.
bool isHeader(const QStringList& fields)
{
    return fields.size() > 1 && fields[1].trimmed().compare(QLatin1String("Spieltag"), Qt::CaseInsensitive) == 0;
}

}  // namespace

std::vector<std::vector<std::pair<int, int>>> bergerPairings(int teams)
{
    std::vector<std::vector<std::pair<int, int>>> days;
    if (teams < 2)
        return days;
    // Example: 5 teams give n = 6 with index 5 as the bye. 4 teams give n = 4 and bye = -1, which
    // no index equals.
    const int n = teams % 2 ? teams + 1 : teams;  // the last one is "no match" when odd
    const int bye = teams % 2 ? n - 1 : -1;
    // The circle: the last position stays, the others turn by one each match day.
    for (int round = 0; round < n - 1; ++round) {
        std::vector<std::pair<int, int>> day;
        for (int i = 0; i < n / 2; ++i) {
            // Traced for n = 4: round 0 gives (0,3) and (1,2), round 1 gives (1,3) swapped to
            // (3,1) and (2,0), round 2 gives (2,3) and (0,1). Each pair meets exactly once.
            int a = (round + i) % (n - 1);
            int b = i == 0 ? n - 1 : (round + n - 1 - i) % (n - 1);
            // The fixed team plays at home and away in turn; the others as the table sets them.
            if (i == 0 && round % 2 == 1)
                std::swap(a, b);
            // With an odd count, the pair that holds the bye index is dropped, so 5 teams play 2
            // matches on each of 5 days.
            if (a != bye && b != bye)
                day.emplace_back(a, b);
        }
        days.push_back(day);
    }
    // The size is taken before the loop so that the appended return days are not mirrored again.
    // The result has 2(n-1) days, with day d + n-1 mirroring day d.
    const size_t half = days.size();
    for (size_t d = 0; d < half; ++d) {
        std::vector<std::pair<int, int>> returned;
        for (const auto& [home, guest] : days[d])
            returned.emplace_back(guest, home);
        days.push_back(returned);
    }
    return days;
}

QStringList importFixturesCsv(SeasonFile& season, const QByteArray& csv)
{
    // Splitting on '\n' alone, then chopping a trailing '\r', accepts both LF and CR LF files.
    const QStringList lines = decodeCsv(csv).split(QLatin1Char('\n'));
    QStringList refused;
    struct Row {
        qint64 league, home, guest;
        int matchDay;
        QDate date;
    };
    std::vector<Row> rows;
    // Catches a pairing repeated inside the file itself. The database query below only sees rows
    // stored before this import.
    QSet<QString> seen;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char(';'));
        const auto refuse = [&](const QString& reason) {
            // The number is one-based and counts every line of the file, including blank lines and
            // the header.
            refused << QStringLiteral("Zeile %1: %2").arg(i + 1).arg(reason);
        };
        if (i == 0 && isHeader(fields))
            continue;
        if (fields.size() != 5) {
            refuse(QStringLiteral("%1 statt 5 Felder (Liga;Spieltag;Datum;Heimteam;Gastteam).").arg(fields.size()));
            continue;
        }
        const QString league = fields[0].trimmed();
        const auto leagueId = season.leagueId(league);
        if (!leagueId) {
            refuse(QStringLiteral("Die Liga „%1“ gibt es in dieser Saison nicht.").arg(league));
            continue;
        }
        bool number = false;
        const int matchDay = fields[1].trimmed().toInt(&number);
        if (!number || matchDay < 1) {
            refuse(QStringLiteral("Der Spieltag „%1“ ist keine Zahl ab 1.").arg(fields[1].trimmed()));
            continue;
        }
        QDate date;
        // An empty date field is allowed; the fixture is then stored with a NULL date.
        if (!fields[2].trimmed().isEmpty()) {
            const auto d = germanDate(fields[2]);
            if (!d) {
                refuse(QStringLiteral("„%1“ ist kein Datum der Form TT.MM.JJJJ.").arg(fields[2].trimmed()));
                continue;
            }
            date = *d;
        }
        const QString homeName = fields[3].trimmed();
        const QString guestName = fields[4].trimmed();
        const auto home = season.teamId(*leagueId, homeName);
        const auto guest = season.teamId(*leagueId, guestName);
        // When both teams are unknown, only the home team is named.
        if (!home || !guest) {
            refuse(QStringLiteral("Das Team „%1“ spielt nicht in der Liga „%2“.")
                       .arg(home ? guestName : homeName, league));
            continue;
        }
        if (*home == *guest) {
            refuse(QStringLiteral("„%1“ kann nicht gegen sich selbst spielen.").arg(homeName));
            continue;
        }
        // The same two teams in the same order on another match day form a different key, so the
        // return leg is accepted.
        const QString key = QStringLiteral("%1/%2/%3/%4").arg(*leagueId).arg(matchDay).arg(*home).arg(*guest);
        const bool stored = !firstValue(season.db(),
                                        QStringLiteral("select id from begegnung where liga_id = ? and spieltag = ? "
                                                       "and heim_id = ? and gast_id = ?"),
                                        {*leagueId, matchDay, *home, *guest})
                                 .isNull();
        if (seen.contains(key) || stored) {
            refuse(QStringLiteral("Die Begegnung %1 – %2 am %3. Spieltag steht schon im Spielplan.")
                       .arg(homeName, guestName)
                       .arg(matchDay));
            continue;
        }
        seen.insert(key);
        rows.push_back({*leagueId, *home, *guest, matchDay, date});
    }
    // Every refused line is reported together, and nothing is written while any line fails.
    if (!refused.isEmpty())
        return refused;
    // All inserts run inside one transaction that is committed after the last one.
    db::Transaction t(season.db());
    for (const Row& r : rows)
        run(season.db(),
            QStringLiteral("insert into begegnung (liga_id, spieltag, datum, heim_id, gast_id) values (?, ?, ?, ?, ?)"),
            {r.league, r.matchDay, r.date.isValid() ? QVariant(r.date.toString(Qt::ISODate)) : QVariant(), r.home,
             r.guest});
    t.commit();
    return {};
}

void generateFixtures(SeasonFile& season, const QString& league)
{
    const auto leagueId = season.leagueId(league);
    if (!leagueId)
        throw SeasonError(QStringLiteral("Die Liga „%1“ gibt es in dieser Saison nicht.").arg(league));
    // A league that has even a single fixture, whether imported or generated, is refused as a
    // whole.
    if (!fixtures(season, league).empty())
        throw SeasonError(QStringLiteral("Die Liga „%1“ hat schon einen Spielplan.").arg(league));
    // The order of this list defines the indexes that bergerPairings returns.
    const QStringList teams = season.teams(league);
    if (teams.size() < 2)
        throw SeasonError(QStringLiteral("Die Liga „%1“ hat weniger als zwei Teams.").arg(league));
    const QDate first = season.info().firstDay;
    const auto days = bergerPairings(int(teams.size()));
    db::Transaction t(season.db());
    for (size_t d = 0; d < days.size(); ++d) {
        // Match day d + 1 falls 7·d days after the first day, so match day 3 comes 14 days after
        // it. Without a valid first day, every date stays empty.
        const QDate date = first.isValid() ? first.addDays(7 * qint64(d)) : QDate();
        for (const auto& [home, guest] : days[d])
            run(season.db(),
                QStringLiteral(
                    "insert into begegnung (liga_id, spieltag, datum, heim_id, gast_id) values (?, ?, ?, ?, ?)"),
                {*leagueId, int(d + 1), date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant(),
                 *season.teamId(*leagueId, teams[home]), *season.teamId(*leagueId, teams[guest])});
    }
    t.commit();
}

std::vector<Fixture> fixtures(SeasonFile& season, const QString& league)
{
    std::vector<Fixture> list;
    // Binding the league twice lets "? = ''" select all leagues when the name is empty. Within a
    // match day, rows follow their id, which is their order of insertion.
    run(season.db(),
        QStringLiteral(
            "select b.id, l.name, b.spieltag, b.datum, h.name, g.name from begegnung b "
            "join liga l on l.id = b.liga_id join team h on h.id = b.heim_id join team g on g.id = b.gast_id "
            "where ? = '' or l.name = ? order by l.id, b.spieltag, b.id"),
        {league, league}, [&](const db::PreparedStatement& s) {
            // A NULL or unparsable date column yields an invalid QDate.
            list.push_back(Fixture{s.column(0).toLongLong(), s.column(1).toString(), int(s.column(2).toLongLong()),
                                   QDate::fromString(s.column(3).toString(), Qt::ISODate), s.column(4).toString(),
                                   s.column(5).toString()});
        });
    return list;
}

QByteArray fixturesCsv(const std::vector<Fixture>& fixtures)
{
    // Starts with the UTF-8 byte order mark, which decodeCsv strips again.
    QByteArray csv("\xEF\xBB\xBF");
    csv += "Liga;Spieltag;Datum;Heimteam;Gastteam\r\n";
    for (const Fixture& f : fixtures)
        csv += QStringList{csvField(f.league), QString::number(f.matchDay), germanDateText(f.date), csvField(f.home),
                           csvField(f.guest)}
                   .join(QLatin1Char(';'))
                   .toUtf8() +
               "\r\n";
    return csv;
}

}  // namespace klw::season
