/*
 * Carries the program from its command line to a shown sheet, and handles the window-wide
 * controls. readStartOptions parses the arguments and ends the process on help, version or a parse
 * error. ProgrammStart then opens the database and builds the caption. FormShow puts the sheet
 * into its first state, including the season label from JahresVersion. The remaining handlers
 * serve single controls: colour, imprint, the title timer, and the end button, which saves a last
 * snapshot before quitting.
 */
#include "lifecycle/start.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPalette>
#include <QSettings>
#include <cstdlib>

#include "base/text.h"
#include "data/current_match.h"
#include "data/dm_sys.h"
#include "data/lookups.h"
#include "data/queries.h"
#include "lifecycle/console_answer.h"
#include "lifecycle/database_start.h"
#include "lifecycle/season_data_intake.h"
#include "scoring/scoring.h"
#include "sheet/context.h"
#include "sheet/tables.h"
#include "sheet/version.h"
#include "snapshots/snapshots.h"

namespace klw {

QString JahresVersion(Spielbogen& sheet, const QDate& today, const std::optional<SeasonDays>& seasonRead)
{
    // A season data record wins only while today lies within its days, both ends included;
    // otherwise the calendar rule below applies.
    if (seasonRead && seasonRead->firstDay <= today && today <= seasonRead->lastDay) {
        sheet.Saison = QString::number(seasonRead->firstDay.year());
        return QStringLiteral("Saison: ") + seasonRead->label;
    }
    // A season runs from 1 August to 31 July and is named by the years it touches.
    const int first = today.month() >= 8 ? today.year() : today.year() - 1;
    sheet.Saison = QString::number(first);
    return QStringLiteral("Saison: %1/%2")
        .arg(first % 100, 2, 10, QLatin1Char('0'))
        .arg((first + 1) % 100, 2, 10, QLatin1Char('0'));
}

QString screenVariantOf(const QString& programFolder)
{
    // The marker may stand anywhere in the path, but a folder named 720x760 in lower case yields
    // "gross".
    return programFolder.contains(QStringLiteral("720X760"), Qt::CaseSensitive) ? QStringLiteral("klein")
                                                                                : QStringLiteral("gross");
}

namespace {

// Qt's own help option adds --help-all, whose line qtbase_de leaves English; these two
// carry the German of Qt's own lines.
const QCommandLineOption kHelp({QStringLiteral("h"), QStringLiteral("help")},
                               QStringLiteral("Zeigt Hilfe zu den Kommandozeilenoptionen an."));
const QCommandLineOption kVersion({QStringLiteral("v"), QStringLiteral("version")},
                                  QStringLiteral("Zeigt Versionsinformation an."));

}  // namespace

CommandLine readCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // The window title becomes the description line at the top of the help text.
    parser.setApplicationDescription(kWindowTitle);
    parser.addOption(kHelp);
    parser.addOption(kVersion);
    const QCommandLineOption maildatei(
        QStringLiteral("maildatei"),
        QStringLiteral("\"Maildatei erstellen\" zeigen und ankreuzen: PDF und Druck schreiben die "
                       "Ergebnisdatei nach MEKO/ und bieten die Mail an."));
    parser.addOption(maildatei);
    const QCommandLineOption saisondaten(QStringLiteral("saisondaten"),
                                         QStringLiteral("Die Saisondaten der Staffelleitung aus <Datei> einlesen: "
                                                        "KLW zeigt, was sich ändert, und übernimmt sie auf Wunsch."),
                                         QStringLiteral("Datei"));
    parser.addOption(saisondaten);
    const QCommandLineOption angebot(QStringLiteral("saisondaten-angebot"),
                                     QStringLiteral("<Datei> zum Einlesen anbieten, wenn sie neuer ist als die "
                                                    "zuletzt eingelesenen Saisondaten (für den Start aus der "
                                                    "Installation)."),
                                     QStringLiteral("Datei"));
    parser.addOption(angebot);
    // parse, unlike process, returns instead of exiting, so help, version and errors come back as
    // a CommandLine. The option values below are read whether parsing succeeded or not.
    const bool parsed = parser.parse(arguments);

    CommandLine line;
    line.options.maildatei = parser.isSet(maildatei);
    line.options.seasonDataFile = parser.value(saisondaten);
    line.options.offeredSeasonData = parser.values(angebot);
    // Help is checked before version, and both before a parse error, so only one text is ever
    // produced.
    if (parser.isSet(kHelp)) {
        // The first line is "Usage: <path> [options]" in Qt's words; the command is klw.
        QString text = parser.helpText();
        const qsizetype usageEnd = text.indexOf(QLatin1Char('\n'));
        const QString usage =
            QCoreApplication::translate("QCommandLineParser", "Usage: %1").arg(QStringLiteral("klw ")) +
            QCoreApplication::translate("QCommandLineParser", "[options]");
        // Only the first line up to its newline is replaced, and the rest of Qt's help stays. The
        // translated "Usage: %1" and "[options]" join to "klw [options]" in whichever language is
        // loaded.
        text.replace(0, usageEnd, usage);
        // A fresh CommandLine replaces the one built above, so its options are dropped; ends tells
        // the caller to print and stop.
        line = CommandLine{.ends = true, .exitCode = 0, .out = text};
    } else if (parser.isSet(kVersion)) {
        line =
            CommandLine{.ends = true,
                        .exitCode = 0,
                        .out = QStringLiteral("KLW ") + GetVersionsInformationen(versionRecord()) + QLatin1Char('\n')};
    } else if (!parsed) {
        // Exit code 1, with the text only on standard error and a pointer to --help.
        line = CommandLine{.ends = true,
                           .exitCode = 1,
                           .err = QStringLiteral("klw: ") + parser.errorText() +
                                  QStringLiteral("\nklw --help zeigt, was klw kennt.\n")};
    }
    return line;
}

StartOptions readStartOptions(const QStringList& arguments)
{
    const CommandLine line = readCommandLine(arguments);
    if (line.ends) {
        printCommandLineAnswer(line.out, line.err);
        // std::exit does not unwind the stack: only static objects are destroyed, not the callers'
        // locals.
        std::exit(line.exitCode);
    }
    return line.options;
}

bool asksOnlyForText(const QStringList& arguments)
{
    // Index 1 skips the program's name. Anything after "--" is positional, so "-h" there asks for
    // nothing.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == QLatin1String("--"))
            return false;
        for (const QString& name : kHelp.names() + kVersion.names())
            if (a == (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name)
                return true;
    }
    return false;
}

bool mailFileConfigured(const QString& programFolder)
{
    const QSettings konfiguration(programFolder + QStringLiteral("Datenbank/klw.conf"), QSettings::IniFormat);
    // Any other value, "nein" and "off" among them, leaves the option off.
    static const QStringList kOn{QStringLiteral("true"), QStringLiteral("ja"), QStringLiteral("yes"),
                                 QStringLiteral("on"), QStringLiteral("1")};
    // A missing file or key reads as an empty string, which is not in kOn. The value is trimmed
    // and compared without case, so " JA " turns the option on.
    return kOn.contains(konfiguration.value(QStringLiteral("Maildatei")).toString().trimmed(), Qt::CaseInsensitive);
}

QString ProgrammStart(Context& c)
{
    // A file that cannot serve throws here, before the caption gets its version.
    openDatabase(c);
    // This runs only after openDatabase returned without throwing, so the league list reads from
    // an open connection.
    listLeaguesOfTheDatabase(c);
    QString caption = kWindowTitle;
    const QString version = GetVersionsInformationen(versionRecord());
    // The caption stays the bare title when GetVersionsInformationen returns "NI".
    if (version != QLatin1String("NI"))
        caption += QStringLiteral(" - Version: ") + version;
    BdeAuslesen(c);
    return caption;
}

void BdeAuslesen(Context& c)
{
    c.sheet.setText("f_bde2", QDir::toNativeSeparators(c.programFolder));
}

void FormShow(Context& c, const StartOptions& options)
{
    Spielbogen& s = c.sheet;
    s.setText("f_datum", c.today().toString(QStringLiteral("dd.MM.yyyy")));
    s.Programmpfad = c.programFolder;
    s.Bildschirm = screenVariantOf(s.Programmpfad);
    // The palette's button colour is the starting background; FarbeGewaehlt records whether the
    // user has since picked another.
    s.Hintergrundfarbe = QGuiApplication::palette().color(QPalette::Button);
    s.FarbeGewaehlt = false;
    // Either source switches the option on. The box is shown only when it is checked, so it never
    // appears unchecked at start.
    const bool maildatei = options.maildatei || mailFileConfigured(c.programFolder);
    s.setChecked("cb_maildatei", maildatei);
    s.setVisible("cb_maildatei", maildatei);
    // Ignores its failure, e.g. without a connection.
    c.DM_SYS.ABSQueryUpdate(c.queries.Q_DELETE,
                            QStringLiteral("delete from Mitglied where VORNAME = '' and NACHNAME = '' and NAME = '' "));
    // A member created here and removed as blank is no new member any more; the few notes
    // are looked up by the members' pass-number index.
    c.DM_SYS.ABSQueryUpdate(c.queries.Q_DELETE,
                            QStringLiteral("delete from NEUMITGLIED where not exists (select 1 from Mitglied where "
                                           "Mitglied.PASSNR = NEUMITGLIED.PASSNR)"));
    s.NamenUebergeben = false;
    // The label is computed after the clean-up, from the last season data record when there is
    // one, and sets Saison as a side effect.
    s.setText("l_version", JahresVersion(s, c.today(), seasonDataDays(c)));
    s.setText("l_sicherung", QString());
    for (const Game& spiel : kSingles) {
        // Each single's home and guest choice goes back to its first item.
        s.selectItem(spiel.homeChoice, 0);
        s.selectItem(spiel.guestChoice, 0);
    }
    s.MitDoppel = false;
    DoppelSpiel(c);
    // With SicherungGeladen false, a later name transfer runs its full checks again, as
    // transferNames shows.
    s.SicherungGeladen = false;
    closeBackupPanel(c);
    c.focus.focusIfPossible("f_spieltag");
}

void f_spieltagExit(Context& c, ControlId)
{
    c.focus.focusIfPossible("f_liga");
}

void bt_farbenClick(Context& c, ControlId)
{
    const auto colour = c.dialogs.chooseColour(c.sheet.Hintergrundfarbe);
    // A cancelled dialog leaves both the colour and the flag as they were.
    if (!colour)
        return;
    c.sheet.FarbeGewaehlt = true;
    c.sheet.Hintergrundfarbe = *colour;
    c.windows.setBackground(*colour);
}

void bt_infoClick(Context& c, ControlId)
{
    c.windows.imprint();
}

void Timer2Timer(Context& c, ControlId)
{
    const QString& liga = c.sheet.text("f_liga");
    // A league that isBlank gives plain "KLW"; a league "Bezirksliga" gives "KLW_Bezirksliga".
    c.windows.setApplicationTitle(isBlank(liga) ? QStringLiteral("KLW") : QStringLiteral("KLW_") + liga);
}

void bt_endeClick(Context& c, ControlId)
{
    // With an empty header the program quits without asking or saving.
    if (!matchHeaderEmpty(c.sheet)) {
        if (!c.dialogs.confirm(QStringLiteral("Durch das Beenden werden alle Daten gelöscht!\n\rLöschen?")))
            return;
        try {
            // The snapshot is taken only after the user agreed to lose the data. If it fails, a
            // second question lets the user stay.
            SicherungErstellen(c);
        } catch (const std::exception& e) {
            c.dialogs.error(failureText(e));
            if (!c.dialogs.confirm(
                    QStringLiteral("Die letzte Sicherung konnte nicht gespeichert werden. Trotzdem beenden?")))
                return;
        }
    }
    c.windows.quit();
}

}  // namespace klw
