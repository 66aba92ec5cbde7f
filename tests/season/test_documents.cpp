// The league's documents as the clubs get them from klw-liga: the table and the ranking as
// an A4 PDF with the association's header on every page, and the matches whose result is
// missing in the table's text, web page and PDF, and the fixtures. The PDFs are read back
// with pdftotext.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "support/klw_liga_run.h"
#include "support/pdfwords.h"
#include "support/season_generator.h"

using namespace klw;

namespace {

using Run = klw::test::LigaRun;

Run klwLiga(const QStringList& arguments,
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    return klw::test::runKlwLiga(arguments, environment);
}

// The text of the PDF's pages (one page, or all when 0), words joined by single blanks.
QString pdfText(const QString& file, int page = 0)
{
    QStringList arguments;
    if (page > 0)
        arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
    return test::runTool(QStringLiteral("pdftotext"), arguments << file << "-").simplified();
}

// A season made up, handed in as result files, read in and approved.
bool playedSeason(const test::GeneratedSeason& season, const QString& file, const QString& inbox)
{
    test::writeSeasonFile(season, file);
    test::writeReports(season, inbox);
    return klwLiga({"einlesen", file, inbox}).exitCode == 0 && klwLiga({"freigeben", file, "--alle"}).exitCode == 0;
}

}  // namespace

class TestDocuments : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    test::GeneratedSeason small;
    QString smallFile;
    QString missingLine;  // the match whose result is missing, as the documents list it

    QString path(const QString& name) const { return dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        test::SeasonShape shape;
        shape.scanEvery = 0;
        small = test::generateSeason(shape);
        smallFile = path("klein.klwliga");
        QVERIFY(QDir().mkpath(path("Eingang")));
        QVERIFY(playedSeason(small, smallFile, path("Eingang")));
        const test::GeneratedMatch& m = small.matches[size_t(small.missing)];
        missingLine = QStringLiteral("%1. Spieltag, %2: %3 – %4")
                          .arg(m.matchDay)
                          .arg(m.date.toString(QStringLiteral("dd.MM.yyyy")), m.home, m.guest);
    }

    // The table's PDF: A4, the header with association, season, league and the stand, the
    // title, every team, and the missing result.
    void tablePdf()
    {
        const QString league = small.missingLeague();
        const QString pdf = path("tabelle.pdf");
        const Run run = klwLiga({"tabelle", smallFile, league, "--pdf", pdf, "--stand", "01.12.2026"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, pdf + " geschrieben.\n");
        const test::PdfInfo info = test::pdfInfo(pdf);
        QCOMPARE(info.pages, 1);
        QCOMPARE(qRound(info.sizePt.width()), 595);
        QCOMPARE(qRound(info.sizePt.height()), 842);
        const QString text = pdfText(pdf);
        for (const QString& expected :
             {QStringLiteral("MEKO · Saison 26/27 · %1").arg(league), QStringLiteral("Stand: 01.12.2026"),
              QStringLiteral("%1 – Tabelle, Saison 26/27").arg(league), QStringLiteral("Ergebnis fehlt"), missingLine})
            QVERIFY2(text.contains(expected), qPrintable(expected + " not in: " + text));
        for (const auto* team : small.teamsOf(league))
            QVERIFY2(text.contains(team->name), qPrintable(team->name));
    }

    // The missing result in each of the table's forms, and only once its day has passed.
    void openMatches_data()
    {
        QTest::addColumn<QStringList>("form");
        QTest::addColumn<QString>("stand");
        QTest::addColumn<bool>("listed");
        const QStringList pdf{"--pdf", path("offen.pdf")};
        for (const auto& [name, form] :
             {std::pair{"text", QStringList()}, std::pair{"HTML", QStringList{"--html"}}, std::pair{"PDF", pdf}}) {
            QTest::addRow("%s, day passed", name) << form << "01.12.2026" << true;
            QTest::addRow("%s, on the day", name)
                << form << small.matches[size_t(small.missing)].date.toString("dd.MM.yyyy") << false;
        }
    }
    void openMatches()
    {
        QFETCH(QStringList, form);
        QFETCH(QString, stand);
        QFETCH(bool, listed);
        const Run run = klwLiga(QStringList{"tabelle", smallFile, small.missingLeague(), "--stand", stand} + form);
        QCOMPARE(run.exitCode, 0);
        QString text = run.out;
        if (form.contains("--html"))
            QVERIFY(text.contains("<h2>Ergebnis fehlt</h2>") == listed);
        if (form.contains("--pdf"))
            text = pdfText(form.last());
        QCOMPARE(text.contains(missingLine), listed);
        QCOMPARE(text.contains("Ergebnis fehlt"), listed);
    }

    // A ranking longer than a page has the header on every page and the pages counted.
    void rankingPdfOverPages()
    {
        test::SeasonShape shape;
        shape.teams = {16};
        shape.scanEvery = 0;
        shape.withIncidents = false;
        const test::GeneratedSeason big = test::generateSeason(shape);
        const QString file = path("gross.klwliga");
        QVERIFY(QDir().mkpath(path("Eingang-gross")));
        QVERIFY(playedSeason(big, file, path("Eingang-gross")));
        const QString league = big.leagues.front();
        const QString pdf = path("rangliste.pdf");
        QCOMPARE(klwLiga({"rangliste", file, league, "--pdf", pdf, "--stand", "24.12.2026"}).exitCode, 0);
        const int pages = test::pdfInfo(pdf).pages;
        QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
        for (int p = 1; p <= pages; ++p) {
            const QString text = pdfText(pdf, p);
            QVERIFY2(text.contains(QStringLiteral("MEKO · Saison 26/27 · %1 Stand: 24.12.2026").arg(league)),
                     qPrintable(text.left(200)));
            QVERIFY2(text.contains(QStringLiteral("Seite %1 von %2").arg(p).arg(pages)), qPrintable(text.right(200)));
        }
        const QString all = pdfText(pdf);
        QVERIFY(all.contains(QStringLiteral("%1 – Einzelwertung, Saison 26/27").arg(league)));
        const QStringList ranked =
            klwLiga({"rangliste", file, league, "--csv"}).out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).mid(1);
        QVERIFY(ranked.size() > 40);
        for (const QString& row : ranked)
            QVERIFY2(all.contains(row.section(QLatin1Char(';'), 1, 1)), qPrintable(row));
    }

    // The plan as the clubs get it: every match of the generator in the PDF and in the CSV,
    // each league apart or all together.
    void fixturePlan()
    {
        const QString league = small.leagues.front();
        const QString pdf = path("spielplan.pdf");
        const Run run = klwLiga({"spielplan", smallFile, league, "--pdf", pdf});
        QCOMPARE(run.exitCode, 0);
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("%1 – Spielplan, Saison 26/27").arg(league)), qPrintable(text.left(300)));
        const QStringList all =
            klwLiga({"spielplan", smallFile, "--csv"}).out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).mid(1);
        QCOMPARE(all.size(), qsizetype(small.matches.size()));
        for (const test::GeneratedMatch& m : small.matches) {
            const QString date = m.date.toString(QStringLiteral("dd.MM.yyyy"));
            QVERIFY2(
                all.contains(QStringLiteral("%1;%2;%3;%4;%5").arg(m.league).arg(m.matchDay).arg(date, m.home, m.guest)),
                qPrintable(m.home + " – " + m.guest));
            if (m.league == league)
                QVERIFY2(text.contains(QStringLiteral("%1 %2 %3 %4").arg(m.matchDay).arg(date, m.home, m.guest)),
                         qPrintable(m.home + " – " + m.guest));
        }
        QCOMPARE(klwLiga({"spielplan", smallFile, "Quatsch"}).exitCode, 2);
    }

    void pdfThatCannotBeWritten()
    {
        const Run run = klwLiga({"tabelle", smallFile, small.leagues.front(), "--pdf", path("fehlt/tabelle.pdf")});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("kann nicht geschrieben werden"), qPrintable(run.err));
    }
};

QTEST_MAIN(TestDocuments)
#include "test_documents.moc"
