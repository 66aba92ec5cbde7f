// What a screen reader hears from the real main window, through the desktop's accessibility
// bus (AT-SPI) on a virtual X server with a private session bus: a listener of our own,
// written with the library screen readers use, records every focus change while the test
// tabs through the window with real keys. Each field announces its caption as its name and
// what it shows as its text; a label the program changes announces its new text.

#include <QAbstractButton>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QtTest>

#include "data/dm_sys.h"
#include "output/dm_dat.h"
#include "support/checked_names.h"
#include "support/fakes.h"
#include "support/testdatabase.h"
#include "window/tfklw.h"

using namespace klw;

namespace {

// What the user sees in a field: the text of a line, a choice or the remark; nothing for a
// button.
std::optional<QString> shownText(QWidget* widget)
{
    if (auto* choice = qobject_cast<QComboBox*>(widget))
        return choice->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
        return memo->toPlainText();
    return std::nullopt;
}

}  // namespace

class ScreenReaderTest : public QObject {
    Q_OBJECT

    QProcess listener;
    QList<QJsonObject> heard;
    test::TestDatabase database;
    test::ScriptedScreen dialogs;
    TDM_SYS dmSys;
    TDM_DAT dmDat;
    std::unique_ptr<TFKLW> window;

    void listen()
    {
        while (listener.canReadLine()) {
            const QByteArray line = listener.readLine().trimmed();
            const QJsonDocument json = QJsonDocument::fromJson(line);
            if (json.isObject())
                heard << json.object();
        }
    }

    // The last focus change the listener has heard, once it names `name` or after a while.
    QJsonObject lastHeard(const QString& name)
    {
        const auto named = [&] {
            listen();
            return !heard.isEmpty() && heard.last().value("name").toString() == name;
        };
        if (!QTest::qWaitFor(named, 3000))
            listen();
        return heard.isEmpty() ? QJsonObject() : heard.last();
    }

private slots:
    void initTestCase()
    {
        listener.setProgram(QStringLiteral("/usr/bin/python3"));
        listener.setArguments({QStringLiteral(KLW_SOURCE_DIR "/tests/window/atspi_focus_listener.py")});
        listener.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        listener.start();
        QVERIFY2(listener.waitForStarted(), "python3 with the AT-SPI bindings");
        QVERIFY(listener.waitForReadyRead(20000));
        QCOMPARE(listener.readLine().trimmed(), QByteArray("ready"));

        window = std::make_unique<TFKLW>(dmSys, dmDat, &dialogs, database.programFolder());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // No window manager on the virtual screen gives it the keyboard.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanupTestCase()
    {
        window.reset();
        listener.closeWriteChannel();
        if (!listener.waitForFinished(5000)) {
            listener.kill();
            listener.waitForFinished();
        }
    }

    // Tab from the match day once round the window: every stop says its caption and what
    // the field shows.
    void tabbingAnnouncesCaptionAndValue()
    {
        Spielbogen& sheet = window->sheet();
        sheet.setText("f_spieltag", QStringLiteral("4"));
        sheet.setText("f_datum", QStringLiteral("24.12.2026"));
        sheet.setText("f_liga", QStringLiteral("B3-Liga"));
        sheet.setText("f_Heimteam", QStringLiteral("DC Adler"));
        sheet.setText("f_gastteam", QStringLiteral("Bulls Eye"));
        sheet.setText("f_h1rname", QStringLiteral("Kralle"));
        sheet.setText("Edit9", QStringLiteral("2"));
        sheet.setText("m_bemerkung", QStringLiteral("Protest"));
        sheet.setText("f_ort", QStringLiteral("Bottrop"));

        QWidget* first = window->control("f_spieltag");
        first->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(first->hasFocus());
        QStringList faults;
        QWidget* at = first;
        for (int stop = 0; stop < 200; ++stop) {
            // A radio button is named by its own text ("ja", "2 : 0"); its group by the caption.
            auto* button = qobject_cast<QAbstractButton*>(at);
            const QString name = at->accessibleName().isEmpty() && button ? button->text() : at->accessibleName();
            const QJsonObject said = lastHeard(name);
            const std::optional<QString> value = shownText(at);
            const QString where = at->objectName().isEmpty() ? name : at->objectName();
            if (name.isEmpty())
                faults << QStringLiteral("%1: no name").arg(where);
            else if (said.value("name").toString() != name)
                faults << QStringLiteral("%1: heard name \"%2\" (%3)")
                              .arg(where, said.value("name").toString(), said.value("role").toString());
            else if (value && said.value("text").toString() != *value)
                faults << QStringLiteral("%1: heard text \"%2\", shows \"%3\"")
                              .arg(where, said.value("text").toString(), *value);
            QTest::keyClick(at, Qt::Key_Tab);
            QTRY_VERIFY(QApplication::focusWidget() != at);
            at = QApplication::focusWidget();
            if (at == first)
                break;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QCOMPARE(at, first);
    }

    // The status line and the season change while the window is open: the reader hears the
    // label by its caption and what it shows now.
    void changedLabelsAreHeard_data()
    {
        QTest::addColumn<FieldId>("label");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::newRow("last save") << FieldId("l_sicherung") << "Letzte Sicherung"
                                   << "letzte Sicherung: 13.12.2026 17.40";
        QTest::newRow("season") << FieldId("l_version") << "Saison"
                                << "Saison: 27/28";
    }
    void changedLabelsAreHeard()
    {
        QFETCH(FieldId, label);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        window->sheet().setText(label, text);
        const auto said = [&] {
            listen();
            for (const QJsonObject& event : heard)
                if (event.value("event").toString().contains("accessible-description") &&
                    event.value("name").toString() == caption && event.value("description").toString() == text)
                    return true;
            return false;
        };
        QVERIFY2(QTest::qWaitFor(said, 5000), qPrintable(QJsonDocument(heard.last()).toJson()));
    }
};

int main(int argc, char** argv)
{
    // Qt speaks to the accessibility bus only when a desktop asks for it, or when told so.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QApplication app(argc, argv);
    ScreenReaderTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "x11test_screen_reader.moc"
