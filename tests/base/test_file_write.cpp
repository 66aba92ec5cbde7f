// Writing a file whole, against real faults of the file system: a full and a read-only
// medium (small tmpfs mounts), a locked folder and a locked file (the immutable
// attribute), a folder the writer may not write to, a missing folder, a file where the
// folder should be, and a name longer than the file system takes. Each gives its reason in
// German, with the system's text only as a detail, and leaves nothing behind.

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/fsuid.h>
#include <unistd.h>

#include "base/file_write.h"
#include "support/run_program.h"

using namespace klw;

namespace {

using klw::test::run;

// Every file and folder under `root`, hidden ones too, with its size.
QStringList contents(const QString& root)
{
    QStringList found;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        found << QStringLiteral("%1 %2").arg(f.filePath().mid(root.size())).arg(f.size());
    }
    found.sort();
    return found;
}

const QByteArray kOld = "old record\r\n";

}  // namespace

class FileWriteTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QStringList mounted;
    QStringList immutable;

    QString path(const QString& relative) const { return dir->filePath(relative); }
    void mountTmpfs(const QString& folder, const QString& options)
    {
        if (::geteuid() != 0)
            QSKIP("a small or read-only medium needs a tmpfs mount, which only root can make");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(run("mount", {"-t", "tmpfs", "-o", options, "tmpfs", folder}));
        mounted << folder;
    }
    void makeImmutable(const QString& file)
    {
        if (!run("chattr", {"+i", file}))
            QSKIP("this file system or user cannot set the immutable attribute (chattr +i)");
        immutable << file;
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        // Others may look into it, so that only the folder of the file can refuse them.
        QFile::setPermissions(dir->path(), QFileDevice::Permissions(0x7755));
    }
    void cleanup()
    {
        for (const QString& file : std::as_const(immutable))
            run("chattr", {"-i", file});
        immutable.clear();
        while (!mounted.isEmpty())
            run("umount", {mounted.takeLast()});
        ::setfsuid(::getuid());
        dir.reset();
    }

    void writesTheWholeFile()
    {
        const QString file = path("MEKO/A1-Liga_SPT5_DartClub.txt");
        QVERIFY(QDir().mkpath(path("MEKO")));
        writeWholeFile(file, kOld);
        const QByteArray record(20000, 'x');
        writeWholeFile(file, record);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), record);
        QCOMPARE(contents(path("MEKO")), QStringList{"/A1-Liga_SPT5_DartClub.txt 20000"});
    }

    void failureSaysWhyInGerman_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");  // a regular expression for the German reason
        QTest::addColumn<QString>("detail");  // the system's text after it, in brackets
        QTest::newRow("full medium") << "full"
                                     << "^der Datenträger ist voll"
                                     << "No space left on device";
        // A short record that a buffered write would only hand over on commit.
        QTest::newRow("medium full to the last byte, short record") << "full, short record"
                                                                    << "^der Datenträger ist voll"
                                                                    << "No space left on device";
        QTest::newRow("write-protected medium") << "read-only"
                                                << "^der Datenträger ist schreibgeschützt"
                                                << "";
        QTest::newRow("locked folder") << "locked folder"
                                       << "^der Ordner .*/MEKO ist gegen Änderungen gesperrt"
                                       << "Operation not permitted";
        QTest::newRow("locked file") << "locked file"
                                     << "^die Datei ist gegen Änderungen gesperrt"
                                     << "";
        QTest::newRow("no permission") << "no permission"
                                       << "^keine Berechtigung, in den Ordner .*/MEKO zu schreiben"
                                       << "Permission denied";
        QTest::newRow("missing folder") << "missing folder"
                                        << "^der Ordner .*/MEKO fehlt"
                                        << "No such file or directory";
        QTest::newRow("a file where the folder should be") << "file for folder"
                                                           << "^.*/MEKO ist kein Ordner"
                                                           << "";
        QTest::newRow("name of 300 characters")
            << "long name"
            << "^der Dateiname ist zu lang \\(304 Bytes, das Dateisystem erlaubt 255\\)"
            << "File name too long";
    }
    void failureSaysWhyInGerman()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        QFETCH(QString, detail);
        const QString meko = path("MEKO");
        QString file = meko + "/A1-Liga_SPT5_DartClub.txt";
        QByteArray record = "5\tA1-Liga\tDart Club\r\n";
        if (fault != "missing folder" && fault != "file for folder")
            QVERIFY(QDir().mkpath(meko));

        if (fault == "full") {
            mountTmpfs(meko, "size=16k");
            record = QByteArray(64 * 1024, 'x');
        } else if (fault == "full, short record") {
            mountTmpfs(meko, "size=4k");
            QFile filling(meko + "/filling");
            QVERIFY(filling.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            while (filling.write(QByteArray(512, 'x')) > 0) {}
        } else if (fault == "read-only") {
            mountTmpfs(meko, "ro,size=1m");
        } else if (fault == "locked folder") {
            makeImmutable(meko);
        } else if (fault == "locked file") {
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write(kOld) == kOld.size());
            old.close();
            makeImmutable(file);
        } else if (fault == "no permission") {
            // Root may write anywhere; its file-system user is made nobody for the write.
            if (::geteuid() == 0)
                ::setfsuid(65534);
            else
                QVERIFY(QFile::setPermissions(meko,
                                              QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
        } else if (fault == "file for folder") {
            QFile plain(meko);
            QVERIFY(plain.open(QIODevice::WriteOnly));
        } else if (fault == "long name") {
            file = meko + "/" + QString(300, 'L') + ".txt";
        }
        const QStringList before = contents(dir->path());

        QString failure;
        try {
            writeWholeFile(file, record);
        } catch (const WriteFailure& e) {
            failure = e.reason();
        }
        ::setfsuid(::getuid());

        QVERIFY2(QRegularExpression(reason).match(failure).hasMatch(), qPrintable(failure));
        if (!detail.isEmpty())
            QVERIFY2(failure.endsWith(" (" + detail + ")"), qPrintable(failure));
        QCOMPARE(contents(dir->path()), before);  // nothing left, an old file as it was
        if (fault == "locked file") {
            QFile old(file);
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), kOld);
        }
    }
};

QTEST_GUILESS_MAIN(FileWriteTest)
#include "test_file_write.moc"
