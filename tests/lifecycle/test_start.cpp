// Start-up values, the window-wide services and the end of the program.

#include <QGuiApplication>
#include <QtTest>

#include "lifecycle/start.h"
#include "scoring/scoring.h"
#include "sheet/tables.h"
#include "sheet/version.h"
#include "snapshots/snapshots.h"
#include "support/database_harness.h"

using namespace klw;
using klw::test::Harness;
using klw::test::Shown;

namespace {

// A version record as the resource compiler lays it out: UTF-16LE, key, zero, one filler.
QByteArray record(const QString& texts)
{
    // Each character becomes two bytes, low byte first, so 'A' (0x41) gives 0x41 then 0x00.
    QByteArray bytes;
    for (QChar c : texts) {
        // The tilde stands for a zero character, so record texts can be written as readable
        // strings with their terminators.
        const char16_t u = c == QLatin1Char('~') ? u'\0' : char16_t(c.unicode());
        bytes.append(char(u & 0xFF));
        bytes.append(char(u >> 8));
    }
    return bytes;
}

}  // namespace

// Covers the start-up functions that fill the sheet and the handlers for the autosave interval,
// title, colour and quitting, mostly through the Harness fakes so that no window is needed.
class StartTest : public QObject {
    Q_OBJECT
private slots:
    void season_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("saison");
        // The seven seasons the program always knew, by their first and last days.
        for (int year = 2005; year <= 2011; ++year) {
            // The label uses the last two digits of both years, zero-padded; the year 1999 gives
            // "99/00" because 2000 % 100 is 0.
            const QString label = QStringLiteral("Saison: %1/%2")
                                      .arg(year % 100, 2, 10, QChar('0'))
                                      .arg((year + 1) % 100, 2, 10, QChar('0'));
            // A season runs from the first of August to the last of July, and its stored Saison is
            // the first of the two years.
            QTest::addRow("first day of %d", year) << QDate(year, 8, 1) << label << QString::number(year);
            QTest::addRow("last day of %d", year) << QDate(year + 1, 7, 31) << label << QString::number(year);
        }
        QTest::newRow("the day after them") << QDate(2012, 8, 1) << "Saison: 12/13"
                                            << "2012";
        QTest::newRow("December") << QDate(2026, 12, 13) << "Saison: 26/27"
                                  << "2026";
        // January still belongs to the season that began the August before, so the year is one
        // less than the date's.
        QTest::newRow("January after") << QDate(2027, 1, 15) << "Saison: 26/27"
                                       << "2026";
        QTest::newRow("the next first day") << QDate(2027, 8, 1) << "Saison: 27/28"
                                            << "2027";
        QTest::newRow("turn of the century") << QDate(2000, 1, 1) << "Saison: 99/00"
                                             << "1999";
    }
    void season()
    {
        QFETCH(QDate, today);
        QFETCH(QString, text);
        QFETCH(QString, saison);
        Spielbogen sheet;
        QCOMPARE(JahresVersion(sheet, today), text);
        QCOMPARE(sheet.Saison, saison);
    }

    // A season data file names its own days; outside them the rule holds again.
    void seasonOfTheSeasonDataFile()
    {
        const SeasonDays read{QStringLiteral("26/27"), QDate(2026, 7, 1), QDate(2027, 6, 30)};
        Spielbogen sheet;
        // Inside the file's own days, mid-July already counts as 26/27, although the August rule
        // alone would give 25/26.
        QCOMPARE(JahresVersion(sheet, QDate(2026, 7, 15), read), QStringLiteral("Saison: 26/27"));
        QCOMPARE(sheet.Saison, QStringLiteral("2026"));
        // Mid-July after the file's last day falls back to the August rule, which again gives
        // 26/27.
        QCOMPARE(JahresVersion(sheet, QDate(2027, 7, 15), read), QStringLiteral("Saison: 26/27"));
        QCOMPARE(sheet.Saison, QStringLiteral("2026"));
        QCOMPARE(JahresVersion(sheet, QDate(2027, 8, 1), read), QStringLiteral("Saison: 27/28"));
    }

    void versionScan_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("version");
        // The scan looks for the "FileVersion" key and returns the text up to the next zero
        // character.
        QTest::newRow("found") << record("~~VS_VERSION_INFO~~FileVersion~~2.3.4.5~ProductName~~KLW~") << "2.3.4.5";
        // Only the first match is used, so a later duplicate key is ignored.
        QTest::newRow("first occurrence counts") << record("FileVersion~~1.0.0.7~FileVersion~~9.9.9.9~") << "1.0.0.7";
        QTest::newRow("key missing") << record("~~VS_VERSION_INFO~~ProductVersion~~1.0.0.0~") << "NI";
        // A value without a terminating zero is not accepted, and the result is "NI" as for a
        // missing key.
        QTest::newRow("no terminator") << record("~~FileVersion~~1.0.0.0") << "NI";
        QTest::newRow("empty record") << QByteArray() << "NI";
        // A thousand characters take 2000 bytes, so the key starts at byte 2000 and lies outside
        // the part that is searched.
        QByteArray late = record(QString(1000, QLatin1Char('x')) + "FileVersion~~1.2.3.4~");
        QTest::newRow("beyond the first 2000 bytes") << late << "NI";
    }
    void versionScan()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, version);
        QCOMPARE(GetVersionsInformationen(bytes), version);
    }

    void compiledVersionRecordCarriesTheProjectVersion()
    {
        // The version record built into the program must carry the same KLW_VERSION, and
        // ProgrammStart joins it to the window title.
        QCOMPARE(GetVersionsInformationen(versionRecord()), QStringLiteral(KLW_VERSION));
        klw::test::DatabaseHarness h;
        QCOMPARE(ProgrammStart(h.c), kWindowTitle + " - Version: " KLW_VERSION);
    }

    void screenVariant_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("variant");
        QTest::newRow("marker") << "/opt/KLW_720X760/"
                                << "klein";
        // The marker may appear anywhere in the path, also as a folder name of its own.
        QTest::newRow("marker as folder") << "/home/verein/720X760/klw/"
                                          << "klein";
        // The marker is matched case-sensitively; a lower-case one gives "gross".
        QTest::newRow("lower case") << "/opt/klw_720x760/"
                                    << "gross";
        QTest::newRow("no marker") << "/opt/klw/"
                                   << "gross";
    }
    void screenVariant()
    {
        QFETCH(QString, folder);
        QFETCH(QString, variant);
        QCOMPARE(screenVariantOf(folder), variant);
    }

    // klw.conf beside the database: what a user may write after "Maildatei=".
    void mailFileSetting_data()
    {
        QTest::addColumn<QByteArray>("conf");
        QTest::addColumn<bool>("on");
        // Accepted words are matched without regard to case, and surrounding blanks are dropped,
        // as " ja " shows.
        for (const char* yes : {"true", "TRUE", "True", "ja", "Ja", "JA", "yes", "Yes", "on", "ON", "1", " ja "})
            QTest::newRow(yes) << QByteArray("Maildatei=") + yes + '\n' << true;
        // Anything outside the accepted list counts as off, including an empty value, other
        // numbers and words that only start with "ja".
        for (const char* no : {"false", "FALSE", "nein", "Nein", "NEIN", "no", "No", "off", "Off", "0", "", "2", "jein",
                               "wahr", "ja bitte", "-1"})
            QTest::newRow(*no ? no : "(empty)") << QByteArray("Maildatei=") + no + '\n' << false;
        QTest::newRow("no key") << QByteArray("Andere=ja\n") << false;
        QTest::newRow("key in a section of its own") << QByteArray("[Druck]\nMaildatei=ja\n") << false;
        // A carriage return before the line end is ignored.
        QTest::newRow("Windows line ends") << QByteArray("Maildatei=Ja\r\n") << true;
    }
    void mailFileSetting()
    {
        QFETCH(QByteArray, conf);
        QFETCH(bool, on);
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir("Datenbank"));
        QFile file(folder.filePath("Datenbank/klw.conf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(conf);
        file.close();
        // The folder is passed with a trailing slash, and the file is looked for under "Datenbank"
        // in it.
        QCOMPARE(mailFileConfigured(folder.path() + '/'), on);
    }
    // A missing file simply means off, with no error.
    void mailFileSettingWithoutFile() { QVERIFY(!mailFileConfigured(QDir::tempPath() + "/klw-nothing-here/")); }

    void formShowPutsTheSheetIntoItsStartState()
    {
        Harness h;
        // With a fixed day and a folder carrying the marker, the date, season and screen variant
        // are all predictable.
        h.c.today = [] { return QDate(2006, 3, 4); };
        h.c.programFolder = QStringLiteral("/opt/KLW_720X760/");
        // These flags and controls are set first so the test proves that FormShow resets them, not
        // that they start out cleared.
        h.sheet.MitDoppel = true;
        h.sheet.NamenUebergeben = h.sheet.SicherungGeladen = true;
        for (klw::FieldId control : kDoublesControls)
            h.sheet.setVisible(control, true);
        h.sheet.setChecked("cb_maildatei", true);
        h.sheet.setVisible("cb_maildatei", true);
        h.sheet.setText("ComboBox5", "H5");

        FormShow(h.c);

        const Spielbogen& s = h.sheet;
        QCOMPARE(s.text("f_datum"), QStringLiteral("04.03.2006"));
        QCOMPARE(s.text("l_version"), QStringLiteral("Saison: 05/06"));
        QCOMPARE(s.Saison, QStringLiteral("2005"));
        QCOMPARE(s.Bildschirm, QStringLiteral("klein"));
        QCOMPARE(s.Programmpfad, QStringLiteral("/opt/KLW_720X760/"));
        QVERIFY(!s.FarbeGewaehlt);
        QVERIFY(!s.isChecked("cb_maildatei") && !s.isVisible("cb_maildatei"));
        QVERIFY(!s.MitDoppel && !s.NamenUebergeben && !s.SicherungGeladen);
        for (klw::FieldId control : kDoublesControls)
            QVERIFY2(!s.isVisible(control), control.view().data());
        for (const Game& spiel : kSingles) {
            QCOMPARE(s.selectedItem(spiel.homeChoice), 0);
            QCOMPARE(s.text(spiel.homeChoice), QString::fromLatin1(spiel.homePosition));
            QCOMPARE(s.selectedItem(spiel.guestChoice), 0);
            QCOMPARE(s.text(spiel.guestChoice), QString::fromLatin1(spiel.guestPosition));
        }
        QCOMPARE(s.text("f_intervall"), QStringLiteral("10"));
        // Ten minutes is 10 × 60 000 = 600 000 milliseconds, and the autosave timer must already
        // be running with it.
        QCOMPARE(s.SicherungsIntervall, 600000);
        QVERIFY(h.timer1.isActive());
        QCOMPARE(h.timer1.interval(), 600000);
        QVERIFY(!s.isVisible("p_admin"));
        // Focus goes to the match day field exactly once.
        QCOMPARE(h.focus.moves, QStringList{"f_spieltag"});
        QVERIFY(h.dialogs.shown.isEmpty());
    }

    void autosaveInterval_data()
    {
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<int>("milliseconds");
        QTest::addColumn<bool>("ticking");
        // Blank input counts as empty and falls back to 10 minutes.
        QTest::newRow("empty becomes 10") << "  " << 600000 << true;
        QTest::newRow("5 minutes") << "5" << 300000 << true;
        // Text that is no number gives 30 minutes, not the empty default of 10.
        QTest::newRow("no number gives 30") << "abc" << 1800000 << true;
        QTest::newRow("0 never ticks") << "0" << 0 << false;
        // Zero or negative minutes are still stored as minutes × 60 000, but the timer is stopped.
        QTest::newRow("negative never ticks") << "-3" << -180000 << false;
        // 99 999 999 minutes × 60 000 does not fit in an int, so the value is capped at the
        // largest int.
        QTest::newRow("too long is held at the longest") << "99999999" << std::numeric_limits<int>::max() << true;
    }
    void autosaveInterval()
    {
        QFETCH(QString, minutes);
        QFETCH(int, milliseconds);
        QFETCH(bool, ticking);
        Harness h;
        h.sheet.setText("f_intervall", minutes);
        h.sheet.setVisible("p_admin", true);
        bt_schliessen3Click(h.c, "bt_schliessen3");
        QCOMPARE(h.sheet.SicherungsIntervall, milliseconds);
        QCOMPARE(h.timer1.isActive(), ticking);
        // Closing also hides the admin panel, whatever the interval.
        QVERIFY(!h.sheet.isVisible("p_admin"));
    }

    void leavingTheMatchDayGoesToTheLeague()
    {
        Harness h;
        f_spieltagExit(h.c, "f_spieltag");
        QCOMPARE(h.focus.moves, QStringList{"f_liga"});
        h.focus.blocked.insert("f_liga");
        // With the league field unable to take focus, no second move is recorded.
        f_spieltagExit(h.c, "f_spieltag");
        QCOMPARE(h.focus.moves, QStringList{"f_liga"});
    }

    void applicationTitle_data()
    {
        QTest::addColumn<QString>("liga");
        QTest::addColumn<QString>("title");
        QTest::newRow("no league") << ""
                                   << "KLW";
        // A value made only of blanks counts as empty.
        QTest::newRow("blanks only") << "   "
                                     << "KLW";
        QTest::newRow("league") << "A1-Liga"
                                << "KLW_A1-Liga";
        // The league text is not trimmed; blanks are used only to decide whether it is empty.
        QTest::newRow("leading blank kept") << " A1-Liga"
                                            << "KLW_ A1-Liga";
    }
    void applicationTitle()
    {
        QFETCH(QString, liga);
        QFETCH(QString, title);
        Harness h;
        h.sheet.setText("f_liga", liga);
        Timer2Timer(h.c, "Timer2");
        QCOMPARE(h.dialogs.applicationTitle, title);
    }

    void backgroundColour()
    {
        Harness h;
        h.sheet.Hintergrundfarbe = Qt::gray;
        // The fake colour dialog has no colour set, which stands for the user cancelling.
        bt_farbenClick(h.c, "bt_farben");  // cancelled
        QVERIFY(!h.sheet.FarbeGewaehlt);
        QCOMPARE(h.sheet.Hintergrundfarbe, QColor(Qt::gray));
        // An invalid colour means the fake window was never given a new background.
        QVERIFY(!h.dialogs.background.isValid());  // the window keeps its colour

        h.dialogs.colour = QColor(Qt::yellow);
        bt_farbenClick(h.c, "bt_farben");
        QVERIFY(h.sheet.FarbeGewaehlt);
        QCOMPARE(h.sheet.Hintergrundfarbe, QColor(Qt::yellow));
        QCOMPARE(h.dialogs.background, QColor(Qt::yellow));
    }

    void endOfProgram_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("ends");
        // The date is always filled, so it alone does not count as data to lose and the program
        // quits without asking.
        QTest::newRow("only the date filled") << "f_datum"
                                              << "01.02.2010" << false << false << true;
        QTest::newRow("blank league") << "f_liga"
                                      << "   " << false << false << true;
        // Any other filled field leads to one confirmation; "No" keeps the program running.
        QTest::newRow("match day, No") << "f_spieltag"
                                       << "3" << false << true << false;
        QTest::newRow("league, Yes") << "f_liga"
                                     << "Oberliga" << true << true << true;
        QTest::newRow("home team, No") << "f_Heimteam"
                                       << "Adler" << false << true << false;
        QTest::newRow("guest team, Yes") << "f_gastteam"
                                         << "Falken" << true << true << true;
    }
    void endOfProgram()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(bool, ends);
        Harness h;
        h.sheet.setText(klw::test::fieldNamed(field), value);
        h.dialogs.answers.enqueue(answer);
        bt_endeClick(h.c, "bt_ende");
        // There is at most one question, and it is shown only when data would be lost.
        QCOMPARE(h.dialogs.shown.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(h.dialogs.shown[0].kind, Shown::Confirmation);
            QCOMPARE(h.dialogs.shown[0].text,
                     QStringLiteral("Durch das Beenden werden alle Daten gelöscht!\n\rLöschen?"));
        }
        QCOMPARE(h.dialogs.quitCalled, ends);
        // Neither answer clears the field, so quitting does not wipe the sheet before the program
        // ends.
        QCOMPARE(h.sheet.text(klw::test::fieldNamed(field)), value);
    }

    void failingHandlerShowsItsTextAndTheProgramGoesOn()
    {
        Harness h;
        // Item 7 is out of range for a three-item choice, so the handler fails inside dispatch.
        dispatch(h.dialogs, [&] { h.sheet.selectItem("ComboBox1", 7); });  // a choice has three items
        QCOMPARE(h.dialogs.shown.size(), 1);
        QCOMPARE(h.dialogs.shown[0].kind, Shown::Error);
        // The failure becomes one error dialog naming the control, and the test goes on after
        // dispatch, so the failure does not end the program.
        QVERIFY(h.dialogs.shown[0].text.contains("ComboBox1"));
    }
};

QTEST_MAIN(StartTest)
#include "test_start.moc"
