// The command line: --help in German naming the command klw, --version with the built-in
// version, a fault in German, and the options the start takes.

#include <QLibraryInfo>
#include <QTranslator>
#include <QtTest>

#include "lifecycle/start.h"

using namespace klw;

// Tests the parsed command line without starting a window: the help and version texts, the German
// fault message and exit codes, the start options, and the early question of whether only text is
// asked for.
class CommandLineTest : public QObject {
    Q_OBJECT
    QTranslator qtGerman;

private slots:
    // Runs once before all rows; every later text check depends on the translator being in place.
    void initTestCase()
    {
        // As the program does at start (Qt's German translations, package qt6-translations-l10n).
        QVERIFY(qtGerman.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        QVERIFY(QCoreApplication::installTranslator(&qtGerman));
    }

    void helpIsGermanAndNamesKlw_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // The launcher starts the user's copy, or the installed program for --help, by path.
        QTest::newRow("--help from the user's copy") << QStringList{"/home/elke/.local/share/klw/klw", "--help"};
        QTest::newRow("-h from the installed program") << QStringList{"/usr/libexec/klw/klw", "-h"};
        QTest::newRow("--help after --maildatei") << QStringList{"klw", "--maildatei", "--help"};
        // Help wins even beside an option that would otherwise be a fault.
        QTest::newRow("--help beside an unknown option") << QStringList{"klw", "--bunt", "--help"};
    }
    void helpIsGermanAndNamesKlw()
    {
        QFETCH(QStringList, arguments);
        const CommandLine line = readCommandLine(arguments);
        // "ends" means the program prints and stops without opening a window; help is a success,
        // so the exit code is 0 and nothing goes to the error stream.
        QVERIFY(line.ends);
        QCOMPARE(line.exitCode, 0);
        QCOMPARE(line.err, QString());
        const QStringList lines = line.out.split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0), QStringLiteral("Aufruf: klw [Optionen]"));
        QCOMPARE(lines.value(1), QStringLiteral("Spielberichtsbogen des MEKO e. V."));
        QVERIFY2(lines.contains(QStringLiteral("Optionen:")), qPrintable(line.out));
        // Each expected line must appear somewhere in the output, covering Qt's built-in help and
        // version lines in German and the program's own switch.
        for (const char* expected :
             {"-h, --help", "Zeigt Hilfe zu den Kommandozeilenoptionen an.", "-v, --version",
              "Zeigt Versionsinformation an.", "--maildatei", "\"Maildatei erstellen\" zeigen und ankreuzen"})
            QVERIFY2(line.out.contains(QLatin1String(expected)), expected);
        // Qt's English lines, the path that started the program and Qt's own --help-all.
        for (const char* foreign : {"Usage", "Options", "Displays", "options]", "/klw/klw", "help-all"})
            QVERIFY2(!line.out.contains(QLatin1String(foreign)), foreign);
    }

    void version_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("--version") << QStringList{"/home/elke/.local/share/klw/klw", "--version"};
        QTest::newRow("-v") << QStringList{"klw", "-v"};
        QTest::newRow("--version after --maildatei") << QStringList{"klw", "--maildatei", "--version"};
    }
    void version()
    {
        QFETCH(QStringList, arguments);
        const CommandLine line = readCommandLine(arguments);
        QVERIFY(line.ends);
        QCOMPARE(line.exitCode, 0);
        // The text is built from the same KLW_VERSION macro the build defines, so a version bump
        // needs no change to the test.
        QCOMPARE(line.out, QStringLiteral("KLW " KLW_VERSION "\n"));
        QCOMPARE(line.err, QString());
    }

    void faultIsGerman_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown option") << QStringList{"klw", "--bunt"} << "klw: Unbekannte Option 'bunt'.";
        // --maildatei is a plain switch; giving it a value is a fault, not a way to set it.
        QTest::newRow("value to a switch")
            << QStringList{"klw", "--maildatei=ja"} << "klw: Wert unerwartet nach '--maildatei'.";
    }
    void faultIsGerman()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, reason);
        const CommandLine line = readCommandLine(arguments);
        QVERIFY(line.ends);
        // Faults end with exit code 1 and write only to the error stream, followed by a German
        // hint to try --help.
        QCOMPARE(line.exitCode, 1);
        QCOMPARE(line.out, QString());
        QCOMPARE(line.err, reason + QStringLiteral("\nklw --help zeigt, was klw kennt.\n"));
    }

    void startOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("maildatei");
        QTest::newRow("nothing") << QStringList{"klw"} << false;
        QTest::newRow("--maildatei") << QStringList{"klw", "--maildatei"} << true;
        // After "--" every word is a plain argument, so "--help" neither ends the program nor sets
        // an option.
        QTest::newRow("--help after --") << QStringList{"klw", "--", "--help"} << false;
    }
    void startOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, maildatei);
        const CommandLine line = readCommandLine(arguments);
        // A normal start must not end early, otherwise the window would never open.
        QVERIFY(!line.ends);
        QCOMPARE(line.options.maildatei, maildatei);
    }

    void onlyTextNeedsNoWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("onlyText");
        QTest::newRow("nothing") << QStringList{"klw"} << false;
        QTest::newRow("--maildatei") << QStringList{"klw", "--maildatei"} << false;
        QTest::newRow("-h") << QStringList{"klw", "-h"} << true;
        QTest::newRow("--help") << QStringList{"klw", "--maildatei", "--help"} << true;
        QTest::newRow("-v") << QStringList{"klw", "-v"} << true;
        QTest::newRow("--version") << QStringList{"klw", "--version"} << true;
        // Qt's own "-platform" takes the next word as its value, so "offscreen" is skipped and
        // "--version" is still found.
        QTest::newRow("Qt's -platform then --version")
            << QStringList{"klw", "-platform", "offscreen", "--version"} << true;
        QTest::newRow("--help after --") << QStringList{"klw", "--", "--help"} << false;
        // Only the exact option names count; a longer word that merely starts with "--help" does
        // not.
        QTest::newRow("--helpful") << QStringList{"klw", "--helpful"} << false;
        // The first word is the program name and is never read as an option.
        QTest::newRow("the program named --help") << QStringList{"--help"} << false;
    }
    void onlyTextNeedsNoWindow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, onlyText);
        // asksOnlyForText answers from the raw list alone, so the start can decide before any
        // window exists.
        QCOMPARE(asksOnlyForText(arguments), onlyText);
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "test_command_line.moc"
