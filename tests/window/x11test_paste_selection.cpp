// The middle mouse button pastes the X selection into a one-line field of the real window, a
// drop-down's and the date's too (only X has the selection): a line break becomes a blank, a
// text too long is refused.

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include "data/dm_sys.h"
#include "output/dm_dat.h"
#include "support/checked_names.h"
#include "support/database_window.h"
#include "support/fakes.h"
#include "window/tfklw.h"

using namespace klw;

// Checks that a middle click pastes the X selection into a one-line field, with one data row per
// field. Each row sets the selection, waits until the clipboard reads it back, clicks, then checks
// the sheet's text and the dialogs. A second, overlong selection must leave the first result in
// place and bring up exactly one dialog.
class PasteSelectionTest : public QObject {
    Q_OBJECT

private slots:
    void middleButtonPastesTheSelection_data()
    {
        QTest::addColumn<FieldId>("field");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("tooLong");  // refused: the field keeps `after`
        QTest::newRow("team") << FieldId("f_gastteam") << "Bulls\nEye"
                              << "Bulls Eye" << QString(40000, QLatin1Char('x'));
        QTest::newRow("league") << FieldId("f_liga") << "B3-Liga\r\n"
                                << "B3-Liga" << QString(40000, QLatin1Char('x'));
        // For the date, one character past the full date is already too long, where the other
        // fields need 40000 characters.
        QTest::newRow("date") << FieldId("f_datum") << "24.12.2026\n"
                              << "24.12.2026"
                              << "24.12.20261";
    }
    void middleButtonPastesTheSelection()
    {
        QFETCH(FieldId, field);
        QFETCH(QString, selection);
        QFETCH(QString, after);
        QFETCH(QString, tooLong);
        // Where the clipboard has no selection, the test fails here with this message.
        QVERIFY2(QGuiApplication::clipboard()->supportsSelection(), "runs on X only");
        test::DatabaseWindow shown;
        TFKLW& window = *shown.window;
        QVERIFY(shown.show());
        test::ScriptedScreen& dialogs = shown.dialogs;
        QWidget* target = window.control(field);
        // In a drop-down the click goes to its line edit, which takes the paste.
        if (auto* choice = qobject_cast<QComboBox*>(target))
            target = choice->lineEdit();

        QGuiApplication::clipboard()->setText(selection, QClipboard::Selection);
        // The selection set here may reach the X server later, so this waits until it reads back
        // before clicking.
        QTRY_COMPARE(QGuiApplication::clipboard()->text(QClipboard::Selection), selection);
        QTest::mouseClick(target, Qt::MiddleButton, {}, QPoint(5, 5));
        QCOMPARE(window.sheet().text(field), after);
        // An accepted paste shows no dialog at all.
        QCOMPARE(dialogs.texts(), QStringList{});

        QGuiApplication::clipboard()->setText(tooLong, QClipboard::Selection);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(QClipboard::Selection), tooLong);
        QTest::mouseClick(target, Qt::MiddleButton, {}, QPoint(5, 5));
        QCOMPARE(window.sheet().text(field), after);
        // The refused paste shows exactly one dialog, and the field still holds the first paste's
        // text.
        QCOMPARE(dialogs.shown.size(), 1);
    }
};

QTEST_MAIN(PasteSelectionTest)
#include "x11test_paste_selection.moc"
