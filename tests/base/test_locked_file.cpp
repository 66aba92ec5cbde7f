// A file under the system's lock: while a process holds it, no other open of it gets the
// lock, also in the same process; when the holder is killed the lock is gone and what it
// wrote is there. A child process (this program again) holds a file until it is killed.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "base/locked_file.h"

using klw::fs::LockedFile;

namespace {

const char kHalter[] = "--halten";

// The child: makes the file, writes a line into it and waits to be killed.
int halten(const QString& path)
{
    int error = 0;
    const std::unique_ptr<LockedFile> file = LockedFile::create(path, "Kopf\n", error);
    if (!file || file->append("17\n") != 0)
        return 2;
    return QCoreApplication::exec();
}

}  // namespace

class LockedFileTest : public QObject {
    Q_OBJECT

private slots:
    // Held by this process, the file is not taken by another open of it; the temporary name
    // it was written under is gone, and what was appended follows its content.
    void heldIsNotTaken()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("KLW.a.laeuft"));
        int error = -1;
        std::unique_ptr<LockedFile> held = LockedFile::create(path, "Kopf\n", error);
        QVERIFY(held);
        QCOMPARE(error, 0);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"KLW.a.laeuft"});
        QCOMPARE(held->append("17\n"), 0);
        QVERIFY(!LockedFile::take(path));
        QFile plain(path);
        QVERIFY(plain.open(QIODevice::ReadOnly));
        QCOMPARE(plain.readAll(), QByteArray("Kopf\n17\n"));
        plain.close();

        // Removed while held: gone, and there is nothing to take.
        QCOMPARE(held->remove(), 0);
        held.reset();
        QVERIFY(!QFile::exists(path));
        QVERIFY(!LockedFile::take(path));
    }

    // A file of a killed process is taken, with what that process wrote; made where no file
    // can be, it fails with the system's reason.
    void killedHolderReleasesIt()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("KLW.b.laeuft"));
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {kHalter, path});
        const auto content = [&] {
            QFile plain(path);
            return plain.open(QIODevice::ReadOnly) ? plain.readAll() : QByteArray();
        };
        QTRY_COMPARE_WITH_TIMEOUT(content(), QByteArray("Kopf\n17\n"), 30000);
        QVERIFY(!LockedFile::take(path));
        child.kill();
        QVERIFY(child.waitForFinished(30000));

        const std::unique_ptr<LockedFile> taken = LockedFile::take(path);
        QVERIFY(taken);
        QCOMPARE(taken->readAll(), QByteArray("Kopf\n17\n"));
        QVERIFY(!LockedFile::take(path));

        int error = 0;
        QVERIFY(!LockedFile::create(dir.filePath(QStringLiteral("fehlt/KLW.c.laeuft")), "Kopf\n", error));
        QVERIFY(error != 0);
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], kHalter) == 0)
        return halten(QString::fromLocal8Bit(argv[2]));
    LockedFileTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_locked_file.moc"
