// A generated season read in KLW Liga's window as the official does it: the season file
// opened and the folder of result files and scans read in through their file dialogs, the
// forfeit set, everything approved with one click, a team withdrawn in the rules and the
// protest corrected with its reason. The Tabelle and Rangliste tabs must show what a plain
// count over the generator's own list gives. Then files that are huge or hostile, dropped
// onto the window, are refused within a moment and change nothing the season holds.

#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QSpinBox>
#include <QTabWidget>

#include "office_fixture.h"
#include "season/query.h"
#include "season/season_file.h"
#include "support/huge_files.h"
#include "support/season_expectation.h"
#include "support/season_generator.h"

using namespace klw;
using test::column;
using test::GeneratedMatch;
using test::named;

namespace {

constexpr qint64 kQuickMs = 5000;

// The first `count` cells of every row, joined as the league's CSV joins them.
QStringList shownLines(QTableWidget* table, int count)
{
    QStringList lines;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < count && c < table->columnCount(); ++c)
            cells << table->item(r, c)->text();
        lines << cells.join(QLatin1Char(';'));
    }
    return lines;
}

void setSpin(QSpinBox* spin, int value)
{
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, QString::number(value));
}

}  // namespace

class GeneratedSeasonWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    test::GeneratedSeason generated;
    QString seasonFile;
    QString inbox;
    int reportFiles = 0;
    std::unique_ptr<office::OfficeWindow> window;

    const GeneratedMatch& match(int index) const { return generated.matches[size_t(index)]; }

    QTableWidget* table(const QString& name) { return named<QTableWidget>(window.get(), name); }

    void showTab(const QString& name) { QVERIFY2(test::showTab(window.get(), name), qPrintable(name)); }

    // Chooses the league in the Liga menu.
    void chooseLeague(const QString& league)
    {
        for (QAction* a : window->findChildren<QAction*>()) {
            if (a->text() == league && a->isCheckable())
                a->trigger();
        }
        QCOMPARE(named<QComboBox>(window.get(), "Liga")->currentText(), league);
    }

    // Clicks the match's row in the Begegnungen tab of its league.
    void chooseMatch(const GeneratedMatch& m)
    {
        chooseLeague(m.league);
        showTab("Begegnungen");
        QVERIFY2(test::clickRow(table("Begegnungen"), {QString::number(m.matchDay), m.home, m.guest}),
                 qPrintable(m.home + " – " + m.guest));
    }

    // What the season file holds of the records taken and the approvals, row by row.
    QStringList storedRows()
    {
        season::SeasonFile season;
        season.open(seasonFile);
        QStringList rows;
        season::run(season.db(),
                    QStringLiteral("select id, quelle, dateiname, seite, pruefsumme, eingegangen, ergebnis, grund, "
                                   "coalesce(begegnung_id, 0) from eingang order by id"),
                    {}, [&](const db::PreparedStatement& s) {
                        QStringList cells;
                        for (int c = 0; c < 9; ++c)
                            cells << s.column(c).toString();
                        rows << cells.join(QLatin1Char('|'));
                    });
        season::run(season.db(), QStringLiteral("select begegnung_id, freigegeben from freigabe order by 1"), {},
                    [&](const db::PreparedStatement& s) {
                        rows << QStringLiteral("freigabe|%1|%2").arg(s.column(0).toString(), s.column(1).toString());
                    });
        return rows;
    }

    // The table of every league as the Tabelle tab shows it.
    QStringList shownTables()
    {
        QStringList lines;
        for (const QString& league : generated.leagues) {
            chooseLeague(league);
            lines << league << shownLines(table("Tabelle"), table("Tabelle")->columnCount());
        }
        return lines;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        generated = test::generateSeason();
        QVERIFY(generated.forfeit >= 0 && generated.protest >= 0 && !generated.withdrawnTeam.isEmpty());
        seasonFile = dir.filePath(QStringLiteral("MEKO 26-27.klwliga"));
        inbox = dir.filePath(QStringLiteral("Eingang"));
        QVERIFY(QDir().mkpath(inbox));
        test::writeSeasonFile(generated, seasonFile);
        QVERIFY2(test::writeReports(generated, inbox) > 0, "no scan carries a team name cut short");
        for (const GeneratedMatch& m : generated.matches)
            reportFiles += !m.played ? 0 : m.delivery == test::Delivery::Both ? 2 : 1;

        window = std::make_unique<office::OfficeWindow>();
        window->show();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        test::whenModal<QFileDialog>([&](QFileDialog* d) {
            d->selectFile(seasonFile);
            static_cast<QDialog*>(d)->accept();
        });
        QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
        QVERIFY(window->windowTitle().endsWith(QStringLiteral("MEKO 26-27.klwliga")));
    }
    void cleanupTestCase() { window.reset(); }

    // "Ordner einlesen…" with the folder chosen in its dialog takes every report, the
    // scans with the long name cut short included; the forfeit is set and one click on
    // "Alle geprüften freigeben" approves every match with a result.
    void readFolderAndApproveAll()
    {
        test::whenModal<QFileDialog>([&](QFileDialog* d) {
            d->setDirectory(inbox);
            static_cast<QDialog*>(d)->accept();
        });
        QAction* readFolder = window->findChild<QAction*>("Ordner einlesen");
        QVERIFY(readFolder);
        readFolder->trigger();
        const QStringList outcomes = column(table("Eingang"), "Ergebnis");
        QCOMPARE(outcomes.size(), reportFiles);
        for (int i = 0; i < outcomes.size(); ++i)
            QVERIFY2(outcomes[i] == QStringLiteral("übernommen"),
                     qPrintable(column(table("Eingang"), "Datei")[i] + ": " + outcomes[i] + " – " +
                                column(table("Eingang"), "Grund")[i]));

        const GeneratedMatch& forfeit = match(generated.forfeit);
        chooseMatch(forfeit);
        test::whenModal<QInputDialog>([&](QInputDialog* d) {
            d->setTextValue(forfeit.guest + " nicht angetreten");
            d->accept();
        });
        test::click(window.get(), "Kampflos");

        int withResult = 1;  // the forfeit
        for (const GeneratedMatch& m : generated.matches)
            withResult += m.played ? 1 : 0;
        QString message;
        test::whenModal<QMessageBox>([&](QMessageBox* box) {
            message = box->text();
            box->accept();
        });
        test::click(window.get(), "Alle geprüften freigeben");
        QCOMPARE(message, QStringLiteral("%1 Begegnungen freigegeben.").arg(withResult));
        for (const QString& league : generated.leagues) {
            chooseLeague(league);
            const QStringList states = column(table("Begegnungen"), "Stand");
            const bool missingHere = league == generated.missingLeague();
            QCOMPARE(states.count(QStringLiteral("freigegeben")), states.size() - (missingHere ? 1 : 0));
        }
    }

    // The team withdraws in the rules dialog; the protest is decided by correcting the
    // approved match's final score with its reason.
    void withdrawAndCorrect()
    {
        chooseLeague(generated.withdrawnLeague);
        test::whenModal<QDialog>([&](QDialog* d) {
            auto* team = named<QComboBox>(d, "Team, das sich zurückzieht");
            team->setCurrentText(generated.withdrawnTeam);
            QCOMPARE(team->currentText(), generated.withdrawnTeam);
            named<QDateEdit>(d, "Datum des Rückzugs")->setDate(QDate(2026, 11, 20));
            QTest::keyClicks(named<QLineEdit>(d, "Grund des Rückzugs"), "Spielbetrieb eingestellt");
            test::click(d, "Team zurückziehen");
            test::click(d, "Speichern");
        });
        QAction* rules = window->findChild<QAction*>("Regeln");
        QVERIFY(rules);
        rules->trigger();

        const GeneratedMatch& protest = match(generated.protest);
        chooseMatch(protest);
        test::whenModal<QDialog>([&](QDialog* d) {
            QTest::keyClicks(named<QLineEdit>(d, "Grund"), "Protest stattgegeben: ein Spiel dem Gast gewertet");
            setSpin(named<QSpinBox>(d, "Spiele Heim"), protest.correctedScore->gamesHome);
            setSpin(named<QSpinBox>(d, "Spiele Gast"), protest.correctedScore->gamesGuest);
            setSpin(named<QSpinBox>(d, "Sätze Heim"), protest.correctedScore->setsHome);
            setSpin(named<QSpinBox>(d, "Sätze Gast"), protest.correctedScore->setsGuest);
            test::click(d, "Korrigieren");
        });
        test::click(window.get(), "Korrigieren");

        showTab("Protokoll");
        QTableWidget* log = table("Protokoll");
        QCOMPARE(log->rowCount(), 1);
        QCOMPARE(column(log, "Grund"), QStringList{"Protest stattgegeben: ein Spiel dem Gast gewertet"});
        const QString changed = column(log, "Begegnung").value(0);
        QVERIFY2(changed.contains(protest.home) && changed.contains(protest.guest), qPrintable(changed));
        const FinalScore& score = *protest.correctedScore;
        QVERIFY2(column(log, "neu")[0].contains(QStringLiteral("%1:%2").arg(score.gamesHome).arg(score.gamesGuest)),
                 qPrintable(column(log, "neu")[0]));
    }

    void tableAndRanking_data()
    {
        QTest::addColumn<QString>("league");
        for (const QString& league : generated.leagues)
            QTest::newRow(qPrintable(league)) << league;
    }
    // Platz to Punkte of the table, every column of the ranking, as the tabs show them.
    void tableAndRanking()
    {
        QFETCH(QString, league);
        chooseLeague(league);
        showTab("Tabelle");
        QCOMPARE(shownLines(table("Tabelle"), 11), test::expectedTable(generated, league));
        showTab("Rangliste");
        QCOMPARE(shownLines(table("Rangliste"), 8), test::expectedRanking(generated, league));
    }

    // Dropped onto the window: a sparse file of over 1 GB named .pdf, a PNG claiming
    // 30,000 x 30,000 pixels, a PDF of 10,000 pages and a result file taken before, twice.
    // Each gets its line in the intake list at once; the records, approvals and tables stay.
    void hugeAndHostileFilesChangeNothing()
    {
        const QStringList tablesBefore = shownTables();
        const QStringList storedBefore = storedRows();
        QVERIFY(storedBefore.size() > reportFiles);
        const QString hostile = dir.filePath(QStringLiteral("Feindlich"));
        QVERIFY(QDir().mkpath(hostile));
        QFile big(hostile + "/riesig.pdf");
        QVERIFY(big.open(QIODevice::WriteOnly) && big.write("%PDF-1.4\n") > 0);
        QVERIFY(big.resize((qint64(1) << 30) + 1));
        big.close();
        for (const auto& [name, bytes] : {std::pair{QStringLiteral("riesig.png"), test::pngHeader(30000, 30000)},
                                          std::pair{QStringLiteral("lang.pdf"), test::pdfPages(10000, 595, 842)}}) {
            QFile f(hostile + '/' + name);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        }
        const QStringList taken = QDir(inbox).entryList({"*.txt"}, QDir::Files, QDir::Name);
        QVERIFY(!taken.isEmpty());
        const QString again = inbox + '/' + taken.first();

        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(big.fileName()), QUrl::fromLocalFile(hostile + "/riesig.png"),
                      QUrl::fromLocalFile(hostile + "/lang.pdf"), QUrl::fromLocalFile(again),
                      QUrl::fromLocalFile(again)});
        const QPoint at = window->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(window.get(), &enter);
        QVERIFY(enter.isAccepted());
        QElapsedTimer timer;
        timer.start();
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(window.get(), &drop);
        const qint64 ms = timer.elapsed();
        qInfo("five files refused in %lld ms", ms);
        QVERIFY2(ms < kQuickMs, qPrintable(QStringLiteral("refused after %1 ms").arg(ms)));

        QTableWidget* list = table("Eingang");
        QCOMPARE(column(list, "Datei").mid(reportFiles),
                 (QStringList{"riesig.pdf", "riesig.png", "lang.pdf", taken.first(), taken.first()}));
        QCOMPARE(column(list, "Ergebnis").mid(reportFiles),
                 (QStringList{"abgelehnt", "abgelehnt", "abgelehnt", "schon vorhanden", "schon vorhanden"}));
        QCOMPARE(column(list, "Grund").mid(reportFiles, 3),
                 (QStringList{"Die Datei ist größer als 1 GB; KLW Liga liest sie nicht.",
                              "Seite 1 ist mit 30000 × 30000 Bildpunkten zu groß; KLW Liga liest höchstens 100 "
                              "Megapixel.",
                              "Die Datei hat 10000 Seiten; KLW Liga liest höchstens 300 Seiten einer Datei."}));

        QCOMPARE(storedRows(), storedBefore);
        QCOMPARE(shownTables(), tablesBefore);
    }
};

QTEST_MAIN(GeneratedSeasonWindowTest)
#include "guitest_generated_season.moc"
