// The start after runs that did not end: child processes run the real window on one program
// folder, type a match and store it with Strg+S, and report that; each is then killed with
// SIGKILL, told to end with Strg+Q or to close its window, or left running. The next start
// in the real window asks about the newest snapshot of a run that was cut off, and Ja
// brings that sheet back as the backup panel does.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSocketNotifier>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <map>
#include <unistd.h>

#include "data/dm_sys.h"
#include "lifecycle/crash_recovery.h"
#include "output/dm_dat.h"
#include "support/modal_answerer.h"
#include "support/testdatabase.h"
#include "window/tfklw.h"

using namespace klw;

namespace {

const char kKind[] = "--fenster-als-kind";
const QByteArray kGemeldet = "bereit\n";
const QByteArray kBox = "box ";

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

bool writeOut(const QByteArray& bytes)
{
    return ::write(STDOUT_FILENO, bytes.constData(), size_t(bytes.size())) == bytes.size();
}

// The child: the real window on `programmordner`. With a match day it types that match and
// stores it with Strg+S; with "leer" it stores nothing. It then reports and waits: killed,
// or told on its input to end with Strg+Q ("beenden", its question answered Ja) or to
// close its window ("schliessen"). When it has ended it writes every box it showed but
// the question of Strg+Q.
int fensterAlsKind(const QString& programmordner, const QString& spieltag)
{
    TDM_SYS dmSys;
    TDM_DAT dmDat;
    test::ModalAnswerer user;
    user.answers << true;
    TFKLW window(dmSys, dmDat, nullptr, programmordner);
    window.show();
    if (!QTest::qWaitForWindowActive(&window))
        return 2;
    if (spieltag != QLatin1String("leer")) {
        typeInto(window, "f_spieltag", spieltag);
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
    if (!writeOut(kGemeldet))
        return 4;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &window, [&] {
        char buffer[64] = {};
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer - 1);
        const QByteArray command = QByteArray(buffer, n > 0 ? int(n) : 0).trimmed();
        if (command == "beenden")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
        else if (command == "schliessen")
            window.close();
        else
            input.setEnabled(false);  // the test is gone
    });
    const int rc = QApplication::exec();
    for (const test::ModalAnswerer::Box& box : user.boxes) {
        if (box.title != QStringLiteral("Bestätigung") && !writeOut(kBox + box.text.toUtf8().toBase64() + '\n'))
            return 5;
    }
    return rc;
}

// Lifts a lock set with chattr when the test is done, also when it fails on the way.
struct Immutable {
    QStringList paths;
    bool set(const QString& path)
    {
        if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) != 0)
            return false;
        paths << path;
        return true;
    }
    void liftAll()
    {
        for (const QString& path : std::as_const(paths))
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
        paths.clear();
    }
    ~Immutable() { liftAll(); }
};

}  // namespace

class CrashRecoveryTest : public QObject {
    Q_OBJECT

    TDM_SYS dmSys;
    TDM_DAT dmDat;
    std::unique_ptr<test::TestDatabase> database;
    std::unique_ptr<test::ModalAnswerer> user;
    std::unique_ptr<TFKLW> window;
    std::map<QString, std::unique_ptr<QProcess>> kinder;

    QStringList marks() const { return RunMark::filesBeside(database->file()); }

    // Starts the child `name` and waits for its report.
    void runChild(const QString& name, const QString& spieltag)
    {
        auto kind = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QGuiApplication::platformName());
        kind->setProcessEnvironment(env);
        kind->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        kind->start(QCoreApplication::applicationFilePath(), {kKind, database->programFolder(), spieltag});
        QByteArray out;
        QDeadlineTimer frist(30000);
        while (!out.contains(kGemeldet) && !frist.hasExpired() && kind->state() != QProcess::NotRunning) {
            kind->waitForReadyRead(100);
            out += kind->readAllStandardOutput();
        }
        QVERIFY2(out.contains(kGemeldet), qPrintable(name));
        kinder[name] = std::move(kind);
    }
    void killChild(const QString& name)
    {
        QProcess& kind = *kinder.at(name);
        kind.kill();  // SIGKILL
        kind.waitForFinished();
    }
    // Tells the child to end ("beenden", "schliessen"); the boxes it showed.
    QStringList endChild(const QString& name, const QByteArray& command)
    {
        QProcess& kind = *kinder.at(name);
        kind.write(command + '\n');
        if (!kind.waitForFinished(30000) || kind.exitCode() != 0)
            return {QStringLiteral("(not ended, exit code %1)").arg(kind.exitCode())};
        QStringList boxes;
        for (const QByteArray& line : kind.readAllStandardOutput().split('\n')) {
            if (line.startsWith(kBox))
                boxes << QString::fromUtf8(QByteArray::fromBase64(line.mid(kBox.size())));
        }
        return boxes;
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
    // The boxes of one start, answered Nein, after which the run ends cleanly.
    QStringList startAndEnd()
    {
        const qsizetype before = user->boxes.size();
        user->answers << false;
        start();
        if (QTest::currentTestFailed())
            return {QStringLiteral("(not started)")};
        window.reset();
        return user->texts().mid(before);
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
    // A column of the newest stored snapshot of the match day, read from the file.
    QVariant newest(int spieltag, const QString& column) const
    {
        db::Connection db;
        db.open(database->file());
        db::PreparedStatement st(db.handle(), QStringLiteral("select %1 from SICHERUNG where SPIELTAGI = %2 "
                                                             "order by GESPEICHERTD desc, LFDNRI desc limit 1")
                                                  .arg(column)
                                                  .arg(spieltag));
        return st.step() ? st.column(0) : QVariant();
    }
    // The question for the newest snapshot of the match day.
    QString question(int spieltag) const
    {
        const QDateTime gespeichert = QDateTime::fromString(newest(spieltag, QStringLiteral("GESPEICHERTD")).toString(),
                                                            QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        if (!gespeichert.isValid())
            return QStringLiteral("(no snapshot of match day %1)").arg(spieltag);
        return QStringLiteral("KLW wurde nicht ordnungsgemäß beendet. Die letzte Sicherung vom ") +
               gespeichert.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) + QStringLiteral(" (Oberliga, Spieltag ") +
               QString::number(spieltag) +
               QStringLiteral(", DC Adler Bottrop – Highlander Hülsmann) wiederherstellen?");
    }

    // Plays the steps, separated by blanks: "A=7" starts the child A on match day 7 ("A=leer"
    // stores nothing), "kill:A" kills it, "ende:A" ends it with Strg+Q, "zu:A" closes its
    // window, "start" starts the program here, answers Nein and ends it cleanly. What each
    // start asked: the match day it named, or "-" for no question.
    QStringList play(const QString& schritte)
    {
        QStringList gefragt;
        for (const QString& schritt : schritte.split(QLatin1Char(' '))) {
            const QString name = schritt.section(QLatin1Char(':'), 1);
            if (schritt.contains(QLatin1Char('='))) {
                runChild(schritt.section(QLatin1Char('='), 0, 0), schritt.section(QLatin1Char('='), 1));
            } else if (schritt.startsWith(QLatin1String("kill:"))) {
                killChild(name);
            } else if (schritt.startsWith(QLatin1String("ende:")) || schritt.startsWith(QLatin1String("zu:"))) {
                const QStringList boxes =
                    endChild(name, schritt.startsWith(QLatin1String("ende:")) ? "beenden" : "schliessen");
                if (!boxes.isEmpty())
                    gefragt << boxes;
            } else if (schritt == QLatin1String("start")) {
                QMap<QString, int> tage;
                for (int tag : {7, 8})
                    tage.insert(question(tag), tag);
                QStringList fragen = startAndEnd();
                for (QString& frage : fragen)
                    frage = tage.contains(frage) ? QString::number(tage.value(frage)) : frage;
                gefragt << (fragen.isEmpty() ? QStringList{QStringLiteral("-")} : fragen);
            } else {
                qFatal("unknown step %s", qPrintable(schritt));
            }
            if (QTest::currentTestFailed())
                break;
        }
        return gefragt;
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
        for (auto& [name, kind] : kinder) {
            if (kind->state() != QProcess::NotRunning) {
                kind->kill();
                kind->waitForFinished();
            }
        }
        kinder.clear();
        user.reset();
        database.reset();
    }

    // Each run keeps its own mark: only a run cut off after it stored something leads to a
    // question, and it names that run's newest snapshot, whatever other programs on the same
    // database stored or how they ended. A program still running is no crash; killed later,
    // its snapshot is offered at the start after that. Several runs cut off get one
    // question, for the newest of their snapshots. Once every program has ended, no mark
    // is left.
    void eachRunItsOwnMark_data()
    {
        QTest::addColumn<QString>("schritte");
        QTest::addColumn<QStringList>("gefragt");
        QTest::newRow("killed after a save") << "A=7 kill:A start start" << QStringList{"7", "-"};
        QTest::newRow("killed before any save") << "A=leer kill:A start" << QStringList{"-"};
        QTest::newRow("killed before any save, an earlier match stored")
            << "A=7 ende:A B=leer kill:B start" << QStringList{"-"};
        QTest::newRow("ended with Strg+Q") << "A=7 ende:A start" << QStringList{"-"};
        QTest::newRow("window closed") << "A=7 zu:A start" << QStringList{"-"};
        QTest::newRow("still running on the same database") << "A=7 start kill:A start" << QStringList{"-", "7"};
        QTest::newRow("A killed, B ended after it: A's snapshot") << "A=7 B=8 kill:A ende:B start" << QStringList{"7"};
        QTest::newRow("A ended, B killed: B's snapshot, not A's last")
            << "A=7 B=8 ende:A kill:B start" << QStringList{"8"};
        QTest::newRow("A and B killed: the newest of both, once")
            << "A=7 B=8 kill:B kill:A start start" << QStringList{"8", "-"};
    }
    void eachRunItsOwnMark()
    {
        QFETCH(QString, schritte);
        QFETCH(QStringList, gefragt);
        QCOMPARE(play(schritte), gefragt);
        QCOMPARE(marks(), QStringList());
        QVERIFY(!QFile::exists(RunMark::oldFileBeside(database->file())));
    }

    // Ja brings back the snapshot named, that of the run cut off, not the newer one that
    // the other program stored as it ended: header, names looked up again, sets, points, the
    // remark, the league's official and its doubles, as the backup panel's restore does.
    void jaRestoresTheSnapshotNamed()
    {
        QCOMPARE(play(QStringLiteral("A=7 B=8 ende:B kill:A")), QStringList());
        const QString expected = question(7);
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
        // Of the marks only this run's own is left.
        QCOMPARE(marks().size(), 1);
    }

    // A mark that cannot be removed as the program ends, by Strg+Q or by closing the window,
    // says so in a box. When the clean end could be recorded in it, the next start asks
    // nothing; when not even that, the box says that the next start will ask, and it does.
    void markThatCannotBeRemoved_data()
    {
        QTest::addColumn<bool>("ordnerGesperrt");
        QTest::addColumn<bool>("markeGesperrt");
        QTest::addColumn<QByteArray>("ende");
        QTest::addColumn<QString>("grund");
        QTest::addColumn<bool>("danachGefragt");
        QTest::newRow("folder locked") << true << false << QByteArray("beenden")
                                       << "der Ordner %1 ist gegen Änderungen gesperrt" << false;
        // (Closed: Strg+Q would store one more snapshot, which the locked mark cannot name.)
        QTest::newRow("mark locked") << false << true << QByteArray("schliessen")
                                     << "die Datei ist gegen Änderungen gesperrt" << true;
    }
    void markThatCannotBeRemoved()
    {
        QFETCH(bool, ordnerGesperrt);
        QFETCH(bool, markeGesperrt);
        QFETCH(QByteArray, ende);
        QFETCH(QString, grund);
        QFETCH(bool, danachGefragt);
        play(QStringLiteral("A=7"));
        QCOMPARE(marks().size(), 1);
        const QString mark = marks().value(0);
        const QString folder = QFileInfo(database->file()).absolutePath();
        Immutable gesperrt;
        if ((ordnerGesperrt && !gesperrt.set(folder)) || (markeGesperrt && !gesperrt.set(mark)))
            QSKIP("chattr +i needs root on a file system that has it");

        const QStringList boxes = endChild(QStringLiteral("A"), ende);
        const QString reason = (grund.contains(QLatin1String("%1")) ? grund.arg(folder) : grund) +
                               QStringLiteral(" (") + QString::fromLocal8Bit(std::strerror(EPERM)) + QLatin1Char(')');
        const QString recorded =
            QStringLiteral("Die Datei %1, an der KLW einen Absturz erkennt, konnte nicht gelöscht werden: %2.\n"
                           "KLW wurde trotzdem ordnungsgemäß beendet und hat das in der Datei vermerkt; der nächste "
                           "Start bietet deshalb keine Sicherung zur Wiederherstellung an. Bitte die Datei löschen, "
                           "sobald der Ordner wieder beschreibbar ist.");
        const QString notRecorded =
            QStringLiteral("Die Datei %1, an der KLW einen Absturz erkennt, konnte weder gelöscht noch als "
                           "ordnungsgemäß beendet gekennzeichnet werden: %2.\n"
                           "Bis sie gelöscht ist, fragt KLW deshalb bei jedem Start, ob die letzte Sicherung "
                           "wiederhergestellt werden soll, obwohl KLW ordnungsgemäß beendet wurde; dann „Nein“ "
                           "wählen. Bitte die Datei löschen, sobald sie wieder beschreibbar ist.");
        QCOMPARE(boxes, QStringList{(danachGefragt ? notRecorded : recorded).arg(mark, reason)});
        QCOMPARE(marks(), QStringList{mark});

        gesperrt.liftAll();
        QCOMPARE(play(QStringLiteral("start start")), (QStringList{danachGefragt ? "7" : "-", "-"}));
        QCOMPARE(marks(), QStringList());
    }

    // A power cut leaves a mark as the disk had it: its last line cut off while it was
    // written, which counts for nothing, or empty. The run is known by the mark's name, and
    // its snapshots by the id they carry, so A's snapshot is offered either way.
    void markCutOffByAPowerCut_data()
    {
        QTest::addColumn<QString>("schaden");
        QTest::addColumn<QStringList>("gefragt");
        QTest::newRow("last line cut off") << "zeile" << QStringList{"7"};
        QTest::newRow("empty") << "leer" << QStringList{"7"};
    }
    void markCutOffByAPowerCut()
    {
        QFETCH(QString, schaden);
        QFETCH(QStringList, gefragt);
        play(QStringLiteral("A=7"));
        const QString mark = marks().value(0);
        play(QStringLiteral("B=8 ende:B kill:A"));
        QFile datei(mark);
        if (schaden == QLatin1String("leer")) {
            QVERIFY(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        } else {
            // The clean end's word, cut off before its line end.
            QVERIFY(datei.open(QIODevice::Append));
            datei.write("beendet");
        }
        datei.close();
        QCOMPARE(play(QStringLiteral("start")), gefragt);
        QCOMPARE(marks(), QStringList());
    }

    // The older version kept one mark, Datenbank/KLW.laeuft, a lock file naming its process
    // and no snapshots. Left behind, its run is taken as cut off, and the newest snapshot
    // stored since the mark was made is offered; a power cut may have left it empty, or
    // naming a process of the boot before, or one whose number another program has now
    // (here the first process, which always runs). A program still holding it is no crash.
    void markOfTheOlderVersion_data()
    {
        const QByteArray name = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
        const QByteArray host = QSysInfo::machineHostName().toUtf8();
        const QByteArray id = QSysInfo::machineUniqueId();
        QTest::addColumn<QByteArray>("inhalt");  // "held": this process holds it
        QTest::addColumn<int>("gemachtVorSekunden");  // before the newest snapshot
        QTest::addColumn<QStringList>("gefragt");
        QTest::newRow("empty") << QByteArray() << 60 << QStringList{"7"};
        QTest::newRow("a process of the boot before")
            << "1\n" + name + "\n" + host + "\n" + id + "\nboot-vor-dem-stromausfall\n"
            << 60 << QStringList{"7"};
        QTest::newRow("its number now another program's")
            << "1\n" + name + "\n" + host + "\n" + id + "\n" + QSysInfo::bootUniqueId() + "\n"
            << 60 << QStringList{"7"};
        QTest::newRow("made after the newest snapshot") << QByteArray() << -60 << QStringList{"-"};
        QTest::newRow("held by a running program") << QByteArray("held") << 60 << QStringList{"-"};
    }
    void markOfTheOlderVersion()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(int, gemachtVorSekunden);
        QFETCH(QStringList, gefragt);
        play(QStringLiteral("A=7 kill:A"));
        // The run as the older version left it: no mark of its own, the old one instead.
        QVERIFY(QFile::remove(marks().value(0)));
        const QString old = RunMark::oldFileBeside(database->file());
        QLockFile running(old);
        QFile datei(old);
        if (inhalt == "held") {
            QVERIFY(running.tryLock(0));
        } else {
            QVERIFY(datei.open(QIODevice::WriteOnly));
            datei.write(inhalt);
            datei.close();
        }
        const QDateTime gespeichert = QDateTime::fromString(newest(7, QStringLiteral("GESPEICHERTD")).toString(),
                                                            QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QVERIFY(datei.setFileTime(gespeichert.addSecs(-gemachtVorSekunden), QFileDevice::FileModificationTime));
        datei.close();

        QCOMPARE(play(QStringLiteral("start")), gefragt);
        QCOMPARE(QFile::exists(old), running.isLocked());
        QCOMPARE(marks(), QStringList());
    }

    // A database that cannot be opened gets its own box and no question; the marks stay,
    // so that the start with the file back asks.
    void noQuestionWithoutTheDatabase()
    {
        play(QStringLiteral("A=7 kill:A"));
        const QString expected = question(7);
        const QString aside = database->file() + QStringLiteral(".beiseite");
        QVERIFY(QFile::rename(database->file(), aside));
        start();
        QCOMPARE(user->boxes.size(), 1);
        QVERIFY2(!user->boxes[0].text.contains(QStringLiteral("nicht ordnungsgemäß")), qPrintable(user->boxes[0].text));
        window.reset();
        QCOMPARE(marks().size(), 1);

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
