/*
 * Turns the program's argument list into one CommandAnswer: runLigaCommand picks a handler by the
 * first word and passes it the remaining words. Each handler splits its words with readWords and
 * checks counts and options before opening its own SeasonFile through openSeason. It then calls
 * the season functions and turns a SeasonError into exit status 1; some handlers also catch any
 * std::exception this way. Wrong usage gets status 2 and a hint to --help. Every fault text goes
 * to err with the program name in front, and results go to out as UTF-8.
 */
#include "season/command_line.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "intake/incoming.h"
#include "league/columns.h"
#include "league/csv.h"
#include "league/html.h"
#include "league/ranking.h"
#include "league/table.h"
#include "season/approval.h"
#include "season/documents.h"
#include "season/fixtures.h"
#include "season/intake_outcome.h"
#include "season/league_rules.h"
#include "season/listing.h"
#include "season/new_members.h"
#include "season/season_data_export.h"
#include "season/season_file.h"
#include "season/season_start.h"
#include "sheet/database_failure.h"
#include "sheet/version.h"

namespace klw::season {

namespace {

const QString kProgram = QStringLiteral("klw-liga");

// The answer has an empty out and the message on err with the program name in front: fault(2, "X")
// gives err "klw-liga: X\n".
CommandAnswer fault(int exitCode, const QString& message)
{
    return CommandAnswer{exitCode, {}, kProgram + QStringLiteral(": ") + message + QLatin1Char('\n')};
}

// The status is always 2, and a second line points to --help, because the words themselves were
// wrong.
CommandAnswer usageFault(const QString& message)
{
    return fault(2, message + QStringLiteral("\nklw-liga --help zeigt, was klw-liga kennt."));
}

// The command's words after its name: options with their values, and the rest in order.
struct Words {
    // QHash::insert replaces an existing key, so a repeated option keeps its last value: "--saison
    // 25/26 --saison 26/27" leaves "26/27".
    QHash<QString, QString> values;
    // A set, so a flag given twice counts once; list() relies on this when it counts the output
    // formats.
    QSet<QString> flags;
    QStringList positional;
    // Empty unless readWords stopped at a word it could not place; callers test it before anything
    // else.
    QString fault;
};

// Only a word starting with "--" is an option, so "-x" is positional. A value option takes the
// next word even if that word starts with "--". Example: ["s.klw", "--pdf", "a.pdf", "--csv"] with
// value option --pdf and flag --csv gives positional [s.klw], values {--pdf: a.pdf}, flags
// {--csv}. The first unknown option or missing value ends the reading, and the words after it are
// not looked at.
Words readWords(const QStringList& words, const QStringList& valueOptions, const QStringList& flagOptions)
{
    Words w;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        if (!word.startsWith(QStringLiteral("--"))) {
            w.positional << word;
        } else if (valueOptions.contains(word)) {
            // A value option as the last word has nothing to take, so it is a fault rather than an
            // empty value.
            if (i + 1 >= words.size()) {
                w.fault = QStringLiteral("Nach %1 fehlt der Wert.").arg(word);
                return w;
            }
            // The pre-increment consumes the value, so the loop does not read it again as a
            // positional word.
            w.values.insert(word, words[++i]);
        } else if (flagOptions.contains(word)) {
            w.flags.insert(word);
        } else {
            w.fault = QStringLiteral("Die Option %1 kennt dieser Befehl nicht.").arg(word);
            return w;
        }
    }
    return w;
}

// Opens the season file, or the answer that it cannot be.
std::optional<CommandAnswer> openSeason(SeasonFile& season, const QString& file)
{
    try {
        season.open(file);
    } catch (const SeasonError& e) {
        // A season file that cannot be opened is answered with status 2, the same as an unknown
        // file.
        return fault(2, e.message());
    }
    return std::nullopt;
}

// Checks run from cheap to costly: usage faults (2), then whether the database file exists (2),
// then reading the plan file (2), then the season label and dates (1). Only then does startSeason
// create the season, so a refusal creates no season file.
CommandAnswer newSeason(const QStringList& words)
{
    const Words w =
        readWords(words,
                  {QStringLiteral("--stammdaten"), QStringLiteral("--spielplan"), QStringLiteral("--saison"),
                   QStringLiteral("--verband"), QStringLiteral("--von"), QStringLiteral("--bis")},
                  {});
    if (!w.fault.isEmpty())
        return usageFault(w.fault);
    if (w.positional.size() != 1)
        return usageFault(QStringLiteral("neu braucht genau eine Saisondatei."));
    const QString file = w.positional.front();
    const QString label = w.values.value(QStringLiteral("--saison"));
    if (label.isEmpty())
        return usageFault(QStringLiteral("neu braucht --saison, z. B. --saison 26/27."));
    const QString masterData = w.values.value(QStringLiteral("--stammdaten"));
    if (masterData.isEmpty())
        return usageFault(QStringLiteral("neu braucht --stammdaten mit der KLW-Datenbank (KLW.abs)."));
    if (!QFileInfo::exists(masterData))
        return fault(2, QStringLiteral("Die KLW-Datenbank „%1“ gibt es nicht.").arg(masterData));
    const QString plan = w.values.value(QStringLiteral("--spielplan"));
    QByteArray planBytes;
    if (!plan.isEmpty()) {
        QFile f(plan);
        if (!f.open(QIODevice::ReadOnly))
            return fault(
                2, QStringLiteral("Den Spielplan „%1“ gibt es nicht, oder er kann nicht gelesen werden.").arg(plan));
        // The plan is read whole here and passed as bytes along with its name; without --spielplan
        // both stay empty.
        planBytes = f.readAll();
    }
    // seasonLabelFault answers empty for a usable label; this check must come before seasonDays
    // derives the default first and last day from the label.
    if (const QString labelFault = seasonLabelFault(label); !labelFault.isEmpty())
        return fault(1, labelFault);
    // The association is empty when --verband is missing. The days start as the label's pair and
    // are replaced below by --von and --bis when those are given.
    SeasonInfo info{w.values.value(QStringLiteral("--verband")), label, seasonDays(label).first,
                    seasonDays(label).second};
    // Each pair holds an option name and a pointer into info, so one loop parses and stores both
    // dates. The two dates are not compared with each other here.
    for (const auto& [option, day] :
         {std::pair{QStringLiteral("--von"), &info.firstDay}, std::pair{QStringLiteral("--bis"), &info.lastDay}}) {
        if (!w.values.contains(option))
            continue;
        const auto date = germanDate(w.values.value(option));
        if (!date)
            return fault(
                1, QStringLiteral("%1: „%2“ ist kein Datum der Form TT.MM.JJJJ.").arg(option, w.values.value(option)));
        *day = *date;
    }

    try {
        // The output is startSeason's text with a newline added.
        return CommandAnswer{
            0, (startSeason(file, info, masterData, plan, planBytes) + QLatin1Char('\n')).toUtf8(), {}};
    } catch (const SeasonError& e) {
        return fault(1, e.message());
    }
}

// Paths that are not directories pass through unchanged, even if they do not match the intake
// patterns. A directory adds only the files directly inside it that match
// intake::incomingFilePatterns(), sorted by name; subfolders are not entered, and an empty folder
// adds nothing.
QStringList incomingFiles(const QStringList& paths)
{
    QStringList files;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (!info.isDir()) {
            files << path;
            continue;
        }
        const QDir dir(path);
        for (const QString& name : dir.entryList(intake::incomingFilePatterns(), QDir::Files, QDir::Name))
            files << dir.filePath(name);
    }
    return files;
}

QString outcomeLine(const RecordOutcome& o)
{
    QString line = outcomeName(o.outcome);
    // Newlines in the reason become "; " so that every outcome takes exactly one output line:
    // reason "a\nb" prints as "…: a; b".
    if (!o.reason.isEmpty())
        line += QStringLiteral(": ") + QString(o.reason).replace(QLatin1Char('\n'), QStringLiteral("; "));
    return line;
}

// Every path is checked for existence before the season is opened, so one missing path gives
// status 2 and nothing is read in.
CommandAnswer readIn(const QStringList& words)
{
    const Words w = readWords(words, {}, {});
    if (!w.fault.isEmpty())
        return usageFault(w.fault);
    if (w.positional.size() < 2)
        return usageFault(
            QStringLiteral("einlesen braucht die Saisondatei und mindestens eine Datei oder einen Ordner."));
    for (const QString& path : w.positional.mid(1)) {
        if (!QFileInfo::exists(path))
            return fault(2, QStringLiteral("Die Datei oder den Ordner „%1“ gibt es nicht.").arg(path));
    }
    SeasonFile season;
    if (auto refused = openSeason(season, w.positional.front()))
        return *refused;
    const QStringList files = incomingFiles(w.positional.mid(1));
    if (files.isEmpty())
        return fault(1, QStringLiteral("Dort liegt weder eine Ergebnisdatei noch ein Scan noch eine Mail (%1).")
                            .arg(intake::incomingFilePatterns().join(", ")));
    CommandAnswer answer;
    QString out;
    // Each file is taken on its own. An exception from one file becomes a Refused line named after
    // that file, and later files are still read.
    for (const QString& path : files) {
        std::vector<IntakeLine> lines;
        try {
            // One path can give several lines, each with its own name and outcome.
            lines = takeIncomingPath(season, path);
        } catch (const std::exception& e) {
            lines = {{QFileInfo(path).fileName(), RecordOutcome{Outcome::Refused, failureText(e), 0, 0}}};
        }
        for (const IntakeLine& line : lines) {
            out += line.name + QStringLiteral(": ") + outcomeLine(line.outcome) + QLatin1Char('\n');
            // Any outcome other than Taken or AlreadyThere sets status 1, but the lines for all
            // files are still written to out.
            if (line.outcome.outcome != Outcome::Taken && line.outcome.outcome != Outcome::AlreadyThere)
                answer.exitCode = 1;
        }
    }
    answer.out = out.toUtf8();
    return answer;
}

// Only --alle is accepted, so the command line cannot approve single matches. The answer reports
// the count that approveAll returns.
CommandAnswer approve(const QStringList& words)
{
    const Words w = readWords(words, {}, {QStringLiteral("--alle")});
    if (!w.fault.isEmpty())
        return usageFault(w.fault);
    if (w.positional.size() != 1)
        return usageFault(QStringLiteral("freigeben braucht genau eine Saisondatei."));
    if (!w.flags.contains(QStringLiteral("--alle")))
        return usageFault(QStringLiteral("freigeben braucht --alle; einzelne Begegnungen gibt das Fenster frei."));
    SeasonFile season;
    if (auto refused = openSeason(season, w.positional.front()))
        return *refused;
    try {
        const int n = approveAll(season);
        return CommandAnswer{0, QStringLiteral("%1 Begegnungen freigegeben.\n").arg(n).toUtf8(), {}};
    } catch (const SeasonError& e) {
        return fault(1, e.message());
    } catch (const std::exception& e) {
        return fault(1, failureText(e));
    }
}

// Selects which listing list() builds; the title, the output format and the open-matches section
// all depend on it.
enum class Listing { Table, Ranking };

// Both table and ranking come only from approvedResults, so matches that are not yet approved do
// not count.
CommandAnswer list(const QStringList& words, Listing listing)
{
    const Words w = readWords(words, {QStringLiteral("--pdf"), QStringLiteral("--stand")},
                              {QStringLiteral("--csv"), QStringLiteral("--html")});
    if (!w.fault.isEmpty())
        return usageFault(w.fault);
    const QString command = listing == Listing::Table ? QStringLiteral("tabelle") : QStringLiteral("rangliste");
    if (w.positional.size() != 2)
        return usageFault(QStringLiteral("%1 braucht die Saisondatei und die Liga.").arg(command));
    const QString pdf = w.values.value(QStringLiteral("--pdf"));
    // --csv and --html are flags and --pdf is a value option, so the check counts the flags plus
    // one for a non-empty --pdf: "--csv --pdf t.pdf" gives 2 and is refused.
    if (w.flags.size() + (pdf.isEmpty() ? 0 : 1) > 1)
        return usageFault(QStringLiteral("Nur eins von --csv, --html und --pdf."));
    // The reference date ("Stand") defaults to today. It selects the overdue matches for the table
    // and goes into the PDF header; for the ranking only the header uses it.
    QDate stand = QDate::currentDate();
    if (w.values.contains(QStringLiteral("--stand"))) {
        const auto date = germanDate(w.values.value(QStringLiteral("--stand")));
        if (!date)
            return fault(1, QStringLiteral("--stand: „%1“ ist kein Datum der Form TT.MM.JJJJ.")
                                .arg(w.values.value(QStringLiteral("--stand"))));
        stand = *date;
    }
    SeasonFile season;
    if (auto refused = openSeason(season, w.positional.front()))
        return *refused;
    const QString league = w.positional[1];
    const QStringList leagues = season.leagues();
    // The league name must match exactly one of season.leagues(); otherwise the answer lists the
    // leagues that exist, with status 2.
    if (!leagues.contains(league))
        return fault(2, QStringLiteral("Die Liga „%1“ gibt es in dieser Saison nicht. Ligen: %2.")
                            .arg(league, leagues.join(QStringLiteral(", "))));
    try {
        const std::vector<league::MatchResult> results = approvedResults(season, league);
        const league::LeagueRules rules = leagueRules(season, league);
        const SeasonInfo info = season.info();
        const QString title =
            QStringLiteral("%1 – %2, Saison %3")
                .arg(league, listing == Listing::Table ? QStringLiteral("Tabelle") : QStringLiteral("Einzelwertung"),
                     info.label);
        CommandAnswer answer;
        QByteArray html;
        if (listing == Listing::Table) {
            const auto table = league::leagueTable(results, rules, season.teams(league));
            std::vector<Fixture> open;
            // openMatches takes no league, so its matches are filtered to this league here.
            for (const Fixture& f : openMatches(season, stand))
                if (f.league == league)
                    open.push_back(f);
            if (w.flags.contains(QStringLiteral("--csv")))
                answer.out = league::tableCsv(table);
            else if (w.flags.contains(QStringLiteral("--html")) || !pdf.isEmpty())
                html = withSection(league::tableHtml(title, table), openMatchesHtml(open));
            else
                answer.out = (title + QStringLiteral("\n\n") +
                              alignedText(league::tableColumns(table), league::tableNumberColumns()) +
                              (open.empty() ? QString() : QStringLiteral("\n") + openMatchesText(open)))
                                 .toUtf8();
        } else {
            // The ranking has no open-matches section.
            const auto ranking = league::playerRanking(results, rules, season.members());
            if (w.flags.contains(QStringLiteral("--csv")))
                answer.out = league::rankingCsv(ranking);
            else if (w.flags.contains(QStringLiteral("--html")) || !pdf.isEmpty())
                html = league::rankingHtml(title, ranking);
            else
                answer.out = (title + QStringLiteral("\n\n") +
                              alignedText(league::rankingColumns(ranking), league::rankingNumberColumns()))
                                 .toUtf8();
        }
        // With --pdf the file is written and out holds only a confirmation; otherwise any HTML
        // built above becomes out.
        if (!pdf.isEmpty()) {
            writePdf(pdf, DocumentHeader{info.association, info.label, league, stand}, html);
            answer.out = QStringLiteral("%1 geschrieben.\n").arg(pdf).toUtf8();
        } else if (!html.isEmpty()) {
            answer.out = html;
        }
        return answer;
    } catch (const SeasonError& e) {
        return fault(1, e.message());
    } catch (const std::exception& e) {
        return fault(1, failureText(e));
    }
}

// The fixtures of one league or of every league, as text, CSV or an A4 PDF.
CommandAnswer fixturePlan(const QStringList& words)
{
    // With no league, positional.value(1) gives an empty name. That passes the league check,
    // leaves the league out of the title, and goes to fixtures() unchanged.
    const Words w = readWords(words, {QStringLiteral("--pdf")}, {QStringLiteral("--csv")});
    if (!w.fault.isEmpty())
        return usageFault(w.fault);
    if (w.positional.isEmpty() || w.positional.size() > 2)
        return usageFault(QStringLiteral("spielplan braucht die Saisondatei und, wenn gewünscht, eine Liga."));
    const QString pdf = w.values.value(QStringLiteral("--pdf"));
    // --csv and --pdf exclude each other. With neither, the plan is written as aligned text.
    if (!pdf.isEmpty() && w.flags.contains(QStringLiteral("--csv")))
        return usageFault(QStringLiteral("Nur eins von --csv und --pdf."));
    SeasonFile season;
    if (auto refused = openSeason(season, w.positional.front()))
        return *refused;
    const QString league = w.positional.value(1);
    if (!league.isEmpty() && !season.leagues().contains(league))
        return fault(2, QStringLiteral("Die Liga „%1“ gibt es in dieser Saison nicht. Ligen: %2.")
                            .arg(league, season.leagues().join(QStringLiteral(", "))));
    try {
        const std::vector<Fixture> plan = fixtures(season, league);
        const SeasonInfo info = season.info();
        const QString title = QStringLiteral("%1Spielplan, Saison %2")
                                  .arg(league.isEmpty() ? QString() : league + QStringLiteral(" – "), info.label);
        if (w.flags.contains(QStringLiteral("--csv")))
            return CommandAnswer{0, fixturesCsv(plan), {}};
        if (pdf.isEmpty())
            return CommandAnswer{0, fixturesText(title, plan).toUtf8(), {}};
        // The fixture plan's PDF is dated today, since this command has no --stand.
        writePdf(pdf, DocumentHeader{info.association, info.label, league, QDate::currentDate()},
                 fixturesHtml(title, plan));
        return CommandAnswer{0, QStringLiteral("%1 geschrieben.\n").arg(pdf).toUtf8(), {}};
    } catch (const SeasonError& e) {
        return fault(1, e.message());
    } catch (const std::exception& e) {
        return fault(1, failureText(e));
    }
}

// The season data file for KLW.
CommandAnswer exportData(const QStringList& words)
{
    // The second positional word is the target file; out is exportSeasonData's text with a newline
    // added.
    const Words w = readWords(words, {}, {});
    if (!w.fault.isEmpty())
        return usageFault(w.fault);
    if (w.positional.size() != 2)
        return usageFault(
            QStringLiteral("saisondaten braucht die Saisondatei und die Datei, in die die Saisondaten kommen."));
    SeasonFile season;
    if (auto refused = openSeason(season, w.positional.front()))
        return *refused;
    try {
        return CommandAnswer{0, (exportSeasonData(season, w.positional[1]) + QLatin1Char('\n')).toUtf8(), {}};
    } catch (const SeasonError& e) {
        return fault(1, e.message());
    }
}

}  // namespace

// The text answered for -h, --help and a call with no command, always with status 0.
QString ligaHelp()
{
    return QStringLiteral("Aufruf: klw-liga [Befehl] [Argumente]\n"
                          "KLW Liga: die Spielberichte einer Saison einlesen, prüfen, freigeben und auswerten.\n"
                          "\n"
                          "Befehle:\n"
                          "  neu <Saisondatei> --stammdaten <KLW.abs> --saison <26/27> [--spielplan <plan.csv>]\n"
                          "      [--verband <Name>] [--von <TT.MM.JJJJ>] [--bis <TT.MM.JJJJ>]\n"
                          "      Legt die Saison an, mit Ligen, Teams und Mitgliedern aus der KLW-Datenbank.\n"
                          "      Ohne --spielplan bekommt jede Liga Hin- und Rückrunde nach Berger-Tabellen.\n"
                          "  einlesen <Saisondatei> <Dateien oder Ordner>…\n"
                          "      Liest Ergebnisdateien und Scans der Spielberichte ein (PDF, PNG, JPEG, TIFF mit\n"
                          "      dem QR-Code), eine Zeile je Datei mit ihrem Ergebnis: übernommen,\n"
                          "      schon vorhanden, Widerspruch, Zuordnung offen oder abgelehnt mit Grund.\n"
                          "  freigeben <Saisondatei> --alle\n"
                          "      Gibt alle Begegnungen frei, deren Ergebnis die Prüfungen bestanden hat.\n"
                          "  tabelle <Saisondatei> <Liga> [--csv|--html|--pdf <Datei>] [--stand <TT.MM.JJJJ>]\n"
                          "      Die Tabelle der Liga aus den freigegebenen Ergebnissen, mit den Begegnungen,\n"
                          "      deren Tag vor dem Stand (sonst heute) liegt und deren Ergebnis fehlt.\n"
                          "  rangliste <Saisondatei> <Liga> [--csv|--html|--pdf <Datei>] [--stand <TT.MM.JJJJ>]\n"
                          "      Die Einzelwertung der Liga.\n"
                          "      --pdf schreibt sie als PDF (A4) mit Verband, Saison, Liga und Stand im Kopf.\n"
                          "  spielplan <Saisondatei> [<Liga>] [--csv|--pdf <Datei>]\n"
                          "      Der Spielplan einer Liga oder aller Ligen.\n"
                          "  saisondaten <Saisondatei> <Datei.klwsaison>\n"
                          "      Schreibt die Saisondaten für KLW: Ligen, Staffelleiter, Teams und Mitglieder,\n"
                          "      wie KLW sie in seiner Datenbank hat (Name: <Verband> Saison <JJ-JJ>.klwsaison).\n"
                          "\n"
                          "Optionen:\n"
                          "  -h, --help     Zeigt diese Hilfe an.\n"
                          "  -v, --version  Zeigt Versionsinformation an.\n"
                          "\n"
                          "Exit-Status: 0 erledigt, 1 abgelehnt oder nicht alles übernommen, 2 unbekannter Befehl,\n"
                          "unbekannte Liga oder Datei.\n");
}

// Help and version are recognised only as the first word. After a command, "--help" is an unknown
// option for that command (status 2), and "-h" is taken as a positional word.
CommandAnswer runLigaCommand(const QStringList& arguments)
{
    // The first argument is the program's name and is dropped.
    const QStringList words = arguments.mid(1);
    if (words.isEmpty())
        return CommandAnswer{0, ligaHelp().toUtf8(), {}};
    const QString command = words.front();
    if (command == QLatin1String("-h") || command == QLatin1String("--help"))
        return CommandAnswer{0, ligaHelp().toUtf8(), {}};
    if (command == QLatin1String("-v") || command == QLatin1String("--version"))
        return CommandAnswer{
            0,
            (QStringLiteral("KLW Liga ") + GetVersionsInformationen(versionRecord()) + QLatin1Char('\n')).toUtf8(),
            {}};
    const QStringList rest = words.mid(1);
    if (command == QLatin1String("neu"))
        return newSeason(rest);
    if (command == QLatin1String("einlesen"))
        return readIn(rest);
    if (command == QLatin1String("freigeben"))
        return approve(rest);
    if (command == QLatin1String("tabelle"))
        return list(rest, Listing::Table);
    if (command == QLatin1String("rangliste"))
        return list(rest, Listing::Ranking);
    if (command == QLatin1String("spielplan"))
        return fixturePlan(rest);
    if (command == QLatin1String("saisondaten"))
        return exportData(rest);
    // An unknown command gets status 2, like the other usage faults.
    return usageFault(QStringLiteral("Den Befehl „%1“ gibt es nicht.").arg(command));
}

}  // namespace klw::season
