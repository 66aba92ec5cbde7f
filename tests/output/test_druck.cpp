// The preview and PDF buttons: the points check, the questions about the result and the
// remark, the form chosen, the job title, and the PDF file written where the save dialog
// says, with a scripted preview and a scripted save dialog.

#include <QTemporaryDir>
#include <QtTest>
#include <stdexcept>

#include "output/druck.h"
#include "output/print_question.h"
#include "output/qr_klw.h"
#include "scoring/scoring.h"
#include "sheet/tables.h"
#include "support/fakes.h"
#include "support/filled_sheet.h"
#include "support/pdfwords.h"

using namespace klw;
using test::Shown;

namespace {

// The box texts are compared character by character, including the \n\r pairs, so any change to a
// message's wording has to be made here too.
const QString kNicht48 = QStringLiteral(
    "Die Punkte der Einzelspielerwertung ergeben NICHT 48.\n\rÜberprüfen Sie Ihre Eingabe?\n\r\n\rSoll der Druck "
    "denoch gestartet werden?");
const QString kBemerkung =
    QStringLiteral("Wurden Spielerwechsel und sonstige Bemerkung eingetragen?\n\rDruck starten?");
const QString kPasstNicht =
    QStringLiteral("Die Bemerkung passt nicht ganz auf den Spielberichtsbogen. Trotzdem drucken?");
// This is the job title of the sheet from fillMatch without doubles: league, match day and home
// team joined with '_'.
const QString kTitel = QStringLiteral("A1-Liga_5_Dart Club");

// Spreads a points sum over the twelve points fields.
void punkte(Spielbogen& s, int summe)
{
    // Each points field gets at most 8 points until the sum is used up. For example, 47 becomes
    // five 8s and a 7 with the other fields empty, 49 becomes six 8s and a 1, and 0 leaves every
    // field empty.
    for (const PlayerRow& z : kPlayerRows) {
        const int p = qMin(summe, 8);
        s.setText(z.points, p ? QString::number(p) : QString());
        summe -= p;
    }
}

// Plays the games as the pattern says, one letter a game in table order: H a home win
// (2 : 0), G a guest win (0 : 2), u sets without a winner (1 : 1), . no sets. Eighteen
// letters make a league with doubles.
void spielen(test::Harness& h, const QString& muster)
{
    // A pattern of 18 letters switches doubles on, and any other length leaves them off, so the
    // 16-letter patterns describe leagues without doubles.
    h.sheet.MitDoppel = muster.size() == 18;
    for (int i = 0; i < muster.size(); ++i) {
        const Game& spiel = kGameTable[size_t(i)];
        const char c = muster[i].toLatin1();
        h.sheet.setText(spiel.homeSets, c == 'H' ? "2" : c == 'G' ? "0" : c == 'u' ? "1" : "");
        h.sheet.setText(spiel.guestSets, c == 'H' ? "0" : c == 'G' ? "2" : c == 'u' ? "1" : "");
        // Edit56Exit is run with the game's guest sets field once both set counts of that game are
        // written.
        Edit56Exit(h.c, spiel.guestSets);
    }
}

}  // namespace

// Drives bt_druckClick and printQuestion on a sheet with fake dialogs, with no real windows. The
// preview is replaced by the onPreview hook, and the save dialog is answered with
// dialogs.saveFile.
class DruckTest : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    // Made new in init before each test function, so queued answers, recorded boxes and focus
    // moves never carry over from one function to the next.
    std::unique_ptr<test::Harness> h;
    QStringList done;  // "preview TQRKLW <title>" for each preview shown
    // When set, the preview hook throws after recording the preview, so the error path can be
    // tested.
    bool failPreview = false;

    // The PDF button proposes its file name in this folder under the redirected HOME.
    QString pdfOrdner() const { return home.filePath("PDF"); }

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        qputenv("HOME", QFile::encodeName(home.path()));
    }

    void init()
    {
        // The PDF folder is removed before each test, so jobTitle can show that the PDF button
        // creates it again.
        QDir(pdfOrdner()).removeRecursively();
        h = std::make_unique<test::Harness>();
        done.clear();
        failPreview = false;
        // The form is TQRKLW2 when the report has doubles and TQRKLW otherwise, followed by the
        // report's title. Each preview shown adds one such entry to done.
        h->dialogs.onPreview = [this](reportengine::Report& report) {
            auto& form = dynamic_cast<ReportForm&>(report);
            done << QStringLiteral("preview %1 %2").arg(form.withDoubles() ? "TQRKLW2" : "TQRKLW", report.title);
            if (failPreview)
                throw std::runtime_error("Vorschau fehlgeschlagen");
        };
        test::fillMatch(h->c, false);  // every game decided, 11 : 5, "2 : 0" chosen
    }

    void questionsAndWhatFollows_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<int>("sum");
        QTest::addColumn<int>("ergebnis");  // the chosen result
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("done");
        QTest::addColumn<QStringList>("focus");

        const QString falsch =
            QStringLiteral("Das gewählte Ergebnis passt nicht zum Endstand 11 : 5. Trotzdem drucken?");
        // With 48 points the points question is skipped.
        QTest::newRow("preview, 48 points: only the remark question")
            << "bt_druck" << 48 << 0 << QList<bool>{true} << QStringList{kBemerkung}
            << QStringList{"preview TQRKLW " + kTitel} << QStringList{};
        QTest::newRow("preview, 0 points: both questions")
            << "bt_druck" << 0 << 0 << QList<bool>{true, true} << QStringList{kNicht48, kBemerkung}
            << QStringList{"preview TQRKLW " + kTitel} << QStringList{};
        // Declining the points question ends the print at once: no further question, no preview
        // and no focus move.
        QTest::newRow("preview, 47 points declined")
            << "bt_druck" << 47 << 0 << QList<bool>{false} << QStringList{kNicht48} << QStringList{} << QStringList{};
        // Declining the remark question moves the cursor to the remark field.
        QTest::newRow("preview, 49 points, remark declined")
            << "bt_druck" << 49 << 0 << QList<bool>{true, false} << QStringList{kNicht48, kBemerkung} << QStringList{}
            << QStringList{"m_bemerkung"};
        // Index 2 of rg_ergebnis is "0 : 2", which the score 11 : 5 does not give. The result
        // question comes after the points question and before the remark question.
        QTest::newRow("preview, result against the score, printed all the same")
            << "bt_druck" << 48 << 2 << QList<bool>{true, true} << QStringList{falsch, kBemerkung}
            << QStringList{"preview TQRKLW " + kTitel} << QStringList{};
        // Index 1 is "1 : 1". Declining the result question moves the cursor to the result choice,
        // and no save dialog follows.
        QTest::newRow("PDF, 0 points, result against the score declined")
            << "bt_pdf" << 0 << 1 << QList<bool>{true, false} << QStringList{kNicht48, falsch} << QStringList{}
            << QStringList{"rg_ergebnis"};
        QTest::newRow("PDF, 48 points") << "bt_pdf" << 48 << 0 << QList<bool>{true} << QStringList{kBemerkung}
                                        << QStringList{} << QStringList{};
        QTest::newRow("PDF, remark declined") << "bt_pdf" << 48 << 0 << QList<bool>{false} << QStringList{kBemerkung}
                                              << QStringList{} << QStringList{"m_bemerkung"};
        // bt_ende is not a print button, so nothing is asked and nothing is done, even with
        // answers queued.
        QTest::newRow("unknown sender") << "bt_ende" << 0 << 0 << QList<bool>{true, true} << QStringList{}
                                        << QStringList{} << QStringList{};
    }
    void questionsAndWhatFollows()
    {
        QFETCH(QString, sender);
        QFETCH(int, sum);
        QFETCH(int, ergebnis);
        QFETCH(QList<bool>, answers);
        QFETCH(QStringList, messages);
        punkte(h->sheet, sum);
        h->sheet.setItemIndex("rg_ergebnis", ergebnis);
        for (bool a : answers)
            h->dialogs.answers.enqueue(a);
        h->dialogs.saveFile = home.filePath("bericht.pdf");

        // The control named by sender is passed as the button that was clicked.
        bt_druckClick(h->c, klw::test::controlNamed(sender));

        QTEST(h->dialogs.texts(), "messages");
        // Only the remark question has Ja as its default; those that warn of a fault have Nein.
        for (const klw::test::Shown& box : h->dialogs.shown)
            QCOMPARE(box.preset == klw::DefaultAnswer::Yes, box.text == kBemerkung);
        QTEST(done, "done");
        QTEST(h->focus.moves, "focus");
        // The PDF button goes on to the save dialog only after every question was answered Ja.
        const bool gespeichert = sender == "bt_pdf" && !answers.contains(false);
        // The proposed name is the job title with .pdf in the PDF folder. It is proposed only when
        // every question was answered Ja.
        QCOMPARE(h->dialogs.proposedSaveFiles,
                 gespeichert ? QStringList{pdfOrdner() + "/" + kTitel + ".pdf"} : QStringList{});
        // Only then is the PDF written to the file chosen in saveFile.
        QCOMPARE(QFile::exists(home.filePath("bericht.pdf")), gespeichert);
        // The file is removed so that the next row starts without it.
        QFile::remove(home.filePath("bericht.pdf"));
    }

    // Games that have no result yet, and a chosen result that the final score does not give.
    void resultQuestion_data()
    {
        QTest::addColumn<QString>("spiele");
        QTest::addColumn<int>("ergebnis");  // the result chosen before printing; -2 leaves the preselection
        QTest::addColumn<QString>("frage");
        QTest::addColumn<QString>("fokus");

        const QString falsch = QStringLiteral("Das gewählte Ergebnis passt nicht zum Endstand %1. Trotzdem drucken?");
        const QString keins = QStringLiteral("Es ist kein Ergebnis gewählt. Trotzdem drucken?");
        // In the patterns, 11 Hs and 5 Gs give 11 : 5. Leaving the preselection in place means the
        // result chosen while the games were entered stands, which for 11 : 5 is 2 : 0 and raises
        // no question.
        QTest::newRow("11 : 5, 2 : 0 preselected") << "HHHHHHHHHHHGGGGG" << -2 << ""
                                                   << "";
        QTest::newRow("8 : 8, 1 : 1 preselected") << "HHHHHHHHGGGGGGGG" << -2 << ""
                                                  << "";
        QTest::newRow("7 : 9, 0 : 2 preselected") << "HHHHHHHGGGGGGGGG" << -2 << ""
                                                  << "";
        QTest::newRow("9 : 7 with 1 : 1 chosen") << "HHHHHHHHHGGGGGGG" << 1 << falsch.arg("9 : 7") << "rg_ergebnis";
        QTest::newRow("7 : 9 with 2 : 0 chosen") << "HHHHHHHGGGGGGGGG" << 0 << falsch.arg("7 : 9") << "rg_ergebnis";
        QTest::newRow("8 : 8 with none chosen") << "HHHHHHHHGGGGGGGG" << -1 << keins << "rg_ergebnis";
        // After nine home wins the score is 9 : 0 and 2 : 0 is preselected. Nine guest wins later
        // this choice still stands, and 9 : 9 does not give it. The next row shows that 1 : 1 fits
        // 9 : 9.
        QTest::newRow("doubles, 9 : 9 keeps the 2 : 0 of 9 : 0")
            << "HHHHHHHHHGGGGGGGGG" << -2 << falsch.arg("9 : 9") << "rg_ergebnis";
        QTest::newRow("doubles, 9 : 9 with 1 : 1 chosen") << "HHHHHHHHHGGGGGGGGG" << 1 << ""
                                                          << "";
        // With doubles, 10 : 8 still gives 2 : 0 and 8 : 10 gives 0 : 2, so neither row asks
        // anything.
        QTest::newRow("doubles, 10 : 8 keeps the 2 : 0 of 9 : 0") << "HHHHHHHHHHGGGGGGGG" << -2 << ""
                                                                  << "";
        QTest::newRow("doubles, 10 : 8 with none chosen") << "HHHHHHHHHHGGGGGGGG" << -1 << keins << "rg_ergebnis";
        QTest::newRow("doubles, 8 : 10 with 0 : 2 chosen") << "HHHHHHHHGGGGGGGGGG" << 2 << ""
                                                           << "";
        // One open game uses the singular wording. The cursor goes to the home sets field of the
        // first game without a result.
        QTest::newRow("one game open") << "HHHHHHHHGGGGGGG." << -2
                                       << "1 Spiel hat noch kein Ergebnis. Trotzdem drucken?"
                                       << "Edit47";
        // The 'u' in the seventh game and the '.' in the thirteenth make two open games, and the
        // cursor goes to the first of them.
        QTest::newRow("sets without a winner and an empty game")
            << "HHHHHHuHGGGG.GGG" << 0 << "2 Spiele haben noch kein Ergebnis. Trotzdem drucken?"
            << "Edit17";
        // When both doubles are open, the cursor goes to the first doubles' sets.
        QTest::newRow("doubles not played yet")
            << "HHHHHHHHHHHGGGGG.." << 0 << "2 Spiele haben noch kein Ergebnis. Trotzdem drucken?"
            << "l_hdoppelsaetze1";
        QTest::newRow("nothing entered") << "................" << -2
                                         << "16 Spiele haben noch kein Ergebnis. Trotzdem drucken?"
                                         << "Edit9";
    }
    void resultQuestion()
    {
        QFETCH(QString, spiele);
        QFETCH(int, ergebnis);
        // A fresh harness is used, so the games come only from the pattern and not from the match
        // that init filled in.
        test::Harness sheet;
        spielen(sheet, spiele);
        if (ergebnis != -2)
            sheet.sheet.setItemIndex("rg_ergebnis", ergebnis);
        // Without a question, printQuestion returns no value, and text and focus are then compared
        // as empty strings.
        const std::optional<PrintQuestion> frage = printQuestion(sheet.sheet);
        QTEST(frage ? frage->text : QString(), "frage");
        QTEST(frage ? frage->focus.name() : QString(), "fokus");
    }

    void remarkThatDoesNotFitAsksFirst_data()
    {
        QTest::addColumn<int>("zeilen");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("previews");
        QTest::addColumn<QStringList>("focus");
        // Six remark lines still fit in smaller print, but twelve do not. The fit question is
        // asked after the remark question and before the preview.
        QTest::newRow("six lines fit smaller")
            << 6 << QList<bool>{true} << QStringList{kBemerkung} << 1 << QStringList{};
        QTest::newRow("twelve lines, printed all the same")
            << 12 << QList<bool>{true, true} << QStringList{kBemerkung, kPasstNicht} << 1 << QStringList{};
        QTest::newRow("twelve lines, not printed")
            << 12 << QList<bool>{true, false} << QStringList{kBemerkung, kPasstNicht} << 0
            << QStringList{"m_bemerkung"};
    }
    void remarkThatDoesNotFitAsksFirst()
    {
        QFETCH(int, zeilen);
        QFETCH(QList<bool>, answers);
        QStringList bemerkung;
        for (int i = 1; i <= zeilen; ++i)
            bemerkung << QStringLiteral("Zeile %1 der Bemerkung").arg(i);
        // The lines are joined with CR LF, as in a multi-line remark field.
        h->sheet.setText("m_bemerkung", bemerkung.join("\r\n"));
        for (bool a : answers)
            h->dialogs.answers.enqueue(a);
        bt_druckClick(h->c, "bt_druck");
        QTEST(h->dialogs.texts(), "messages");
        QTEST(int(done.size()), "previews");
        QTEST(h->focus.moves, "focus");
    }

    // A text of the sheet that fits its box on the paper neither smaller nor on two lines is
    // asked about before the preview, as the remark is; one that fits on two lines is not.
    void textThatDoesNotFitAsksFirst_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("previews");
        QTest::addColumn<QStringList>("focus");
        // This place wraps onto two lines and fits. zuLang adds to it until neither smaller print
        // nor two lines are enough.
        const QString ort = QStringLiteral("Gelsenkirchen-Buer, Vereinsheim Zur Alten Zeche, 07.12.2026");
        const QString zuLang = ort + QStringLiteral(", Saal 2 im Obergeschoss, Eingang über den Hof");
        const QString frage =
            QStringLiteral("Der Text „%1“ passt nicht ganz auf den Spielberichtsbogen. Trotzdem drucken?");
        QTest::newRow("place on two lines")
            << "f_ort" << ort << QList<bool>{true} << QStringList{kBemerkung} << 1 << QStringList{};
        QTest::newRow("place too long, printed all the same")
            << "f_ort" << zuLang << QList<bool>{true, true} << QStringList{kBemerkung, frage.arg(zuLang)} << 1
            << QStringList{};
        QTest::newRow("place too long, not printed")
            << "f_ort" << zuLang << QList<bool>{true, false} << QStringList{kBemerkung, frage.arg(zuLang)} << 0
            << QStringList{"f_ort"};
        const QString name = QStringLiteral("Maximilian-Charlotte von Hohenzollern-Sigmaringen");
        // A name of 49 characters fits. The next row writes it twice with no blank between and
        // adds " und andere", which no longer fits.
        QTest::newRow("name of 49 characters")
            << "f_h4name" << name << QList<bool>{true} << QStringList{kBemerkung} << 1 << QStringList{};
        QTest::newRow("name of 120 characters, not printed")
            << "f_h4name" << name.repeated(2) + QStringLiteral(" und andere") << QList<bool>{true, false}
            << QStringList{kBemerkung, frage.arg(name.repeated(2) + " und andere")} << 0 << QStringList{"f_h4name"};
    }
    void textThatDoesNotFitAsksFirst()
    {
        QFETCH(QString, feld);
        QFETCH(QString, text);
        QFETCH(QList<bool>, answers);
        // The text goes into the field named in the row, and a fit question or focus move names
        // that field too.
        h->sheet.setText(test::fieldNamed(feld), text);
        for (bool a : answers)
            h->dialogs.answers.enqueue(a);
        bt_druckClick(h->c, "bt_druck");
        QTEST(h->dialogs.texts(), "messages");
        QTEST(int(done.size()), "previews");
        QTEST(h->focus.moves, "focus");
    }

    void jobTitle_data()
    {
        QTest::addColumn<QString>("liga");
        QTest::addColumn<QString>("spieltag");
        QTest::addColumn<QString>("heimteam");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("datei");
        QTest::newRow("plain") << "A1-Liga"
                               << "5"
                               << "Dart Club"
                               << "A1-Liga_5_Dart Club"
                               << "A1-Liga_5_Dart Club.pdf";
        // The home team is trimmed in the title.
        QTest::newRow("home team with blanks") << "A1-Liga"
                                               << "5"
                                               << "  Dart Club  "
                                               << "A1-Liga_5_Dart Club"
                                               << "A1-Liga_5_Dart Club.pdf";
        // The leading blank of the league is dropped, but the trailing blank of the match day is
        // kept, in both the title and the file name.
        QTest::newRow("league with blanks") << " A1-Liga"
                                            << "5 "
                                            << "Dart Club"
                                            << "A1-Liga_5 _Dart Club"
                                            << "A1-Liga_5 _Dart Club.pdf";
        // The title keeps the slash, but the file name turns it into '-' so that the name stays in
        // one folder. Umlauts stay in both.
        QTest::newRow("umlauts kept, slash replaced") << "1./2. Kreisliga"
                                                      << "7"
                                                      << "DC Adler Bottrop-Süd"
                                                      << "1./2. Kreisliga_7_DC Adler Bottrop-Süd"
                                                      << "1.-2. Kreisliga_7_DC Adler Bottrop-Süd.pdf";
    }
    void jobTitle()
    {
        QFETCH(QString, liga);
        QFETCH(QString, spieltag);
        QFETCH(QString, heimteam);
        QFETCH(QString, title);
        QFETCH(QString, datei);
        h->sheet.setText("f_liga", liga);
        h->sheet.setText("f_spieltag", spieltag);
        h->sheet.setText("f_Heimteam", heimteam);
        // Each button gets one Ja, for the remark question. Only the preview adds to done, and
        // only the PDF button proposes a file, so each list ends up with one entry.
        for (klw::ControlId sender : std::array<klw::ControlId, 2>{"bt_druck", "bt_pdf"}) {
            h->dialogs.answers.enqueue(true);
            bt_druckClick(h->c, sender);
        }
        QCOMPARE(done, QStringList{"preview TQRKLW " + title});
        QCOMPARE(h->dialogs.proposedSaveFiles, QStringList{pdfOrdner() + "/" + datei});
        QVERIFY(QFileInfo(pdfOrdner()).isDir());  // made for the save dialog to open in
    }

    // The file the PDF button writes, read back: one A4 page of the sheet under its title;
    // cancelling the save dialog writes nothing.
    void pdfButtonWritesTheReportWhereChosen()
    {
        // The name holds a blank and an umlaut, to show both survive in the written file.
        const QString file = home.filePath("Spielbericht Müller.pdf");
        // The first pass has an empty saveFile, which stands for a cancelled save dialog: the name
        // is proposed but nothing is written. The second pass saves to file.
        for (const QString& chosen : {QString(), file}) {
            h->dialogs.saveFile = chosen;
            h->dialogs.answers.enqueue(true);
            bt_druckClick(h->c, "bt_pdf");
        }
        QCOMPARE(h->dialogs.proposedSaveFiles.size(), 2);
        QCOMPARE(QDir(home.path()).entryList({"*.pdf"}, QDir::Files), QStringList{"Spielbericht Müller.pdf"});
        const test::PdfInfo info = test::pdfInfo(file);
        QCOMPARE(info.pages, 1);
        // This is an A4 page in points (595.28 × 841.89), checked to within 1 point.
        QVERIFY(qAbs(info.sizePt.width() - 595.28) < 1 && qAbs(info.sizePt.height() - 841.89) < 1);
        // The PDF's Title entry, as pdfinfo reports it, is the job title.
        QVERIFY(test::runTool("pdfinfo", {file}).contains(QRegularExpression("Title: +" + kTitel + "\n")));
        const QString text = test::joined(test::pdfWords(file));
        // These words come from the sheet that fillMatch filled in: both teams, a pass number and
        // the remark.
        for (const char* expected : {"Dart Club", "Bulls Eye", "H3: 4713", "Spiel 7 nach Stromausfall wiederholt."})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(text));
        // The PDF button never opens the preview.
        QCOMPARE(done, QStringList{});
    }

    void formFollowsMitDoppel()
    {
        // With doubles on, off, then on again, the form changes with MitDoppel each time and does
        // not stay on the first one chosen. fillMatch with doubles uses the Oberliga.
        for (bool doppel : {true, false, true}) {
            test::fillMatch(h->c, doppel);
            h->dialogs.answers.enqueue(true);
            bt_druckClick(h->c, "bt_druck");
        }
        QCOMPARE(done, (QStringList{"preview TQRKLW2 Oberliga_5_Dart Club", "preview TQRKLW A1-Liga_5_Dart Club",
                                    "preview TQRKLW2 Oberliga_5_Dart Club"}));
    }

    void failedPreviewReachesTheErrorBox()
    {
        failPreview = true;
        h->dialogs.answers.enqueue(true);
        // The exception from the preview comes out of bt_druckClick and is passed through
        // dispatch. As the next lines check, its text ends up in an error box after the remark
        // question.
        dispatch(h->dialogs, [&] { bt_druckClick(h->c, "bt_druck"); });
        QCOMPARE(h->dialogs.texts(), (QStringList{kBemerkung, "Vorschau fehlgeschlagen"}));
        QCOMPARE(h->dialogs.shown.last().kind, Shown::Error);
    }
};

QTEST_MAIN(DruckTest)
#include "test_druck.moc"
