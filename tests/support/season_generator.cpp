/*
 * Makes up a season from a SeasonShape and writes it out as a season file and as the reports the
 * league office would receive. generateSeason builds leagues, teams and members and plays every
 * pairing single by single, drawing from one mt19937 seeded from the shape, so the same seed gives
 * the same season. It then marks the forfeit, protest, withdrawal and missing result.
 * writeSeasonFile puts leagues, teams, members and fixtures into a new season file through the
 * fixtures CSV import. writeReports types each played match onto a Harness sheet and writes a
 * result file, a scanned JPEG made with pdftoppm and convert, or both.
 */
#include "support/season_generator.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <random>
#include <stdexcept>

#include "output/qr_klw.h"
#include "output/qr_record.h"
#include "output/result_record.h"
#include "season/fixtures.h"
#include "season/season_file.h"
#include "support/fakes.h"
#include "support/run_program.h"

namespace klw::test {

namespace {

// Long enough that the report's code carries it cut short.
const QString kLongName = QStringLiteral("Dartfreunde Schwarz-Weiß Gelsenkirchen-Buer von 1987 e. V.");
const char* const kClubs[] = {"DC Löwen",    "Bulls Eye",    "Pfeilwerfer", "Triple Twenty", "Die Knappen",
                              "Höllenhunde", "Flying Darts", "Doppel Acht", "Steeldarts",    "Checkout"};
const char* const kTowns[] = {"Bochum",   "Witten", "Hattingen", "Herne", "Essen",
                              "Dortmund", "Unna",   "Bottrop",   "Hagen", "Marl"};
const char* const kFirstNames[] = {"Anton", "Bernd", "Carla", "Dieter", "Emil",   "Frieda", "Gustav",
                                   "Hanna", "Ingo",  "Jana",  "Karl",   "Lena",   "Moritz", "Nina",
                                   "Otto",  "Paula", "Rolf",  "Sabine", "Tobias", "Ute",    "Volker"};
const char* const kLastNames[] = {"Adler", "Berger", "Conrad", "Dorn",    "Eck",    "Fuchs", "Gans",
                                  "Hahn",  "Igel",   "Jung",   "Kranz",   "Lorenz", "Maier", "Neumann",
                                  "Opitz", "Peters", "Quast",  "Richter", "Schulz", "Thiel", "Vogel"};
const char* const kLeagueNames[] = {"Bezirksliga", "Kreisliga", "A1-Liga", "A2-Liga", "B-Liga", "C-Liga"};

QString teamName(int league, int team)
{
    // Unique for up to five leagues of twenty teams.
    const int n = league * 20 + team;
    // League 1, team 3 gives n = 23, so the name is kClubs[3] with kTowns[2]; the club changes
    // with every team and the town every ten.
    return QStringLiteral("%1 %2").arg(QString::fromUtf8(kClubs[n % 10]), QString::fromUtf8(kTowns[(n / 10) % 10]));
}

// The four decisive results of a single, the home side winning more often the stronger it
// is than its guest.
std::pair<int, int> playSingle(std::mt19937& random, double homeStrength, double guestStrength)
{
    std::uniform_real_distribution<double> draw(0, 1);
    // With strengths 2.0 against 1.0 the home side wins with probability 2/3, and a second draw
    // picks the 2:0 or 2:1 kind evenly. Both draws come from the shared generator, so any added
    // draw shifts every later result for the same seed.
    const double homeWins = homeStrength / (homeStrength + guestStrength);
    const bool home = draw(random) < homeWins;
    const bool clean = draw(random) < 0.5;
    if (home)
        return clean ? std::pair{2, 0} : std::pair{2, 1};
    return clean ? std::pair{0, 2} : std::pair{1, 2};
}

// The row (0..11) that plays the home or guest side of game `game`, H5/G5 in place of
// the scheduled player where the substitute plays.
int scheduledRow(const Game& game, bool home)
{
    // The row is the pointer's offset from the start of kPlayerRows, so rowAtPosition's result has
    // to point into that array.
    const PlayerRow* row = rowAtPosition(QString::fromLatin1(home ? game.homePosition : game.guestPosition));
    return int(row - kPlayerRows.data());
}

// Types the match onto the home team's sheet: header fields, then the twelve players with home
// rows 0-5 and guest rows 6-11, then for each game the player choice and both set counts.
void fillSheet(Harness& h, const GeneratedMatch& m, const std::array<int, 16>& homeChoice,
               const std::array<int, 16>& guestChoice, const std::vector<const GeneratedTeam*>& sides)
{
    Spielbogen& s = h.sheet;
    s.MitDoppel = false;
    DoppelSpiel(h.c);
    s.setText("f_spieltag", QString::number(m.matchDay));
    s.setText("f_datum", season::germanDateText(m.date));
    s.setText("f_liga", m.league);
    s.setText("f_Heimteam", m.home);
    s.setText("f_gastteam", m.guest);
    s.setText("f_ort", QStringLiteral("%1, %2").arg(m.home, season::germanDateText(m.date)));
    for (size_t i = 0; i < 12; ++i) {
        const GeneratedTeam& team = *sides[i / 6];
        s.setText(kPlayerRows[i].passNr, team.passNumbers[i % 6]);
        s.setText(kPlayerRows[i].name, team.names[i % 6]);
    }
    for (size_t g = 0; g < kSingles.size(); ++g) {
        const Game& game = kSingles[g];
        s.selectItem(game.homeChoice, homeChoice[g]);
        s.selectItem(game.guestChoice, guestChoice[g]);
        s.setText(game.homeSets, QString::number(m.singles[g].homeSets));
        s.setText(game.guestSets, QString::number(m.singles[g].guestSets));
        Edit56Exit(h.c, game.guestSets);
    }
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A failed open and a short write both throw, naming the path.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

void require(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(what);
}

}  // namespace

// Pointers into teams, in stored order; they stay valid only while teams is not resized.
std::vector<const GeneratedTeam*> GeneratedSeason::teamsOf(const QString& league) const
{
    std::vector<const GeneratedTeam*> list;
    for (const GeneratedTeam& t : teams)
        if (t.league == league)
            list.push_back(&t);
    return list;
}

GeneratedSeason generateSeason(const SeasonShape& shape)
{
    GeneratedSeason s;
    std::mt19937 random(shape.seed);
    // Pass numbers run on across all leagues from 10001, so each member has a different one.
    int passNumber = 10001;
    int person = 0;
    for (size_t l = 0; l < shape.teams.size(); ++l) {
        // The first six leagues take the plain names and later ones get a number: l = 7 gives
        // "Kreisliga" plus " 2".
        const QString league =
            QString::fromLatin1(kLeagueNames[l % 6]) + (l < 6 ? QString() : QStringLiteral(" %1").arg(l / 6 + 1));
        s.leagues << league;
        for (int t = 0; t < shape.teams[l]; ++t) {
            GeneratedTeam team;
            team.league = league;
            // The long name is used only when scans are made, since that team's matches are handed
            // in only as scans.
            team.name = l == 0 && t == 0 && shape.scanEvery > 0 ? kLongName : teamName(int(l), t);
            for (size_t i = 0; i < 6; ++i, ++person) {
                team.passNumbers[i] = QString::number(passNumber++);
                // Person 22 gets kFirstNames[1] and kLastNames[(1 + 22) % 21], which is
                // kLastNames[2]. Name pairs repeat after 441 people, hence the number suffix from
                // then on.
                team.names[i] =
                    QStringLiteral("%1 %2").arg(QString::fromLatin1(kFirstNames[person % 21]),
                                                QString::fromLatin1(kLastNames[(person / 21 + person) % 21]));
                if (person >= 21 * 21)
                    team.names[i] += QStringLiteral(" %1").arg(person / (21 * 21));
            }
            s.teams.push_back(team);
        }
    }

    const QDate firstDay(2026, 9, 5);
    int played = 0;
    for (const QString& league : s.leagues) {
        const auto teams = s.teamsOf(league);
        std::vector<double> strength;
        for (size_t t = 0; t < teams.size(); ++t)
            strength.push_back(1.0 + 0.35 * double(teams.size() - t) + 0.1 * double(random() % 5));
        const auto days = season::bergerPairings(int(teams.size()));
        for (size_t d = 0; d < days.size(); ++d) {
            for (const auto& [h, g] : days[d]) {
                GeneratedMatch m;
                m.league = league;
                m.matchDay = int(d) + 1;
                // Match day d + 1 falls 7·d days after the first day.
                m.date = firstDay.addDays(7 * qint64(d));
                m.home = teams[size_t(h)]->name;
                m.guest = teams[size_t(g)]->name;
                for (size_t i = 0; i < 6; ++i) {
                    m.passNumbers[i] = teams[size_t(h)]->passNumbers[i];
                    m.passNumbers[i + 6] = teams[size_t(g)]->passNumbers[i];
                }
                m.played = true;
                const bool longName = m.home == kLongName || m.guest == kLongName;
                if (longName)
                    m.delivery = Delivery::Scan;
                else if (shape.scanEvery > 0 && played % shape.scanEvery == shape.scanEvery - 1)
                    m.delivery = Delivery::Both;
                ++played;
                // Now and then H5 or G5 plays one single in place of the scheduled player.
                const int homeSub = random() % 3 == 0 ? int(random() % 16) : -1;
                const int guestSub = random() % 4 == 0 ? int(random() % 16) : -1;
                for (int game = 0; game < 16; ++game) {
                    const Game& gm = kSingles[size_t(game)];
                    // In passNumbers, row 4 is H5 and row 10 is G5.
                    const int homeRow = game == homeSub ? 4 : scheduledRow(gm, true);
                    const int guestRow = game == guestSub ? 10 : scheduledRow(gm, false);
                    const auto [hs, gs] = playSingle(random, strength[size_t(h)], strength[size_t(g)]);
                    m.singles.push_back({m.passNumbers[size_t(homeRow)], m.passNumbers[size_t(guestRow)], hs, gs});
                }
                s.matches.push_back(m);
            }
        }
    }

    // Needs at least two leagues. find returns the index of the first fitting match in the list
    // and throws when none fits.
    if (shape.withIncidents && s.leagues.size() >= 2) {
        auto find = [&](const QString& league, auto fits) {
            for (size_t i = 0; i < s.matches.size(); ++i)
                if (s.matches[i].league == league && fits(s.matches[i]))
                    return int(i);
            throw std::logic_error("no match for the incident");
        };
        const QString first = s.leagues[0];
        const QString second = s.leagues[1];
        // The forfeit is the first result-file match of the first league; it is marked unplayed so
        // that no report is written for it.
        s.forfeit = find(first, [](const GeneratedMatch& m) { return m.delivery == Delivery::ResultFile; });
        s.matches[size_t(s.forfeit)].played = false;
        // The played test excludes the forfeit, and matchDay > 1 keeps the protest off the first
        // day.
        s.protest = find(first, [&](const GeneratedMatch& m) {
            return m.played && m.delivery == Delivery::ResultFile && m.matchDay > 1;
        });
        // The protest gave one single won 2:1 by the home side to the guest side.
        GeneratedMatch& protest = s.matches[size_t(s.protest)];
        FinalScore score;
        // Counts the protest's own score from its singles, as expectedTable would, before one set
        // and one game move from home to guest.
        for (const PlayedSingle& single : protest.singles) {
            score.setsHome += single.homeSets;
            score.setsGuest += single.guestSets;
            (single.homeSets > single.guestSets ? score.gamesHome : score.gamesGuest) += 1;
        }
        protest.correctedScore =
            FinalScore{score.setsHome - 1, score.setsGuest + 1, score.gamesHome - 1, score.gamesGuest + 1};
        const auto secondTeams = s.teamsOf(second);
        s.withdrawnLeague = second;
        // The second league's third team withdraws; its matches stay in the list and are only
        // skipped when counting.
        s.withdrawnTeam = secondTeams[2]->name;
        const QString withdrawn = s.withdrawnTeam;
        // Taken from the very last match in the list, so this is the last day of the last league,
        // which is the second league with the default shape.
        const int lastDay = s.matches.back().matchDay;
        s.missing = find(second, [&](const GeneratedMatch& m) {
            return m.matchDay == lastDay && m.home != withdrawn && m.guest != withdrawn;
        });
        // Marked unplayed so that no report exists for it.
        s.matches[size_t(s.missing)].played = false;
    }
    return s;
}

void writeSeasonFile(const GeneratedSeason& s, const QString& fileName)
{
    const auto [firstDay, lastDay] = season::seasonDays(s.label);
    // The first and last day come from the label alone; the file is created first, then opened to
    // be filled.
    season::SeasonFile::create(fileName, season::SeasonInfo{s.association, s.label, firstDay, lastDay});
    season::SeasonFile file;
    file.open(fileName);
    for (const QString& league : s.leagues)
        file.addLeague(league, false);
    for (const GeneratedTeam& t : s.teams) {
        file.addTeam(t.league, t.name);
        for (size_t i = 0; i < 6; ++i)
            file.addMember(t.passNumbers[i], t.names[i], t.league, t.name);
    }
    std::vector<season::Fixture> plan;
    for (const GeneratedMatch& m : s.matches)
        plan.push_back(season::Fixture{0, m.league, m.matchDay, m.date, m.home, m.guest});
    // Fixtures go through the CSV export and import, so every fixture passes the import's checks;
    // any refused line throws with all refusals joined.
    const QStringList refused = season::importFixturesCsv(file, season::fixturesCsv(plan));
    if (!refused.isEmpty())
        throw std::runtime_error(refused.join(QLatin1Char('\n')).toStdString());
}

int writeReports(const GeneratedSeason& s, const QString& folder)
{
    QTemporaryDir work;
    require(work.isValid(), "no temporary folder");
    int cutShort = 0;
    int scans = 0;
    for (const GeneratedMatch& m : s.matches) {
        if (!m.played)
            continue;
        std::array<int, 16> homeChoice{};
        std::array<int, 16> guestChoice{};
        for (size_t g = 0; g < 16; ++g) {
            // 1 picks the substitute for that game and 0 the scheduled player, depending on
            // whether H5 (row 4) or G5 (row 10) played it.
            homeChoice[g] = m.singles[g].homePass == m.passNumbers[4] ? 1 : 0;
            guestChoice[g] = m.singles[g].guestPass == m.passNumbers[10] ? 1 : 0;
        }
        std::vector<const GeneratedTeam*> sides(2);
        // Teams are matched on league as well as name.
        for (const GeneratedTeam& t : s.teams) {
            if (t.league == m.league && t.name == m.home)
                sides[0] = &t;
            if (t.league == m.league && t.name == m.guest)
                sides[1] = &t;
        }
        Harness h;
        fillSheet(h, m, homeChoice, guestChoice, sides);
        // ResultFile and Both get a result file; only ResultFile matches stop here without a scan.
        if (m.delivery != Delivery::Scan)
            writeFile(QDir(folder).filePath(resultFileName(h.sheet)), resultRecordBytes(h.sheet));
        if (m.delivery == Delivery::ResultFile)
            continue;
        const QrContent code = compactRecord(h.sheet);
        // The code is read back from its digits and text, and a decoded team name that differs
        // from the full one counts as cut short.
        const RecordRead read = readCompactRecord(code.digits + code.text);
        if (read.record && (read.record->homeTeam != m.home || read.record->guestTeam != m.guest))
            ++cutShort;
        const QString pdf = work.filePath(QStringLiteral("bericht.pdf"));
        {
            // The block ends the form and the writer before pdftoppm reads the file.
            TQRKLW form(h.sheet);
            QPdfWriter writer(pdf);
            form.print(writer);
        }
        // The pdf and page paths are reused, each match overwriting the last; -singlefile makes
        // pdftoppm write page + ".png".
        const QString page = work.filePath(QStringLiteral("seite"));
        const QString scan = QDir(folder).filePath(QStringLiteral("Scan_%1_SPT%2_%3.jpg")
                                                       .arg(m.league)
                                                       .arg(m.matchDay)
                                                       .arg(QString(m.home).remove(QLatin1Char(' '))));
        // Turned a little one way or the other, as a page lies on the scanner.
        const QString angle = ++scans % 2 ? QStringLiteral("2") : QStringLiteral("-1.5");
        require(run(QStringLiteral("pdftoppm"), {"-r", "150", "-png", "-singlefile", pdf, page}), "pdftoppm failed");
        // The page is made gray, turned by 2 for odd-numbered scans and -1.5 for even ones,
        // lightly blurred, brightened and saved at JPEG quality 60; a false result from either
        // tool throws.
        require(run(QStringLiteral("convert"), {page + ".png", "-colorspace", "Gray", "-rotate", angle, "-blur",
                                                "0x0.8", "-modulate", "115", "-quality", "60", scan}),
                "convert failed");
    }
    // Only scans whose code reads back can add to the count; a failed read counts nothing.
    return cutShort;
}

}  // namespace klw::test
