// Season data exported by KLW Liga and read by KLW in its real window: the preview of what
// changes, the database after "Übernehmen", a damaged file refused and a held lock, both
// leaving the database as it was.
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <sqlite3.h>

#include "data/dm_sys.h"
#include "output/dm_dat.h"
#include "season/season_data_export.h"
#include "season/season_file.h"
#include "seasondata/season_data.h"
#include "seasondata/season_data_fixture.h"
#include "support/modal_answerer.h"
#include "support/testdatabase.h"
#include "window/season_data_dialog.h"
#include "window/tfklw.h"

using namespace klw;
using test::contentOf;

namespace {

QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class SeasonDataInKlwTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<test::TestDatabase> database;
    TDM_SYS dmSys;
    TDM_DAT dmDat;
    std::unique_ptr<TFKLW> window;
    std::unique_ptr<test::ModalAnswerer> user;
    QString seasonDataFile;
    QString chosenFile;  // what the user types into the open dialog
    QStringList preview;  // the preview's lines, as the user reads them
    QString heading;  // the line above them
    bool take = true;  // "Übernehmen", else "Abbrechen"

    QWidget* w(ControlId name) { return window->control(name); }
    void typeInto(ControlId name, const QString& text)
    {
        w(name)->setFocus();
        QTest::keyClicks(w(name), text);
        QTest::keyClick(w(name), Qt::Key_Tab);
    }
    // Strg+Umschalt+D, the file typed into the open dialog, the preview read and answered.
    void readByKeyboard(const QString& file)
    {
        chosenFile = file;
        preview.clear();
        w("m_bemerkung")->setFocus();
        QTest::keyClick(window.get(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    }
    QString klwFile() const { return database->file(); }

private slots:
    void initTestCase()
    {
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        // KLW Liga's season from the shipped data, with a league, a team and a member of
        // its own, exported for the teams.
        test::TestDatabase shipped;
        const QString seasonFile = dir.path() + "/MEKO 26-27.klwliga";
        season::SeasonFile::create(seasonFile, {"MEKO", "26/27", QDate(2026, 8, 1), QDate(2027, 7, 31)});
        season::SeasonFile s;
        s.open(seasonFile);
        s.takeMasterData(shipped.file());
        s.addLeague("D1-Liga", false);
        s.addTeam("D1-Liga", "DC Neuling Hagen");
        s.addMember("77001", "Nora Neu", "D1-Liga", "DC Neuling Hagen");
        seasonDataFile = dir.path() + "/" + season::proposedSeasonDataFileName(s.info());
        season::exportSeasonData(s, seasonDataFile);
    }
    void init()
    {
        database = std::make_unique<test::TestDatabase>();
        window = std::make_unique<TFKLW>(dmSys, dmDat, nullptr, database->programFolder());
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        user = std::make_unique<test::ModalAnswerer>();
        user->otherWindow = [this](QWidget* modal) {
            if (auto* open = qobject_cast<QFileDialog*>(modal)) {
                test::chooseFile(open, chosenFile);
            } else if (auto* dialog = qobject_cast<SeasonDataDialog*>(modal)) {
                heading = dialog->findChild<QLabel*>()->text();
                for (int i = 0; i < dialog->changes()->topLevelItemCount(); ++i)
                    preview << dialog->changes()->topLevelItem(i)->text(0);
                QTest::mouseClick(take ? dialog->takeButton() : dialog->cancelButton(), Qt::LeftButton);
            }
        };
        // A match saved here and a member typed here: neither may change.
        typeInto("f_spieltag", "3");
        typeInto("f_liga", "Oberliga");
        typeInto("f_Heimteam", "DC Adler Bottrop");
        typeInto("f_gastteam", "Highlander Herten");
        typeInto("f_h1pnr", "99123");
        typeInto("f_h1name", "Tina Test");
        QTest::keyClick(w("m_bemerkung"), Qt::Key_S, Qt::ControlModifier);
        take = true;
    }
    void cleanup()
    {
        user.reset();
        window.reset();
        database.reset();
    }

    void takenAfterThePreview()
    {
        const QString snapshots = contentOf(klwFile(), "select * from SICHERUNG");
        QVERIFY(!snapshots.isEmpty());
        readByKeyboard(seasonDataFile);
        QTRY_COMPARE(user->texts(), QStringList{"Die Saisondaten 26/27 sind übernommen."});
        QCOMPARE(heading, QStringLiteral("Saisondaten 26/27 des Verbands MEKO (01.08.2026 bis 31.07.2027) aus der "
                                         "Datei „MEKO Saison 26-27.klwsaison“.\nDas ändert sich in der Datenbank:"));
        QCOMPARE(preview.value(0), QStringLiteral("Ligen neu: 1"));
        QVERIFY(preview.contains(QStringLiteral("Teams neu: 1")));
        QVERIFY(preview.contains(QStringLiteral("Mitglieder neu: 1")));
        QVERIFY(preview.contains(QStringLiteral("Ligen entfernt: 0")));
        QVERIFY(preview.contains(QStringLiteral("Mitglieder nur hier eingegeben (bleiben): 1")));

        // The reference tables are the file's; the snapshots and the member typed here stay.
        const seasondata::SeasonData data = seasondata::readSeasonData(seasonDataFile);
        QCOMPARE(contentOf(klwFile(), "select LIGAX from LIGA order by ID").count('\n'), data.rows.leagues.size());
        QCOMPARE(contentOf(klwFile(), "select count(*) from TEAMS"), QString::number(data.rows.teams.size()) + "|\n");
        QCOMPARE(contentOf(klwFile(), "select NAME, TEAM from Mitglied where PASSNR = '77001'"),
                 QStringLiteral("Nora Neu|DC Neuling Hagen|\n"));
        QCOMPARE(contentOf(klwFile(), "select NAME from Mitglied where PASSNR = '99123'"),
                 QStringLiteral("Tina Test|\n"));
        QCOMPARE(contentOf(klwFile(), "select * from SICHERUNG"), snapshots);

        // The league the file brought is on the sheet's list at once.
        auto* liga = qobject_cast<QComboBox*>(w("f_liga"));
        QCOMPARE(liga->itemText(liga->count() - 1), QStringLiteral("D1-Liga"));
        QCOMPARE(
            qobject_cast<QLabel*>(w("l_version"))->text(),
            JahresVersion(window->sheet(), QDate::currentDate(), SeasonDays{"26/27", {2026, 8, 1}, {2027, 7, 31}}));
    }

    // A damaged file and a file that is no season data are refused before anything is
    // shown; "Abbrechen" in the preview takes nothing either. The database file keeps every
    // byte.
    void refusedOrCancelledChangesNothing_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("said");
        QTest::newRow("bytes overwritten") << "damaged"
                                           << "ist beschädigt";
        QTest::newRow("another database") << "foreign"
                                          << "Saisondaten";
        QTest::newRow("cancelled") << "cancel"
                                   << "";
    }
    void refusedOrCancelledChangesNothing()
    {
        QFETCH(QString, damage);
        QFETCH(QString, said);
        QString file = dir.path() + "/" + damage + ".klwsaison";
        QFile::remove(file);
        if (damage == "damaged") {
            QByteArray bytes = bytesOf(seasonDataFile);
            for (qsizetype i = 100; i < bytes.size(); i += 97)
                bytes[i] = char(bytes[i] ^ 0x5a);
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        } else if (damage == "foreign") {
            file = klwFile() + ".copy.klwsaison";
            QVERIFY(QFile::copy(klwFile(), file));
        } else {
            file = seasonDataFile;
            take = false;
        }
        const QByteArray before = bytesOf(klwFile());
        readByKeyboard(file);
        if (said.isEmpty()) {
            QTRY_VERIFY(!preview.isEmpty());
            QTest::qWait(200);
            QCOMPARE(user->texts(), QStringList());
        } else {
            QTRY_COMPARE(user->texts().size(), 1);
            QVERIFY2(user->texts()[0].contains(said), qPrintable(user->texts()[0]));
            QVERIFY(preview.isEmpty());
        }
        QCOMPARE(bytesOf(klwFile()), before);
    }

    // A file the installation brought is offered at start: asked about first, then shown
    // and taken. The next start asks nothing; a newer file in the program folder's
    // Saisondaten/ (where the Windows installer puts it) is asked about again, and "Nein"
    // reads nothing.
    void offeredAtStartOnceItIsNewer()
    {
        const auto start = [&](const QStringList& offered) {
            window.reset();
            preview.clear();
            user->boxes.clear();
            window = std::make_unique<TFKLW>(dmSys, dmDat, nullptr, database->programFolder(),
                                             StartOptions{.offeredSeasonData = offered});
            window->show();
        };
        const auto placed = [&](const QString& file, const QDateTime& changed) {
            QDir().mkpath(QFileInfo(file).path());
            QFile::remove(file);
            QVERIFY(QFile::copy(seasonDataFile, file));
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(changed, QFileDevice::FileModificationTime));
        };
        const QString installed = dir.path() + "/usr-share-klw/MEKO Saison 26-27.klwsaison";
        placed(installed, QDateTime(QDate(2026, 12, 1), QTime(12, 0)));
        const QString question = QStringLiteral("Neue Saisondaten liegen bereit: „%1“ vom %2.\nJetzt einlesen? Vor dem "
                                                "Übernehmen zeigt KLW, was sich ändert.");

        user->answers << true;
        start({installed});
        QTRY_COMPARE(user->texts().size(), 2);
        QCOMPARE(user->texts()[0], question.arg("MEKO Saison 26-27.klwsaison", "01.12.2026"));
        QCOMPARE(user->texts()[1], QStringLiteral("Die Saisondaten 26/27 sind übernommen."));
        QVERIFY(preview.contains(QStringLiteral("Ligen neu: 1")));
        QCOMPARE(contentOf(klwFile(), "select NAME from Mitglied where PASSNR = '77001'"),
                 QStringLiteral("Nora Neu|\n"));

        start({installed});
        QTest::qWait(500);
        QCOMPARE(user->texts(), QStringList());

        placed(database->programFolder() + "Saisondaten/Nachtrag.klwsaison",
               QDateTime(QDate(2026, 12, 10), QTime(9, 0)));
        const QByteArray before = bytesOf(klwFile());
        user->answers << false;
        start({installed});
        QTRY_COMPARE(user->texts(), QStringList{question.arg("Nachtrag.klwsaison", "10.12.2026")});
        QTest::qWait(200);
        QVERIFY(preview.isEmpty());
        QCOMPARE(bytesOf(klwFile()), before);
    }

    // Another program holds the database's lock while the changes are taken: the box says
    // so and the database is as it was.
    void heldLockChangesNothing()
    {
        const QString before =
            contentOf(klwFile(), "select * from LIGA") + contentOf(klwFile(), "select * from Mitglied");
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(klwFile().toUtf8().constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "begin exclusive", nullptr, nullptr, nullptr), SQLITE_OK);
        readByKeyboard(seasonDataFile);
        QTRY_VERIFY_WITH_TIMEOUT(!user->texts().isEmpty(), 30000);
        sqlite3_exec(other, "rollback", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        QVERIFY2(user->texts()[0].startsWith("Die Saisondaten wurden nicht übernommen; die Datenbank ist unverändert."),
                 qPrintable(user->texts()[0]));
        QCOMPARE(contentOf(klwFile(), "select * from LIGA") + contentOf(klwFile(), "select * from Mitglied"), before);
        QCOMPARE(qobject_cast<QComboBox*>(w("f_liga"))->count(), 21);
    }
};

QTEST_MAIN(SeasonDataInKlwTest)
#include "guitest_season_data_in_klw.moc"
