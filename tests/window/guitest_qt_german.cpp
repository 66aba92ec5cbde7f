// Qt's own dialogs speak German, as the program opens them from the real window: the
// colour dialog of the colour button, the save dialog and its question before a file is
// overwritten, the print preview's tool bar and the print dialog.

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QToolBar>
#include <QtTest>

#include "data/dm_sys.h"
#include "lifecycle/qt_german.h"
#include "output/dm_dat.h"
#include "support/filled_sheet.h"
#include "support/modal_answerer.h"
#include "support/testdatabase.h"
#include "window/qt_services.h"
#include "window/tfklw.h"

using namespace klw;

namespace {

// The texts a user reads in a dialog: buttons, labels, tool tips of the tool bars.
QStringList shownTexts(QWidget* dialog)
{
    // The texts keep their mnemonic ampersands as set, which is why the expected German strings
    // below contain "&", as in "Grundfar&ben". Button texts come first, then label texts.
    // Duplicates are kept.
    QStringList texts;
    for (auto* button : dialog->findChildren<QAbstractButton*>())
        texts << button->text();
    for (auto* label : dialog->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// Only actions on tool bars count; separators and actions without a tool tip are left out, so the
// list holds just the tool tips a user can hover over.
QStringList toolTips(QWidget* dialog)
{
    QStringList tips;
    for (auto* bar : dialog->findChildren<QToolBar*>())
        for (QAction* action : bar->actions())
            if (!action->isSeparator() && !action->toolTip().isEmpty())
                tips << action->toolTip();
    return tips;
}

}  // namespace

class QtGermanTest : public QObject {
    Q_OBJECT

    test::TestDatabase database;
    QTemporaryDir home;
    // An empty temporary folder whose socket path nothing listens on, so printing finds no
    // scheduler.
    QTemporaryDir noScheduler;
    TDM_SYS dmSys;
    TDM_DAT dmDat;
    // Made anew for each test in init() and destroyed in cleanup(), so a dialog left over from one
    // test cannot reach the next.
    std::unique_ptr<TFKLW> window;
    // Built after the window is active and reset before it, so it only ever sees windows opened
    // while this window exists.
    std::unique_ptr<test::ModalAnswerer> user;

private slots:
    void initTestCase()
    {
        QVERIFY(installQtGerman());
        QVERIFY(installQtGerman());  // a second call changes nothing
        // No print scheduler: the preview shows the page all the same.
        qputenv("CUPS_SERVER", QFile::encodeName(noScheduler.filePath("cups.sock")));
        // The save dialog and anything else that reads the home folder then work inside the
        // temporary folder, where the test places its own file.
        qputenv("HOME", QFile::encodeName(home.path()));
    }
    void init()
    {
        // The window reads its data from the test database's program folder.
        window = std::make_unique<TFKLW>(dmSys, dmDat, nullptr, database.programFolder());
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        user = std::make_unique<test::ModalAnswerer>();
    }
    void cleanup()
    {
        user.reset();
        window.reset();
    }

    void colourDialog()
    {
        QStringList texts;
        // Windows other than the colour dialog are ignored here; rejecting the dialog lets the
        // button's click return.
        user->otherWindow = [&](QWidget* w) {
            if (auto* dialog = qobject_cast<QColorDialog*>(w)) {
                texts = shownTexts(dialog);
                dialog->reject();
            }
        };
        QTest::mouseClick(window->control("bt_farben"), Qt::LeftButton);
        // The callback runs when the dialog opens, so this waits until the texts have been read.
        QTRY_VERIFY(!texts.isEmpty());
        for (const char* german : {"Abbrechen", "OK", "Grundfar&ben", "&Benutzerdefinierte Farben",
                                   "Zu benutzerdefinierten Farben &hinzufügen", "&Rot:", "&Grün:", "Bla&u:"})
            QVERIFY2(texts.contains(QString::fromUtf8(german)), qPrintable(texts.join(" | ")));
        // A few of Qt's English originals are checked too, so a mix of both languages would fail.
        for (const char* english : {"Cancel", "&Basic colors", "&Red:"})
            QVERIFY2(!texts.contains(QLatin1String(english)), qPrintable(texts.join(" | ")));
        QVERIFY(!window->sheet().FarbeGewaehlt);  // cancelled: nothing changes
    }

    // The save dialog of the PDF button, on a file that is there: it asks before it
    // overwrites, and the Nein of that question (found by its German text) keeps the file.
    void saveDialogAndItsOverwriteQuestion()
    {
        // The skip applies only to the Windows platform plugin; other platforms use Qt's own file
        // dialog, whose widgets can be searched.
        if (QGuiApplication::platformName() == QLatin1String("windows"))
            QSKIP("Windows shows its own dialog here, in the language of the system");
        // The program's file name is given as the proposal, and the file already exists with a
        // known content, so accepting it must lead to the overwrite question.
        QFile existing(home.filePath("Oberliga_7_DC Adler.pdf"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("%PDF-1.4 kept\n");
        existing.close();
        QStringList texts;
        int calls = 0;
        user->otherWindow = [&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            if (!dialog)
                return;
            // The first call is the file dialog as opened. The second comes after the overwrite
            // question was answered and the dialog showed again; rejecting it there makes
            // chooseSaveFile return an empty string.
            if (++calls == 1) {
                texts = shownTexts(dialog);
                // Later, so that the question it brings up is answered from here.
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                // The timer's context is the line edit, so the key click is dropped if that edit
                // is destroyed before the event loop runs it.
                QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
            } else {
                dialog->reject();  // back from the question
            }
        };
        QtDialogs dialogs(window.get());
        QCOMPARE(dialogs.chooseSaveFile(existing.fileName()), QString());
        QCOMPARE(calls, 2);
        for (const char* german : {"S&peichern", "Abbrechen", "Datei&name:", "Dateien des Typs:", "Suchen in:"})
            QVERIFY2(texts.contains(QString::fromUtf8(german)), qPrintable(texts.join(" | ")));
        // Exactly one question was shown, and its text names the file without its folder.
        QCOMPARE(user->boxes.size(), 1);
        QCOMPARE(
            user->boxes[0].text,
            QStringLiteral("Die Datei Oberliga_7_DC Adler.pdf existiert bereits.\nSoll sie überschrieben werden?"));
        // The content written above is still there, so the "Nein" answer kept the file.
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), QByteArray("%PDF-1.4 kept\n"));
    }

    void previewToolBar()
    {
        QStringList tips;
        user->otherWindow = [&](QWidget* w) {
            if (auto* preview = qobject_cast<QPrintPreviewDialog*>(w)) {
                // The tool tips are read only after the preview has laid out its single page, so
                // the tool bar is complete.
                QTRY_VERIFY(preview->findChild<QPrintPreviewWidget*>()->pageCount() == 1);
                tips = toolTips(preview);
                preview->reject();
            }
        };
        // The sheet is filled so there is something to print; the three queued yes answers go to
        // the questions the program asks on the way to the preview.
        test::fillMatch(window->context(), false);
        user->answers << true << true << true;
        QTest::mouseClick(window->control("bt_druck"), Qt::LeftButton);
        // This waits until the preview callback has run and rejected the preview.
        QTRY_VERIFY(!tips.isEmpty());
        for (const char* german : {"Drucken", "Seite einrichten", "Hochformat", "Querformat", "Nächste Seite",
                                   "Vorige Seite", "Vergrößern", "Verkleinern"})
            QVERIFY2(tips.contains(QString::fromUtf8(german)), qPrintable(tips.join(" | ")));
        for (const char* english : {"Print", "Page setup", "Portrait", "Landscape", "Next page", "Zoom in"})
            QVERIFY2(!tips.contains(QLatin1String(english)), qPrintable(tips.join(" | ")));
    }

    void printDialog()
    {
        if (QGuiApplication::platformName() == QLatin1String("windows"))
            QSKIP("Windows shows its own dialog here, in the language of the system");
        QPrinter printer;
        QPrintDialog dialog(&printer, window.get());
        // open() does not block, unlike exec(), so the test can read the dialog's texts and reject
        // it itself without a callback.
        dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QStringList texts = shownTexts(&dialog);
        dialog.reject();
        for (const char* german :
             {"&Drucken", "Abbrechen", "&Eigenschaften", "Seiten von", "Anzahl Exemplare:", "Alles drucken"})
            QVERIFY2(texts.contains(QString::fromUtf8(german)), qPrintable(texts.join(" | ")));
        // Only Cancel is checked as an English original here.
        QVERIFY2(!texts.contains(QLatin1String("Cancel")), qPrintable(texts.join(" | ")));
    }
};

QTEST_MAIN(QtGermanTest)
#include "guitest_qt_german.moc"
