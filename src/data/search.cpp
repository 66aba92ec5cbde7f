#include "data/search.h"

#include <exception>

#include "data/dm_sys.h"
#include "data/statement_format.h"
#include "dbengine/connection.h"
#include "dbengine/dataset.h"
#include "dbengine/statement.h"
#include "sheet/tables.h"

namespace klw {

namespace {

constexpr int kSchreibweiseLaenge = 51;

QChar alsAscii(QChar c, bool gross)
{
    const char16_t u = c.unicode();
    if (gross && u >= u'a' && u <= u'z')
        return QChar(char16_t(u - u'a' + u'A'));
    if (!gross && u >= u'A' && u <= u'Z')
        return QChar(char16_t(u - u'A' + u'a'));
    return c;
}

// A like pattern that finds the text anywhere. A '%' or '_' typed into a filter is meant
// as itself, so such a pattern escapes them and its fragment names the escape character;
// for every other text the fragment stays as it is.
QString enthaelt(QStringView fragment, const QString& text)
{
    if (!text.contains(QLatin1Char('%')) && !text.contains(QLatin1Char('_')))
        return Format(fragment, QLatin1Char('%') + text + QLatin1Char('%'));
    QString muster = text;
    muster.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    QString mitEscape = fragment.toString();
    mitEscape.replace(QLatin1String("like '%s'"), QLatin1String("like '%s' escape '\\'"));
    return Format(mitEscape, QLatin1Char('%') + muster + QLatin1Char('%'));
}

// Both spellings of a name's first letter, for an engine that compares letter case.
QString beideSchreibweisen(QStringView erstes, QStringView zweites, const QString& text)
{
    return enthaelt(erstes, withFirstLetter(text, true)) + enthaelt(zweites, withFirstLetter(text, false));
}

// A filter part the trigram index can look up: three characters at least, and no '%' or
// '_', which the statement escapes.
bool imIndex(const QString& text)
{
    return text.size() >= 3 && !text.contains(QLatin1Char('%')) && !text.contains(QLatin1Char('_'));
}

// The index's query for the filter's parts: each part a phrase in its column, the part the
// statement uses (cut after 51 characters). A phrase of the trigram index ignores letter
// case, so it finds every member the statement's like finds and maybe some more; the
// statement's own conditions still decide. Empty when no part can be looked up.
QString indexQuery(const PlayerFilter& f)
{
    QStringList teile;
    auto phrase = [&teile](QLatin1String column, QString text) {
        if (!imIndex(text))
            return;
        text.replace(QLatin1Char('"'), QLatin1String("\"\""));
        teile << column + QStringLiteral(" : \"") + text + QLatin1Char('"');
    };
    phrase(QLatin1String("PASSNR"), f.nr);
    phrase(QLatin1String("NACHNAME"), withFirstLetter(f.name, true));
    phrase(QLatin1String("TEAM"), withFirstLetter(f.team, true));
    return teile.join(QStringLiteral(" AND "));
}

void oeffnen(TDM_SYS& dm, db::Dataset& query, const QString& sql)
{
    try {
        dm.ABSQueryOpen(query, sql);
    } catch (const std::exception&) {
        query.close();
    }
}

}  // namespace

QStringList databaseLeagues(const db::Connection& connection)
{
    QStringList leagues;
    if (!connection.handle())
        return leagues;
    try {
        db::PreparedStatement st(connection.handle(), QStringLiteral("select LIGAX from LIGA order by ID"));
        while (st.step())
            if (const QString league = st.column(0).toString(); !league.isEmpty())
                leagues << league;
    } catch (const std::exception&) {
        leagues.clear();
    }
    return leagues;
}

QString withFirstLetter(const QString& text, bool upperCase)
{
    if (text.isEmpty())
        return text;
    return alsAscii(text[0], upperCase) + text.mid(1, kSchreibweiseLaenge - 1);
}

QString playerStatement(const PlayerFilter& f, const QString& order, const QList<qint64>* candidates)
{
    QString sql = QStringLiteral("select * from Mitglied  where PASSNR <> '' ");
    if (!f.nr.isEmpty())
        sql += enthaelt(u" and PASSNR like '%s' ", f.nr);
    if (!f.league.isEmpty())
        sql += Format(u" and LIGA = '%s' ", f.league);
    if (!f.name.isEmpty())
        sql += beideSchreibweisen(u" and ((NACHNAME like '%s') or ", u"      (NACHNAME like '%s')) ", f.name);
    if (!f.team.isEmpty())
        sql += beideSchreibweisen(u" and ((TEAM like '%s') or ", u"      (TEAM like '%s')) ", f.team);
    if (candidates) {
        QStringList keys;
        for (qint64 key : *candidates)
            keys << QString::number(key);
        sql += QStringLiteral(" and ID in (") + keys.join(QLatin1Char(',')) + QStringLiteral(") ");
    }
    return sql + Format(u" order by %s ", order);
}

bool hasSearchIndex(db::Connection& db)
{
    auto st =
        db.prepare(QStringLiteral("select 1 from sqlite_schema where type = 'table' and name = 'Mitglied_Suche'"));
    return st->step();
}

QString teamStatement(const QString& league)
{
    QString sql = QStringLiteral("select * from TEAMS");
    const QString l = league.trimmed();
    sql += l.isEmpty() ? QStringLiteral(" ") : enthaelt(u" where LIGA like '%s' ", l);
    return sql + QStringLiteral("order by LIGA, TEAM");
}

QString resortedStatement(const QString& statement, const QString& column)
{
    QString s = statement.section(QLatin1Char('\n'), 0, 0);
    if (s.endsWith(QLatin1Char('\r')))
        s.chop(1);
    const QString gross = s.toUpper();
    // The order clause is the statement's last part; a filter text such as "Border" that
    // stands before it must not be taken for it.
    const qsizetype p = gross.lastIndexOf(QLatin1String("ORDER"));
    QString alteOrdnung;
    if (p >= 0 && gross.indexOf(QLatin1String("BY"), p) >= 0) {
        alteOrdnung = s.mid(p);
        s.truncate(p);
    }
    const QString richtung =
        alteOrdnung.toUpper().contains(QLatin1String("ASC")) ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    return s + QStringLiteral(" Order By ") + column + richtung;
}

std::optional<QList<qint64>> fewSearchCandidates(db::Connection& db, const PlayerFilter& filter, int limit)
{
    const QString phrases = indexQuery(filter);
    if (phrases.isEmpty())
        return std::nullopt;
    auto st = db.prepare(
        QStringLiteral("select rowid from Mitglied_Suche where Mitglied_Suche match ?1 order by rowid limit ?2"));
    st->bind(1, phrases);
    st->bind(2, limit);
    QList<qint64> keys;
    while (st->step())
        keys << st->column(0).toLongLong();
    if (keys.size() >= limit)
        return std::nullopt;
    return keys;
}

// The grid shows the first rows of the result, and reading on is done in batches in the
// statement's order (see db::Dataset). A part that many members hold is best found by
// reading the members in that order (an index on the ordering column): the first batch is
// met early. A part that few members hold would make that reading go through the whole
// table; the trigram index gives those few at once, and sorting them is cheap. Which of the
// two it is, the index tells by the members it finds, up to the limit; the few found are
// named in the statement, so the index is read once. Reading on and re-sorting keep to
// them: a member another program adds meanwhile shows at the next search.
void startPlayerSearch(TDM_SYS& dm, db::Dataset& query, const PlayerFilter& filter, const QString& order)
{
    std::optional<QList<qint64>> candidates;
    try {
        if (hasSearchIndex(query.connection()))
            candidates = fewSearchCandidates(query.connection(), filter);
    } catch (const std::exception&) {}
    oeffnen(dm, query, playerStatement(filter, order, candidates ? &*candidates : nullptr));
}

void startTeamSearch(TDM_SYS& dm, db::Dataset& query, const QString& league)
{
    oeffnen(dm, query, teamStatement(league));
}

void sortSearch(TDM_SYS& dm, db::Dataset& query, const QString& column)
{
    if (!query.isOpen() || query.isEmpty())
        return;
    oeffnen(dm, query, resortedStatement(query.sql(), column));
}

SearchResult pickedRow(db::Dataset& query)
{
    if (!query.isOpen() || query.recNo() < 0)
        return std::nullopt;
    QHash<QString, QString> row;
    for (int i = 0; i < query.columnCount(); ++i)
        row.insert(query.columnName(i), query.text(query.recNo(), i));
    return row;
}

}  // namespace klw
