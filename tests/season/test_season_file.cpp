// A new season file: its name, its leagues, teams and members from KLW's database (which
// stays untouched), and what the creation refuses.

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "season/fixtures.h"
#include "season/league_rules.h"
#include "season/season_file.h"
#include "support/testdatabase.h"

using klw::season::SeasonError;
using klw::season::SeasonFile;

namespace {

// Hashes the whole file with SHA-256, so two digests of the same path differ as soon as any byte
// has changed; that is how the test shows KLW's database stays untouched.
QByteArray digest(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

}  // namespace

// Each slot makes its own temporary directory and test database, so the slots share no state and
// their order does not matter.
class TestSeasonFile : public QObject {
    Q_OBJECT

private slots:
    // The three rows show the naming rule: blanks around the association are trimmed, each '/'
    // becomes '-', and ".klwliga" is appended, e.g. "A/B" with "26/27" gives "A-B 26-27.klwliga".
    void proposedName_data()
    {
        QTest::addColumn<QString>("association");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        QTest::newRow("season label") << "MEKO"
                                      << "26/27"
                                      << "MEKO 26-27.klwliga";
        QTest::newRow("blanks around") << " MEKO e. V. "
                                       << "99/00"
                                       << "MEKO e. V. 99-00.klwliga";
        QTest::newRow("slash in the association") << "A/B"
                                                  << "26/27"
                                                  << "A-B 26-27.klwliga";
    }
    // QTest runs this once per row of proposedName_data, fetching the columns by the names and
    // types given there.
    void proposedName()
    {
        QFETCH(QString, association);
        QFETCH(QString, label);
        QFETCH(QString, name);
        QCOMPARE(klw::season::proposedFileName(association, label), name);
    }

    // Leagues with their doubles, teams and members come from KLW.abs, which is read only.
    void masterDataFromKlwDatabase()
    {
        klw::test::TestDatabase klw;
        // The digest is taken before the season file exists, so the check at the end covers
        // create, open and both takes.
        const QByteArray before = digest(klw.file());
        QTemporaryDir dir;
        const QString file = dir.path() + "/MEKO 26-27.klwliga";
        // Creating only writes the new file; the season is opened separately before the master
        // data can be taken into it.
        SeasonFile::create(file, {"MEKO", "26/27", QDate(2026, 8, 1), QDate(2027, 5, 31)});
        SeasonFile season;
        season.open(file);
        season.takeMasterData(klw.file());

        // Byte-for-byte equal, although the season read every league, team and member from this
        // database.
        QCOMPARE(digest(klw.file()), before);
        QCOMPARE(season.info().label, QStringLiteral("26/27"));
        QCOMPARE(season.info().firstDay, QDate(2026, 8, 1));
        QCOMPARE(season.leagues().size(), 21);
        QCOMPARE(season.teams("A1-Liga"),
                 (QStringList{"DC Löwen Bochum", "DC Glückauf Witten", "Die Knappen Duisburg"}));
        const auto members = season.members();
        QCOMPARE(members.value("11421").team, QStringLiteral("DC Glückauf Witten"));
        QCOMPARE(members.value("10007").name, QStringLiteral("Daniel Szymański"));
        // The two leagues expect different counts, 18 and 16, so the rules are read per league
        // from the master data just taken.
        QCOMPARE(klw::season::leagueRules(season, "Oberliga").gamesPerMatch, 18);
        QCOMPARE(klw::season::leagueRules(season, "B3-Liga").gamesPerMatch, 16);

        // Taken twice, nothing doubles.
        season.takeMasterData(klw.file());
        QCOMPARE(season.teams("A1-Liga").size(), 3);
        QCOMPARE(season.members().size(), members.size());
    }

    // Each row is a season the creation refuses and its exact German message; "%1" stands for the
    // season file's path and is filled in by refused().
    void refused_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("message");
        QTest::newRow("years that do not follow")
            << "26/28" << QDate() << QDate() << false
            << "„26/28“ ist keine Saison: erwartet sind zwei aufeinander folgende Jahre wie 26/27.";
        QTest::newRow("full years") << "2026/2027" << QDate() << QDate() << false
                                    << "„2026/2027“ ist keine Saison: erwartet sind zwei aufeinander folgende "
                                       "Jahre wie 26/27.";
        // The first day comes after the last; the message names the last day first, both dates as
        // dd.MM.yyyy.
        QTest::newRow("days the wrong way round") << "26/27" << QDate(2027, 6, 30) << QDate(2026, 7, 1) << false
                                                  << "Der letzte Tag der Saison (01.07.2026) liegt vor dem ersten "
                                                     "(30.06.2027).";
        QTest::newRow("file exists") << "26/27" << QDate() << QDate() << true
                                     << "Die Datei „%1“ gibt es schon; eine neue Saison braucht eine neue Datei.";
    }
    // A refused season leaves no file behind, and an existing file as it was.
    void refused()
    {
        QFETCH(QString, label);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(bool, exists);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString file = dir.path() + "/saison.klwliga";
        // The file is written before create, so the end of the test can show create neither
        // removed nor rewrote it.
        if (exists) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("Notizen");
        }
        // QFAIL is reached only if create returns; the expected path is a SeasonError.
        try {
            SeasonFile::create(file, {"MEKO", label, first, last});
            QFAIL("created");
        } catch (const SeasonError& e) {
            QCOMPARE(e.message(), message.contains("%1") ? message.arg(file) : message);
        }
        // Without a prior file none is left behind; with one, it still exists.
        QCOMPARE(QFile::exists(file), exists);
        if (exists) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("Notizen"));
        }
    }

    // Another file is no season file; the message says which.
    void otherFileIsNoSeason()
    {
        // KLW's own database is a real database but no season file; open must throw a SeasonError
        // whose message names its path.
        klw::test::TestDatabase klw;
        SeasonFile season;
        try {
            season.open(klw.file());
            QFAIL("opened");
        } catch (const SeasonError& e) {
            QCOMPARE(e.message(), QStringLiteral("„%1“ ist keine Saisondatei von KLW Liga.").arg(klw.file()));
        }
    }
};

// QTEST_GUILESS_MAIN provides main() with a QCoreApplication; the .moc include is needed because
// the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestSeasonFile)
#include "test_season_file.moc"
