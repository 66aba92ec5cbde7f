// KLW Liga's window driven as the league official uses it: a season made through its
// dialog, result files read in from a folder and dropped onto the window, matches approved
// and corrected by clicking, and the rules changed in their dialog.

#include <QAccessible>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>

#include "office/conflict_dialog.h"
#include "office_fixture.h"
#include "seasondata/season_data.h"
#include "support/saved_mails.h"

using namespace klw;
using test::column;
using test::named;

class OfficeWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::OfficeFixture> f;

    // The files dragged onto the window and dropped there; whether the window took them.
    bool dropped(const QStringList& files)
    {
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString& file : files)
            urls << QUrl::fromLocalFile(file);
        mime.setUrls(urls);
        const QPoint at = f->window.rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(&f->window, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(&f->window, &drop);
        return true;
    }
    QString stateOf(int matchDay)
    {
        QTableWidget* matches = f->table("Begegnungen");
        const QStringList days = column(matches, "Spieltag");
        return column(matches, "Stand").value(days.indexOf(QString::number(matchDay)));
    }
    // The table's cell in the team's row.
    QString tableCell(const QString& team, const QString& header)
    {
        QTableWidget* table = f->table("Tabelle");
        return column(table, header).value(column(table, "Mannschaft").indexOf(team));
    }
    void writeTwoMatches()
    {
        test::writeResultFile(f->inbox(), 1, test::kLoewenName, test::kLoewen, test::kGlueckaufName, test::kGlueckauf);
        test::writeResultFile(f->inbox(), 2, test::kGlueckaufName, test::kGlueckauf, test::kKnappenName,
                              test::kKnappen);
    }
    // A record for match day 9, which the plan lacks, and two that disagree on match day 1.
    void writeHeldAndConflict()
    {
        test::writeResultFile(f->inbox(), 9, test::kKnappenName, test::kKnappen, test::kLoewenName, test::kLoewen);
        test::writeResultFile(f->inbox(), 1, test::kLoewenName, test::kLoewen, test::kGlueckaufName, test::kGlueckauf);
        test::writeResultFile(f->inbox(), 1, test::kLoewenName, test::kLoewen, test::kGlueckaufName, test::kGlueckauf,
                              "Nachgereicht", "zweite.txt");
    }
    // "Zuordnen…" on the chosen line, answered with the plan's match of that day.
    void assignToMatchDay(int matchDay)
    {
        test::whenModal<QInputDialog>([matchDay](QInputDialog* d) {
            const QStringList items = d->comboBoxItems();
            const QString day = QStringLiteral("%1. Spieltag").arg(matchDay);
            const auto it = std::find_if(items.begin(), items.end(), [&](const QString& i) { return i.contains(day); });
            QVERIFY(it != items.end());
            d->setTextValue(*it);
            d->accept();
        });
        test::click(&f->window, "Zuordnen");
    }
    void approveByClicking(int matchDay)
    {
        f->showTab("Begegnungen");
        QVERIFY(test::clickRow(f->table("Begegnungen"), {QString::number(matchDay)}));
        test::click(&f->window, "Freigeben");
        QCOMPARE(stateOf(matchDay), QStringLiteral("freigegeben"));
    }

private slots:
    // The file dialogs are Qt's own on every platform, so that the test can answer them;
    // Windows would show its native dialog, which no QFileDialog stands for.
    void initTestCase() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }
    void init()
    {
        f = std::make_unique<test::OfficeFixture>();
        QVERIFY(f->makeSeason());
    }
    void cleanup() { f.reset(); }

    // The dialog's season is open in the window: its title, its league, its matches, each
    // still without a result and, its day past, shown as overdue.
    void newSeasonOpensInTheWindow()
    {
        QVERIFY(f->window.windowTitle().startsWith(QStringLiteral("KLW Liga – Staffelleitung")));
        QVERIFY(f->window.windowTitle().endsWith(QStringLiteral("MEKO 26-27.klwliga")));
        QCOMPARE(named<QComboBox>(&f->window, "Liga")->currentText(), QStringLiteral("A1-Liga"));
        QCOMPARE(column(f->table("Begegnungen"), "Stand"), QStringList(4, QStringLiteral("Ergebnis fehlt")));
        QVERIFY(named<QLabel>(&f->window, "Überfällige Begegnungen")->text().startsWith("4 Begegnungen"));
        QCOMPARE(column(f->table("Tabelle"), "Punkte"), QStringList(3, QStringLiteral("0:0")));
    }

    // Every outcome of the intake in the list with its reason: taken, already there, a
    // conflict, a record no fixture fits, and a file that is none.
    void folderOutcomes()
    {
        writeTwoMatches();
        // Match day 9 has no match in the plan.
        test::writeResultFile(f->inbox(), 9, test::kKnappenName, test::kKnappen, test::kLoewenName, test::kLoewen);
        QFile broken(f->inbox() + "/A1-Liga_SPT5_kaputt.txt");
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("kein Spielbericht\r\n");
        broken.close();
        f->window.readIn({f->inbox()});
        QTableWidget* list = f->table("Eingang");
        QCOMPARE(column(list, "Datei"),
                 (QStringList{"A1-Liga_SPT1_DCLöwenBochum.txt", "A1-Liga_SPT2_DCGlückaufWitten.txt",
                              "A1-Liga_SPT5_kaputt.txt", "A1-Liga_SPT9_DieKnappenDuisburg.txt"}));
        const QStringList outcomes = column(list, "Ergebnis");
        QCOMPARE(outcomes, (QStringList{"übernommen", "übernommen", "abgelehnt", "Zuordnung offen"}));
        QVERIFY(!column(list, "Grund")[2].isEmpty());
        QVERIFY2(column(list, "Grund")[3].contains("Keine Begegnung des Spielplans passt"),
                 qPrintable(column(list, "Grund")[3]));

        f->window.readIn({f->inbox() + "/A1-Liga_SPT1_DCLöwenBochum.txt"});
        QCOMPARE(column(list, "Ergebnis").last(), QStringLiteral("schon vorhanden"));
        f->window.readIn({test::writeResultFile(f->dir.path(), 1, test::kLoewenName, test::kLoewen,
                                                test::kGlueckaufName, test::kGlueckauf, "Nachgereicht", "zweite.txt")});
        QCOMPARE(column(list, "Ergebnis").last(), QStringLiteral("Widerspruch"));
        QCOMPARE(stateOf(1), QStringLiteral("eingelesen"));
        QCOMPARE(stateOf(2), QStringLiteral("geprüft"));
        QCOMPARE(stateOf(3), QStringLiteral("Ergebnis fehlt"));
    }

    // A held record is assigned to its match in the list, a conflict settled by keeping the
    // second record of the side-by-side view; both matches can then be approved.
    void assignAndSettle()
    {
        writeHeldAndConflict();
        f->window.readIn({f->inbox()});
        QTableWidget* list = f->table("Eingang");
        // The first record, taken when it came, is in conflict since the second came.
        QCOMPARE(column(list, "Ergebnis"), (QStringList{"Widerspruch", "Zuordnung offen", "Widerspruch"}));

        QVERIFY(test::clickRow(list, {"Zuordnung offen"}));
        assignToMatchDay(3);
        QCOMPARE(column(list, "Ergebnis"), (QStringList{"Widerspruch", "übernommen", "Widerspruch"}));

        QVERIFY(test::clickRow(list, {"zweite.txt"}));
        QStringList shown;
        test::whenModal<office::ConflictDialog>([&](office::ConflictDialog* d) {
            QTableWidget* sides = named<QTableWidget>(d, "Datensätze im Widerspruch");
            shown = column(sides, "Datensatz 2");
            test::click(d, "Datensatz 2 behalten");
        });
        test::click(&f->window, "Widerspruch klären");
        QVERIFY2(shown.contains("zweite.txt") && shown.contains("Nachgereicht"), qPrintable(shown.join('|')));
        QCOMPARE(column(list, "Ergebnis"), (QStringList{"abgelehnt", "übernommen", "übernommen"}));
        approveByClicking(1);
        approveByClicking(3);
    }

    // What waits for the official is there again when the season is opened the next day:
    // the held record and both records of the conflict, and the held one can be assigned.
    void waitingRecordsComeBackWithTheSeason()
    {
        writeHeldAndConflict();
        test::writeResultFile(f->inbox(), 2, test::kGlueckaufName, test::kGlueckauf, test::kKnappenName,
                              test::kKnappen);
        f->window.readIn({f->inbox()});
        QVERIFY(f->window.openSeason(f->seasonFile()));
        QTableWidget* list = f->table("Eingang");
        QCOMPARE(column(list, "Datei"),
                 (QStringList{"A1-Liga_SPT1_DCLöwenBochum.txt", "A1-Liga_SPT9_DieKnappenDuisburg.txt", "zweite.txt"}));
        QCOMPARE(column(list, "Ergebnis"), (QStringList{"Widerspruch", "Zuordnung offen", "Widerspruch"}));
        QVERIFY(test::clickRow(list, {"Zuordnung offen"}));
        assignToMatchDay(3);
        QCOMPARE(column(list, "Ergebnis")[1], QStringLiteral("übernommen"));
    }

    // An approved match corrected with a reason: the log shows the line, the table the new score.
    void correctionIsLogged()
    {
        writeTwoMatches();
        f->window.readIn({f->inbox()});
        approveByClicking(1);
        QCOMPARE(tableCell(test::kLoewenName, "Punkte"), QStringLiteral("2:0"));

        QVERIFY(test::clickRow(f->table("Begegnungen"), {"1"}));
        test::whenModal<QDialog>([](QDialog* d) {
            QTest::keyClicks(named<QLineEdit>(d, "Grund"), "Spielbericht verrechnet");
            for (const auto& [name, value] : {std::pair{"Spiele Heim", 5}, std::pair{"Spiele Gast", 11}}) {
                QSpinBox* spin = named<QSpinBox>(d, name);
                spin->setFocus();
                QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(spin, QString::number(value));
            }
            test::click(d, "Korrigieren");
        });
        test::click(&f->window, "Korrigieren");
        f->showTab("Protokoll");
        QTableWidget* log = f->table("Protokoll");
        QCOMPARE(log->rowCount(), 1);
        QCOMPARE(column(log, "Grund"), QStringList{"Spielbericht verrechnet"});
        QVERIFY(column(log, "Begegnung")[0].contains(test::kLoewenName));
        QVERIFY(column(log, "neu")[0].contains("5:11"));
        QCOMPARE(tableCell(test::kGlueckaufName, "Punkte"), QStringLiteral("2:0"));
    }

    // A match not played, chosen by clicking: it has its result by the rules' score and
    // can be approved; the team that came wins it in the table.
    void noShowByClicking()
    {
        f->showTab("Begegnungen");
        QVERIFY(test::clickRow(f->table("Begegnungen"), {"3"}));
        test::whenModal<QInputDialog>([](QInputDialog* d) {
            d->setTextValue(test::kKnappenName + " nicht angetreten");
            d->accept();
        });
        test::click(&f->window, "Kampflos");
        QCOMPARE(stateOf(3), QStringLiteral("geprüft"));
        approveByClicking(3);
        QCOMPARE(tableCell(test::kLoewenName, "Punkte"), QStringLiteral("2:0"));
        QCOMPARE(tableCell(test::kKnappenName, "Punkte"), QStringLiteral("0:2"));
    }

    // A rule changed in the dialog changes the table at once.
    void rulesChangeTheTable_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("winnerPoints");
        QTest::newRow("three points a win") << "Sieg"
                                            << "3:0";
        QTest::newRow("a deduction") << "Abzug"
                                     << "0:0";
    }
    void rulesChangeTheTable()
    {
        QFETCH(QString, change);
        QFETCH(QString, winnerPoints);
        writeTwoMatches();
        f->window.readIn({f->inbox()});
        approveByClicking(1);
        test::whenModal<QDialog>([&](QDialog* d) {
            if (change == "Sieg") {
                QSpinBox* win = named<QSpinBox>(d, "Punkte für einen Sieg");
                win->setFocus();
                QTest::keyClick(win, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(win, "3");
            } else {
                auto* team = named<QComboBox>(d, "Team des Abzugs");
                team->setCurrentText(test::kLoewenName);
                QSpinBox* points = named<QSpinBox>(d, "Abgezogene Punkte");
                points->setFocus();
                QTest::keyClick(points, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(points, "2");
                QTest::keyClicks(named<QLineEdit>(d, "Grund des Abzugs"), "Nicht gemeldet");
                test::click(d, "Abzug hinzufügen");
                QCOMPARE(named<QListWidget>(d, "Punktabzüge")->count(), 1);
            }
            test::click(d, "Speichern");
        });
        QAction* rules = f->window.findChild<QAction*>("Regeln");
        QVERIFY(rules);
        rules->trigger();
        f->showTab("Tabelle");
        QCOMPARE(tableCell(test::kLoewenName, "Punkte"), winnerPoints);
    }

    // Saison → Saisondaten exportieren, clicked and typed: the file is proposed beside the
    // season as "<Verband> Saison <YY-YY>.klwsaison", and KLW reads what is written.
    void seasonDataFromTheMenu()
    {
        QString proposed;
        test::whenModal<QFileDialog>([&](QFileDialog* d) {
            proposed = d->selectedFiles().value(0);
            static_cast<QDialog*>(d)->accept();
        });
        QMenuBar* bar = f->window.menuBar();
        QAction* season = nullptr;
        for (QAction* a : bar->actions())
            if (a->text() == QStringLiteral("&Saison"))
                season = a;
        QVERIFY(season);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(season).center());
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        QCOMPARE(menu->actions().value(0)->text(), QStringLiteral("Saisondaten e&xportieren…"));
        QTest::keyClick(menu, Qt::Key_X);
        const QString file = f->dir.path() + "/MEKO Saison 26-27.klwsaison";
        QTRY_COMPARE(proposed, file);
        QTRY_VERIFY(QFile::exists(file));
        const seasondata::SeasonData data = seasondata::readSeasonData(file);
        QCOMPARE(data.season.label, QStringLiteral("26/27"));
        QCOMPARE(data.rows.leagues.size(), 21);
        QCOMPARE(f->window.statusBar()->currentMessage(),
                 QStringLiteral("Saisondaten 26/27 geschrieben: 21 Ligen, 63 Teams, %1 Mitglieder.")
                     .arg(data.rows.members.size()));
    }

    // Exporting into a folder that cannot be written says so in a box; no file appears.
    void seasonDataRefusedInABox()
    {
        const QString file = f->dir.path() + "/fehlt/Saison.klwsaison";
        test::whenModal<QFileDialog>([&](QFileDialog* d) {
            d->selectFile(file);
            static_cast<QDialog*>(d)->accept();
        });
        QString box;
        test::whenModal<QMessageBox>([&](QMessageBox* b) {
            box = b->text();
            b->accept();
        });
        f->window.findChild<QAction*>("Saisondaten exportieren")->trigger();
        QVERIFY2(box.startsWith(QStringLiteral("Die Saisondaten-Datei „%1“ kann nicht geschrieben werden: ").arg(file)),
                 qPrintable(box));
        QVERIFY(!QFile::exists(file));
    }

    // The lists as files through the Ausgabe menu: the table and the ranking as the
    // league's CSV, web page and PDF, the log as PDF.
    void listingsAsFiles_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("begins");
        QTest::addColumn<QString>("holds");
        QTest::newRow("table csv") << "Tabelle als CSV"
                                   << "t.csv" << QByteArray("\xEF\xBB\xBFPlatz;Mannschaft")
                                   << "DC Löwen Bochum;1;1;0;0;11:5";
        QTest::newRow("table html") << "Tabelle als HTML"
                                    << "t.html" << QByteArray("<!DOCTYPE html>")
                                    << "MEKO: A1-Liga – Tabelle, Saison 26/27";
        QTest::newRow("ranking csv") << "Rangliste als CSV"
                                     << "r.csv" << QByteArray("\xEF\xBB\xBFPlatz;Name") << "11291";
        QTest::newRow("table pdf") << "Tabelle als PDF"
                                   << "t.pdf" << QByteArray("%PDF-") << "";
        QTest::newRow("log pdf") << "Protokoll als PDF"
                                 << "p.pdf" << QByteArray("%PDF-") << "";
    }
    void listingsAsFiles()
    {
        QFETCH(QString, action);
        QFETCH(QString, fileName);
        QFETCH(QByteArray, begins);
        QFETCH(QString, holds);
        writeTwoMatches();
        f->window.readIn({f->inbox()});
        approveByClicking(1);
        const QString path = f->dir.path() + "/" + fileName;
        test::whenModal<QFileDialog>([&](QFileDialog* d) {
            d->selectFile(path);
            static_cast<QDialog*>(d)->accept();
        });
        QAction* output = f->window.findChild<QAction*>(action);
        QVERIFY(output);
        output->trigger();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY2(bytes.startsWith(begins), bytes.left(40).constData());
        QVERIFY2(QString::fromUtf8(bytes).contains(holds), bytes.left(400).constData());
    }

    // What a screen reader says for every field, button and table of the window and its
    // dialogs: a name, never nothing.
    void everythingHasAName_data()
    {
        QTest::addColumn<QString>("open");
        QTest::newRow("window") << "";
        QTest::newRow("new season") << "Neue Saison";
        QTest::newRow("rules") << "Regeln";
    }
    void everythingHasAName()
    {
        QFETCH(QString, open);
        QStringList nameless;
        int controls = 0;
        const auto check = [&](QWidget* top) {
            for (QWidget* w : top->findChildren<QWidget*>()) {
                const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                                     qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) ||
                                     qobject_cast<QAbstractItemView*>(w);
                // Qt's own parts of a widget (a spin box's line, a table's corner and
                // headers) speak for it.
                if (!control || w->isHidden() || w->window() != top || w->objectName().startsWith("qt_") ||
                    qobject_cast<QHeaderView*>(w) || qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
                    qobject_cast<QComboBox*>(w->parentWidget()))
                    continue;
                ++controls;
                QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
                if (!a || a->text(QAccessible::Name).trimmed().isEmpty())
                    nameless << QStringLiteral("%1 %2").arg(w->metaObject()->className(), w->objectName());
            }
        };
        if (open.isEmpty()) {
            check(&f->window);
        } else {
            test::whenModal<QDialog>([&](QDialog* d) {
                check(d);
                d->reject();
            });
            QAction* action = f->window.findChild<QAction*>(open);
            QVERIFY(action);
            action->trigger();
        }
        QVERIFY(controls >= 5);
        QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(", ")));
    }

    // Files dropped onto the window are read in as from the menu.
    void dropReadsFiles()
    {
        writeTwoMatches();
        QVERIFY(dropped(
            {f->inbox() + "/A1-Liga_SPT1_DCLöwenBochum.txt", f->inbox() + "/A1-Liga_SPT2_DCGlückaufWitten.txt"}));
        QCOMPARE(column(f->table("Eingang"), "Ergebnis"), (QStringList{"übernommen", "übernommen"}));
        QCOMPARE(stateOf(1), QStringLiteral("geprüft"));
    }

    // A saved mail and a mailbox, one dropped, one chosen in "Dateien einlesen…", which
    // offers both kinds: the list names each report with its mail's sender, subject and date.
    void mailsAreReadIn()
    {
        writeTwoMatches();
        const auto attached = [&](const QString& name) {
            QFile file(f->inbox() + "/" + name);
            return test::SavedAttachment{name, file.open(QIODevice::ReadOnly) ? file.readAll() : "", "text/plain"};
        };
        const QString eml = f->dir.filePath("Spielbericht.eml");
        QVERIFY(test::writeFile(eml, test::savedMail("DC Löwen Bochum <loewen@meko.invalid>", "1. Spieltag",
                                                     {attached("A1-Liga_SPT1_DCLöwenBochum.txt")})));
        const QString box = f->dir.filePath("Posteingang.mbox");
        QVERIFY(
            test::writeFile(box, test::mailbox({test::savedMail("Witten <witten@meko.invalid>", "2. Spieltag",
                                                                {attached("A1-Liga_SPT2_DCGlückaufWitten.txt")})})));

        QVERIFY(dropped({eml}));

        bool offered = false;
        test::whenModal<QFileDialog>([&](QFileDialog* d) {
            offered = d->nameFilters().join(' ').contains("*.eml *.mbox");
            d->selectFile(box);
            static_cast<QDialog*>(d)->accept();
        });
        QAction* readFiles = f->window.findChild<QAction*>("Dateien einlesen");
        QVERIFY(readFiles);
        readFiles->trigger();
        QVERIFY(offered);

        QTableWidget* list = f->table("Eingang");
        QCOMPARE(column(list, "Datei"),
                 (QStringList{"A1-Liga_SPT1_DCLöwenBochum.txt aus der Mail von DC Löwen Bochum "
                              "<loewen@meko.invalid>: 1. Spieltag (14.12.2026 20:15)",
                              "A1-Liga_SPT2_DCGlückaufWitten.txt aus der Mail von Witten <witten@meko.invalid>: "
                              "2. Spieltag (14.12.2026 20:15)"}));
        QCOMPARE(column(list, "Ergebnis"), (QStringList{"übernommen", "übernommen"}));
        QCOMPARE(stateOf(2), QStringLiteral("geprüft"));
    }

    // Reading a folder stops when cancelled.
    void folderReadingCanBeCancelled()
    {
        for (int day = 11; day <= 18; ++day)
            test::writeResultFile(f->inbox(), day, test::kLoewenName, test::kLoewen, test::kGlueckaufName,
                                  test::kGlueckauf);
        bool shown = false;
        test::whenModal<QProgressDialog>([&](QProgressDialog* p) {
            shown = p->labelText().contains("von 8");
            p->cancel();
        });
        f->window.readIn({f->inbox()});
        QVERIFY(shown);
        QVERIFY(f->table("Eingang")->rowCount() < 8);
    }

    // A file that is no season file is refused in a German message; the season stays open.
    void badSeasonFileIsRefused()
    {
        const QString bad = f->dir.path() + "/kaputt.klwliga";
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keine Datenbank");
        file.close();
        QString message;
        test::whenModal<QMessageBox>([&](QMessageBox* box) {
            message = box->text();
            box->accept();
        });
        QVERIFY(!f->window.openSeason(bad));
        QVERIFY2(!message.isEmpty(), "no message box");
        QVERIFY(f->window.windowTitle().endsWith(QStringLiteral("MEKO 26-27.klwliga")));
    }
};

QTEST_MAIN(OfficeWindowTest)
#include "guitest_office_window.moc"
