#pragma once
// The life of the program around the sheet: start-up, the window-wide services and the end.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "sheet/tables.h"

namespace klw {

class Spielbogen;
struct Context;

inline const QString kWindowTitle = QStringLiteral("Spielberichtsbogen des MEKO e. V.");

// What the command line asks of the start.
struct StartOptions {
    bool maildatei = false;  // --maildatei: "Maildatei erstellen" shown and checked
};
// What the command line asks: the start's options, or a text and an exit code when it asks
// for help, the version or holds a fault (the program then ends without a window).
struct CommandLine {
    StartOptions options{};
    bool ends = false;
    int exitCode = 0;
    QString out{};  // --help, --version
    QString err{};  // an unknown option, a value where none belongs
};
// Reads the command line (the program's name first). The help names the command klw,
// whatever path started it; its lines are German when Qt's German translations are loaded.
CommandLine readCommandLine(const QStringList& arguments);
// readCommandLine, and when that ends the program: prints its text and exits.
StartOptions readStartOptions(const QStringList& arguments);
// Whether the command line asks only for a text (--help, -h, --version, -v), which needs
// no window system.
bool asksOnlyForText(const QStringList& arguments);
// Whether klw.conf beside the database (<program folder>/Datenbank/klw.conf) says
// Maildatei=true (or ja, yes, on, 1, in any case). No file, no key, any other value: false.
bool mailFileConfigured(const QString& programFolder);

// The season that a season data file brought: its label ("26/27") and its days.
struct SeasonDays {
    QString label;
    QDate firstDay;
    QDate lastDay;
};

// Sets Saison, the year the season starts in, and returns the season text for l_version
// ("Saison: 26/27"). The season runs from 1 August to 31 July, unless today lies within the
// days of the season data file read last.
QString JahresVersion(Spielbogen& sheet, const QDate& today, const std::optional<SeasonDays>& seasonRead = {});
// "klein" when the program folder holds the marker 720X760 (exact case), else "gross".
QString screenVariantOf(const QString& programFolder);

// Connects the database (openDatabase) and returns the window caption, with the
// version when there is one. A file that cannot serve throws the start's box text; the
// caption then has no version.
QString ProgrammStart(Context& c);
void BdeAuslesen(Context& c);
// Puts the sheet into its initial state when the window is first shown. "Maildatei
// erstellen" stays hidden and unchecked unless the command line or klw.conf switch it on.
void FormShow(Context& c, const StartOptions& options = {});
void f_spieltagExit(Context& c, ControlId sender);
void bt_farbenClick(Context& c, ControlId sender);
// Shows the imprint.
void bt_infoClick(Context& c, ControlId sender);
// The application title: "KLW", or "KLW_" and the league.
void Timer2Timer(Context& c, ControlId sender);
// Ends the program, after a question and a last snapshot when the header holds anything.
void bt_endeClick(Context& c, ControlId sender);

}  // namespace klw
