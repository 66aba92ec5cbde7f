// Pasting into the one-line fields of the main window and of the mail window, with the
// text on the clipboard and Ctrl+V (or the context menu) in the real window: a line break
// becomes a blank, and a text longer than the field takes is refused with a box while
// the field and the sheet keep their text.

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QtTest>

#include "data/dm_sys.h"
#include "output/dm_dat.h"
#include "output/dm_dat_mail.h"
#include "support/checked_names.h"
#include "support/fakes.h"
#include "support/testdatabase.h"
#include "window/mail/fo_mail.h"
#include "window/qt_german.h"
#include "window/tfklw.h"

using namespace klw;

namespace {

QLineEdit* textField(QWidget* control)
{
    if (auto* choice = qobject_cast<QComboBox*>(control))
        return choice->lineEdit();
    return qobject_cast<QLineEdit*>(control);
}

void pasteByKey(QLineEdit* field, const QString& clipboard)
{
    QGuiApplication::clipboard()->setText(clipboard);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

// The entry of a field's context menu that pastes, by its German text.
QAction* pasteEntry(QMenu* menu)
{
    for (QAction* action : menu->actions())
        if (action->text().startsWith(QStringLiteral("Einf&ügen\t")))
            return action;
    return nullptr;
}

const QString kTooLong =
    QStringLiteral("Der eingefügte Text ist zu lang: Das Feld „%1“ nimmt höchstens %2 Zeichen auf, "
                   "mit dem eingefügten Text wären es %3.\n\rEs wurde nichts eingefügt.");

}  // namespace

class PasteTest : public QObject {
    Q_OBJECT

    test::TestDatabase database;
    test::ScriptedScreen dialogs;
    TDM_SYS dmSys;
    TDM_DAT dmDat;
    std::unique_ptr<TFKLW> window;

private slots:
    void initTestCase()
    {
        QVERIFY(installQtGerman());
        window = std::make_unique<TFKLW>(dmSys, dmDat, &dialogs, database.programFolder());
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // Leaving the match day goes to the league: the tests start there.
        window->control("f_liga")->setFocus();
        QTRY_VERIFY(window->control("f_liga")->hasFocus());
    }
    void init() { dialogs.shown.clear(); }
    void cleanupTestCase() { window.reset(); }

    void pasteIntoTheSheet_data()
    {
        QTest::addColumn<FieldId>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("marked");  // the field's text is marked, and the paste replaces it
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");  // the old text when the paste is refused
        const QString xs = QString(100000, QLatin1Char('x'));
        QTest::newRow("team, a line break") << FieldId("f_Heimteam") << "" << false << "DC Adler\r\nBottrop"
                                            << "DC Adler Bottrop";
        QTest::newRow("team, every kind of break")
            << FieldId("f_gastteam") << "" << false << QStringLiteral("Bulls\nEye\rClub\tNord\u2028Ost\u2029West\vSüd")
            << "Bulls Eye Club Nord Ost West Süd";
        QTest::newRow("a copied line's end goes") << FieldId("f_gastteam") << "" << false << "Bulls Eye\r\n"
                                                  << "Bulls Eye";
        QTest::newRow("league choice") << FieldId("f_liga") << "" << false << "A1-\nLiga"
                                       << "A1- Liga";
        QTest::newRow("over the marked name") << FieldId("f_h1name") << "Alt" << true << "Erika\nMuster"
                                              << "Erika Muster";
        QTest::newRow("at the cursor") << FieldId("f_h1rname") << "Hammer" << false << " der\nGroße"
                                       << "Hammer der Große";
        QTest::newRow("game line") << FieldId("Edit1") << "" << false << "Kralle -\nHenne"
                                   << "Kralle - Henne";
        QTest::newRow("a team of 100,000 characters") << FieldId("f_Heimteam") << "DC Alt" << false << xs << "DC Alt";
        QTest::newRow("a team of 100,000 over the marked team")
            << FieldId("f_Heimteam") << "DC Alt" << true << xs << "DC Alt";
        QTest::newRow("a team of 32,767 characters")
            << FieldId("f_Heimteam") << "" << false << xs.left(32767) << xs.left(32767);
        QTest::newRow("one past the limit") << FieldId("f_Heimteam") << "DC" << false << xs.left(32766) << "DC";
        QTest::newRow("sets, one digit") << FieldId("Edit9") << "" << false << "2"
                                         << "2";
        QTest::newRow("sets, a copied cell") << FieldId("Edit9") << "" << false << "2\r\n"
                                             << "2";
        QTest::newRow("sets, two digits") << FieldId("Edit9") << "" << false << "12"
                                          << "";
        QTest::newRow("sets, over the marked digit") << FieldId("Edit56") << "1" << true << "0"
                                                     << "0";
        QTest::newRow("sets, behind a digit") << FieldId("Edit56") << "1" << false << "0"
                                              << "1";
    }
    void pasteIntoTheSheet()
    {
        QFETCH(FieldId, field);
        QFETCH(QString, before);
        QFETCH(bool, marked);
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        window->sheet().setText(field, before);
        QLineEdit* edit = textField(window->control(field));
        QVERIFY(edit);
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        edit->end(false);
        if (marked)
            edit->selectAll();
        dialogs.shown.clear();  // what leaving the field before may have said

        pasteByKey(edit, clipboard);

        QCOMPARE(edit->text(), after);
        QCOMPARE(window->sheet().text(field), after);
        const bool refused = after == before && clipboard != QLatin1String("");
        QCOMPARE(dialogs.shown.size(), refused ? 1 : 0);
        if (refused) {
            QCOMPARE(dialogs.shown[0].kind, test::Shown::Information);
            const qsizetype length = before.size() - (marked ? before.size() : 0) + clipboard.size();
            QCOMPARE(dialogs.shown[0].text, kTooLong.arg(edit->accessibleName()).arg(edit->maxLength()).arg(length));
        }
        window->sheet().setText(field, QString());
    }

    void theRefusalNamesTheField()
    {
        window->sheet().setText("f_Heimteam", QStringLiteral("DC Alt"));
        QLineEdit* edit = textField(window->control("f_Heimteam"));
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        dialogs.shown.clear();
        pasteByKey(edit, QString(100000, QLatin1Char('x')));
        QCOMPARE(dialogs.texts(), QStringList{"Der eingefügte Text ist zu lang: Das Feld „Heimmannschaft“ nimmt "
                                              "höchstens 32767 Zeichen auf, mit dem eingefügten Text wären es "
                                              "100006.\n\rEs wurde nichts eingefügt."});
        QCOMPARE(window->sheet().text("f_Heimteam"), QStringLiteral("DC Alt"));
        window->sheet().setText("f_Heimteam", QString());
    }

    // The field's own menu (right mouse button) pastes the same way; it speaks German.
    void pasteFromTheContextMenu()
    {
        QLineEdit* edit = textField(window->control("f_gastteam"));
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        dialogs.shown.clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("Bulls\nEye"));
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(edit, &click);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        QAction* paste = pasteEntry(menu);
        QStringList entries;
        for (QAction* a : menu->actions())
            entries << a->text();
        QVERIFY2(paste, qPrintable(entries.join(" | ")));
        menu->close();
        paste->trigger();
        QCOMPARE(edit->text(), QStringLiteral("Bulls Eye"));
        QCOMPARE(window->sheet().text("f_gastteam"), QStringLiteral("Bulls Eye"));

        QGuiApplication::clipboard()->setText(QString(40000, QLatin1Char('y')));
        QApplication::sendEvent(edit, &click);
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        paste = pasteEntry(menu);
        menu->close();
        paste->trigger();
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(window->sheet().text("f_gastteam"), QStringLiteral("Bulls Eye"));
        window->sheet().setText("f_gastteam", QString());
    }

    // A text dragged here from another program and dropped into the field.
    void dropFromElsewhere()
    {
        QLineEdit* edit = textField(window->control("f_Heimteam"));
        const auto drop = [edit](const QString& text) {
            QMimeData data;
            data.setText(text);
            // The drag enters the field first: a drop goes only where the drag was taken.
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(edit, &enter);
            QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(edit, &event);
            return event.isAccepted();
        };
        QVERIFY(drop(QStringLiteral("DC Adler\nBottrop")));
        QCOMPARE(edit->text(), QStringLiteral("DC Adler Bottrop"));
        QCOMPARE(window->sheet().text("f_Heimteam"), QStringLiteral("DC Adler Bottrop"));
        QCOMPARE(dialogs.texts(), QStringList{});

        QVERIFY(!drop(QString(50000, QLatin1Char('x'))));
        QCOMPARE(window->sheet().text("f_Heimteam"), QStringLiteral("DC Adler Bottrop"));
        QCOMPARE(dialogs.shown.size(), 1);
        window->sheet().setText("f_Heimteam", QString());
    }

    void pasteIntoTheMailWindow_data()
    {
        QTest::addColumn<MailControlId>("field");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");  // empty when refused
        QTest::newRow("An:") << MailControlId("f_an") << "An"
                             << "liga@meko.example\r\nBcc: x@y.example"
                             << "liga@meko.example Bcc: x@y.example";
        QTest::newRow("CC:") << MailControlId("f_ancc") << "CC"
                             << "a@b.example\nBcc: x@y.example\n"
                             << "a@b.example Bcc: x@y.example";
        QTest::newRow("Betreff") << MailControlId("f_betreff") << "Betreff"
                                 << "KLW: A1-Liga\nSpieltag: 5"
                                 << "KLW: A1-Liga Spieltag: 5";
        QTest::newRow("Anhang") << MailControlId("f_anhang") << "Anhang"
                                << "/tmp/a.pdf\n/tmp/b.txt"
                                << "/tmp/a.pdf /tmp/b.txt";
        QTest::newRow("Betreff of 100,000 characters")
            << MailControlId("f_betreff") << "Betreff" << QString(100000, QLatin1Char('x')) << "";
    }
    void pasteIntoTheMailWindow()
    {
        QFETCH(MailControlId, field);
        QFETCH(QString, name);
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        TDM_DAT_Mail dm;
        TFO_FMAIL mail(nullptr, dm, &dialogs);
        mail.show();
        QVERIFY(QTest::qWaitForWindowActive(&mail));
        auto* edit = qobject_cast<QLineEdit*>(mail.control(field));
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());

        pasteByKey(edit, clipboard);

        QCOMPARE(edit->text(), after);
        const MailForm& form = mail.form();
        const QHash<QString, QString> model{
            {"f_an", form.f_an}, {"f_ancc", form.f_ancc}, {"f_betreff", form.f_betreff}, {"f_anhang", form.f_anhang}};
        QCOMPARE(model.value(field.name()), after);
        if (after.isEmpty())
            QCOMPARE(dialogs.texts(), QStringList{kTooLong.arg(name).arg(32767).arg(clipboard.size())});
        else
            QCOMPARE(dialogs.texts(), QStringList{});
    }
};

QTEST_MAIN(PasteTest)
#include "guitest_paste.moc"
