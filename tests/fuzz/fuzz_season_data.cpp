// A season data file as it may reach KLW: any bytes, damaged SQLite files and files whose
// tables and values are not what KLW Liga writes. Reading it either gives rows that pass
// the checks or refuses it with a German message; it never writes the file.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>

#include "fuzz_check.h"
#include "seasondata/season_data.h"

using namespace klw::seasondata;

namespace {

// Each key must be non-empty and unique within its table, so a row whose key field is empty also
// counts as broken.
template <class Row, class Key> void checkRows(const QList<Row>& rows, Key key)
{
    QSet<QString> keys;
    for (const Row& row : rows) {
        const QString k = key(row);
        if (k.isEmpty() || keys.contains(k))
            klw::fuzz::broken("every key is there once", __FILE__, __LINE__, k);
        keys.insert(k);
    }
}

void checkText(const QString& text)
{
    if (text.size() > kLongestText)
        klw::fuzz::broken("no text is longer than kLongestText", __FILE__, __LINE__, text.left(40));
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            klw::fuzz::broken("no text holds a control character", __FILE__, __LINE__, text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The process id keeps fuzzer processes that run side by side from sharing one file, and
    // because the path is static it is built only once.
    static const QString file =
        QDir::tempPath() + QStringLiteral("/fuzz_season_data_%1.klwsaison").arg(QCoreApplication::applicationPid());
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile f(file);
        // If the file cannot be written, there is nothing to test and the input is skipped. The
        // block closes the file before it is read.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            return 0;
    }
    try {
        const SeasonData read = readSeasonData(file);
        // A season that was read must have a non-blank label, a valid first day and a last day no
        // earlier than the first.
        if (read.season.label.trimmed().isEmpty() || !read.season.firstDay.isValid() ||
            read.season.lastDay < read.season.firstDay)
            klw::fuzz::broken("a season that was read has its label and days", __FILE__, __LINE__, read.season.label);
        checkRows(read.rows.leagues, [](const LeagueRow& r) { return r.league; });
        checkRows(read.rows.officials, [](const OfficialRow& r) { return r.code; });
        checkRows(read.rows.teams, [](const TeamRow& r) {
            // League and team are joined with a NUL so that "A"+"BC" and "AB"+"C" stay two keys.
            // If either part is empty, the key is empty, which checkRows reports.
            return r.league.isEmpty() || r.team.isEmpty() ? QString() : r.league + QChar(0) + r.team;
        });
        checkRows(read.rows.members, [](const MemberRow& r) { return r.passNumber; });
        for (const MemberRow& m : read.rows.members) {
            for (const QString& text : {m.passNumber, m.firstName, m.lastName, m.name, m.nickname, m.team, m.league})
                checkText(text);
        }
        for (const TeamRow& t : read.rows.teams) {
            for (const QString& text : {t.league, t.team, t.street, t.postcode, t.place, t.clubPhone, t.phone2})
                checkText(text);
        }
    } catch (const SeasonDataError& e) {
        // A refusal must carry a message. Only SeasonDataError is caught here, so any other
        // exception leaves the function.
        if (e.message().isEmpty())
            klw::fuzz::broken("a refusal says why", __FILE__, __LINE__, QString());
    }
    // Comparing the bytes on disk with the input checks that reading wrote nothing to the file,
    // whether it succeeded or refused.
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || f.readAll() != bytes)
        klw::fuzz::broken("reading leaves the file as it was", __FILE__, __LINE__, file);
    return 0;
}
