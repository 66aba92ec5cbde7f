// The start after a run that did not end: a child process runs the real window on a program
// folder, types a match, stores it with Strg+S and reports that; it is then killed with
// SIGKILL, ends itself cleanly, or keeps running. The next start in the real window asks
// about the newest snapshot exactly when the run before was cut off, and Ja brings the sheet
// back as the backup panel does.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QtTest>
#include <unistd.h>

#include "data/dm_sys.h"
#include "lifecycle/crash_recovery.h"
#include "output/dm_dat.h"
#include "support/modal_answerer.h"
#include "support/snapshot_sheet.h"
#include "support/testdatabase.h"
#include "window/tfklw.h"

using namespace klw;

namespace {

const char kKind[] = "--fenster-als-kind";
const QByteArray kGemeldet = "bereit\n";

void keys(QWidget* field, const QString& text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 128)
            QTest::keyClick(field, char(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

void typeInto(TFKLW& window, ControlId name, const QString& text)
{
    QWidget* field = window.control(name);
    field->setFocus();
    keys(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

// The child: the real window on `programmordner`. "speichern" types a match and stores it
// with Strg+S, "leer" stores nothing; both then report and wait to be killed or left
// running. "beenden" stores, reports and ends with Strg+Q (its question answered Ja);
// "schliessen" stores, reports and closes the window.
int fensterAlsKind(const QString& programmordner, const QString& art)
{
    TDM_SYS dmSys;
    TDM_DAT dmDat;
    test::ModalAnswerer user;
    user.answers << true;
    TFKLW window(dmSys, dmDat, nullptr, programmordner);
    window.show();
    if (!QTest::qWaitForWindowActive(&window))
        return 2;
    if (art != QLatin1String("leer")) {
        typeInto(window, "f_spieltag", QStringLiteral("7"));
        typeInto(window, "f_liga", QStringLiteral("Oberliga"));
        typeInto(window, "f_Heimteam", QStringLiteral("DC Adler Bottrop"));
        typeInto(window, "f_gastteam", QStringLiteral("Highlander Hülsmann"));
        typeInto(window, "f_h1pnr", QStringLiteral("10031"));
        typeInto(window, "Edit9", QStringLiteral("2"));
        typeInto(window, "Edit56", QStringLiteral("1"));
        auto* remark = window.control("m_bemerkung");
        remark->setFocus();
        keys(remark, QStringLiteral("vor dem Absturz"));
        QTest::keyClick(remark, Qt::Key_S, Qt::ControlModifier);
        if (!window.sheet().text("l_sicherung").startsWith(QLatin1String("letzte Sicherung: ")))
            return 3;
    }
    if (::write(STDOUT_FILENO, kGemeldet.constData(), size_t(kGemeldet.size())) != kGemeldet.size())
        return 4;
    // Ended from within the event loop, which the closed window then ends.
    if (art == QLatin1String("beenden"))
        QTimer::singleShot(0, &window,
                           [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier); });
    else if (art == QLatin1String("schliessen"))
        QTimer::singleShot(0, &window, &QWidget::close);
    return QApplication::exec();
}

}  // namespace

class CrashRecoveryTest : public QObject {
    Q_OBJECT

    TDM_SYS dmSys;
    TDM_DAT dmDat;
    std::unique_ptr<test::TestDatabase> database;
    std::unique_ptr<test::ModalAnswerer> user;
    std::unique_ptr<TFKLW> window;
    std::unique_ptr<QProcess> kind;

    QString mark() const { return RunMark::fileBeside(database->file()); }

    // Starts the child and waits for its report.
    bool runChild(const QString& art)
    {
        kind = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QGuiApplication::platformName());
        kind->setProcessEnvironment(env);
        kind->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        kind->start(QCoreApplication::applicationFilePath(), {kKind, database->programFolder(), art});
        QByteArray out;
        QDeadlineTimer frist(30000);
        while (!out.contains(kGemeldet) && !frist.hasExpired() && kind->state() != QProcess::NotRunning) {
            kind->waitForReadyRead(100);
            out += kind->readAllStandardOutput();
        }
        return out.contains(kGemeldet);
    }
    void killChild()
    {
        kind->kill();  // SIGKILL
        kind->waitForFinished();
    }

    // The program started again: the real window with its own message boxes, which `user`
    // answers from its queue.
    void start()
    {
        window = std::make_unique<TFKLW>(dmSys, dmDat, nullptr, database->programFolder());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The question comes right after the window is shown; give it the time to come.
        QTest::qWait(300);
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }
    QString text(ControlId name) const
    {
        QWidget* w = window->control(name);
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            return edit->text();
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
            return memo->toPlainText();
        if (auto* label = qobject_cast<QLabel*>(w))
            return label->text();
        if (auto* combo = qobject_cast<QComboBox*>(w))
            return combo->currentText();
        return QStringLiteral("?");
    }
    // The question for the newest stored snapshot, its time read from the file.
    QString question() const
    {
        db::Connection db;
        db.open(database->file());
        db::PreparedStatement st(
            db.handle(), QStringLiteral("select GESPEICHERTD from SICHERUNG order by GESPEICHERTD desc limit 1"));
        if (!st.step())
            return {};
        const QDateTime gespeichert =
            QDateTime::fromString(st.column(0).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        return QStringLiteral("KLW wurde nicht ordnungsgemäß beendet. Die letzte Sicherung vom ") +
               gespeichert.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) +
               QStringLiteral(" (Oberliga, Spieltag 7, DC Adler Bottrop – Highlander Hülsmann) wiederherstellen?");
    }

private slots:
    void init()
    {
        database = std::make_unique<test::TestDatabase>();
        user = std::make_unique<test::ModalAnswerer>();
    }
    void cleanup()
    {
        window.reset();
        if (kind && kind->state() != QProcess::NotRunning)
            killChild();
        kind.reset();
        user.reset();
        database.reset();
    }

    // Only a run that was cut off after it stored something leads to the question. Answered
    // Nein, the sheet stays empty; this run then ends cleanly, and the start after it asks
    // nothing. A program still running on the same database is no crash; when it is killed
    // while this run holds no mark, the start after this run asks.
    void askedOnlyAfterAnUncleanEnd_data()
    {
        QTest::addColumn<bool>("vorher");  // a run before stored a match and ended cleanly
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("ende");
        QTest::addColumn<bool>("gefragt");
        QTest::addColumn<bool>("danachGefragt");
        QTest::newRow("killed after a save") << false << "speichern"
                                             << "kill" << true << false;
        QTest::newRow("killed before any save") << false << "leer"
                                                << "kill" << false << false;
        QTest::newRow("killed before any save, an earlier match stored") << true << "leer"
                                                                         << "kill" << false << false;
        QTest::newRow("ended with Strg+Q") << false << "beenden"
                                           << "selbst" << false << false;
        QTest::newRow("window closed") << false << "schliessen"
                                       << "selbst" << false << false;
        QTest::newRow("still running on the same database") << false << "speichern"
                                                            << "laeuft" << false << true;
    }
    void askedOnlyAfterAnUncleanEnd()
    {
        QFETCH(bool, vorher);
        QFETCH(QString, art);
        QFETCH(QString, ende);
        QFETCH(bool, gefragt);
        QFETCH(bool, danachGefragt);
        if (vorher) {
            QVERIFY(runChild(QStringLiteral("beenden")));
            QVERIFY(kind->waitForFinished(30000));
            QVERIFY(!question().isEmpty());
        }
        QVERIFY(runChild(art));
        // (A child that ends itself may be gone already.)
        QVERIFY(ende == QLatin1String("selbst") || QFile::exists(mark()));
        if (ende == QLatin1String("kill"))
            killChild();
        else if (ende == QLatin1String("selbst")) {
            QVERIFY(kind->waitForFinished(30000));
            QCOMPARE(kind->exitCode(), 0);
        }
        QCOMPARE(QFile::exists(mark()), ende != QLatin1String("selbst"));

        user->answers << false;
        start();
        QCOMPARE(user->boxes.size(), gefragt ? 1 : 0);
        if (gefragt) {
            QCOMPARE(user->boxes[0].title, QStringLiteral("Bestätigung"));
            QCOMPARE(user->boxes[0].text, question());
        }
        QCOMPARE(text("f_liga"), QString());
        QCOMPARE(text("f_Heimteam"), QString());
        QVERIFY(!window->sheet().SicherungGeladen);

        if (ende == QLatin1String("laeuft"))
            killChild();
        window.reset();  // a clean end of this run
        QCOMPARE(QFile::exists(mark()), danachGefragt);
        const QString expected = question();
        start();
        QCOMPARE(user->boxes.size(), (gefragt ? 1 : 0) + (danachGefragt ? 1 : 0));
        if (danachGefragt)
            QCOMPARE(user->boxes.last().text, expected);
    }

    // Ja brings back the stored sheet: header, names looked up again, sets, points, the
    // remark, the league's official and its doubles, as the backup panel's restore does.
    void jaRestoresTheNewestSnapshot()
    {
        QVERIFY(runChild(QStringLiteral("speichern")));
        killChild();
        const QString expected = question();
        QVERIFY(!expected.isEmpty());
        user->answers << true;
        start();
        QCOMPARE(user->texts(), QStringList{expected});
        QCOMPARE(text("f_spieltag"), QStringLiteral("7"));
        QCOMPARE(text("f_liga"), QStringLiteral("Oberliga"));
        QCOMPARE(text("f_Heimteam"), QStringLiteral("DC Adler Bottrop"));
        QCOMPARE(text("f_gastteam"), QStringLiteral("Highlander Hülsmann"));
        QCOMPARE(text("f_h1pnr"), QStringLiteral("10031"));
        QCOMPARE(text("f_h1rname"), QStringLiteral("Rakete"));
        QCOMPARE(text("Edit9"), QStringLiteral("2"));
        QCOMPARE(text("Edit56"), QStringLiteral("1"));
        QCOMPARE(text("m_bemerkung"), QStringLiteral("vor dem Absturz"));
        QCOMPARE(text("Edit49"), QStringLiteral("1"));
        QVERIFY(!text("l_ligabearbeiter").isEmpty());
        QVERIFY(window->control("l_hdoppel1")->isVisible());
        QVERIFY(window->sheet().SicherungGeladen);
        QVERIFY(!window->control("p_admin")->isVisible());
    }

    // A power cut leaves the mark as the system had it on the disk: empty when it was cut off
    // while being written, or naming a process of the boot before, whose number another
    // program may have now (here the first process, which always runs).
    void markLeftByAPowerCut_data()
    {
        const QByteArray name = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
        const QByteArray host = QSysInfo::machineHostName().toUtf8();
        const QByteArray id = QSysInfo::machineUniqueId();
        QTest::addColumn<QByteArray>("inhalt");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("a process of the boot before")
            << "1\n" + name + "\n" + host + "\n" + id + "\nboot-vor-dem-stromausfall\n";
        QTest::newRow("its number now another program's")
            << "1\n" + name + "\n" + host + "\n" + id + "\n" + QSysInfo::bootUniqueId() + "\n";
    }
    void markLeftByAPowerCut()
    {
        QFETCH(QByteArray, inhalt);
        QVERIFY(runChild(QStringLiteral("speichern")));
        killChild();
        QFile datei(mark());
        const QDateTime gemacht = QFileInfo(datei).lastModified();  // at the start of the run
        QVERIFY(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        datei.write(inhalt);
        datei.close();
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QVERIFY(datei.setFileTime(gemacht, QFileDevice::FileModificationTime));
        datei.close();
        const QString expected = question();
        start();
        QCOMPARE(user->texts(), QStringList{expected});
        window.reset();
        QVERIFY(!QFile::exists(mark()));
    }

    // A database that cannot be opened gets its own box and no question; the mark stays,
    // so that the start with the file back asks.
    void noQuestionWithoutTheDatabase()
    {
        QVERIFY(runChild(QStringLiteral("speichern")));
        killChild();
        const QString expected = question();
        const QString aside = database->file() + QStringLiteral(".beiseite");
        QVERIFY(QFile::rename(database->file(), aside));
        start();
        QCOMPARE(user->boxes.size(), 1);
        QVERIFY2(!user->boxes[0].text.contains(QStringLiteral("nicht ordnungsgemäß")), qPrintable(user->boxes[0].text));
        window.reset();
        QVERIFY(QFile::exists(mark()));

        QVERIFY(QFile::rename(aside, database->file()));
        start();
        QCOMPARE(user->boxes.size(), 2);
        QCOMPARE(user->boxes[1].text, expected);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], kKind) == 0)
        return fensterAlsKind(QString::fromLocal8Bit(argv[2]), QString::fromLatin1(argv[3]));
    CrashRecoveryTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "guitest_crash_recovery.moc"
