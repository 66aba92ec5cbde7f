// The file questions and whole-file writes on Windows, against real faults: a file with the
// read-only attribute, a file another handle holds open without sharing, a missing folder,
// a file where the folder should be, a name longer than the volume takes; a file name made
// from a typed title that Windows takes; and the version resource as Windows reads it.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <windows.h>

#include "base/file_name.h"
#include "base/file_system.h"
#include "base/file_write.h"
#include "sheet/version.h"

using namespace klw;

namespace {

const QByteArray kOld = "old record\r\n";

std::wstring native(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

// A handle that holds the file open for reading and shares it with nobody, as an editor
// that has the file open does.
struct ExclusiveHandle {
    HANDLE handle;
    explicit ExclusiveHandle(const QString& path)
        : handle(CreateFileW(native(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                             nullptr))
    {}
    ~ExclusiveHandle()
    {
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

QStringList contents(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

class FileSystemWin32Test : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString meko;
    QString file;

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        meko = dir->filePath("MEKO");
        file = meko + "/A1-Liga_SPT5_DartClub.txt";
    }
    void cleanup()
    {
        SetFileAttributesW(native(file).c_str(), FILE_ATTRIBUTE_NORMAL);
        dir.reset();
    }

    void writeFailureSaysWhyInGerman_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");  // a regular expression for the German reason
        QTest::addColumn<int>("access");  // fs::Refusal for the file from writeAccess; -1: not asked
        QTest::newRow("read-only attribute") << "read-only"
                                             << "^die Datei ist gegen Änderungen gesperrt" << int(fs::Refusal::Locked);
        QTest::newRow("held open without sharing")
            << "held open"
            << "^die Datei ist gegen Änderungen gesperrt" << int(fs::Refusal::Locked);
        QTest::newRow("missing folder") << "missing folder"
                                        << R"(^der Ordner .*\\MEKO fehlt)" << int(fs::Refusal::None);
        QTest::newRow("a file where the folder should be") << "file for folder"
                                                           << R"(^.*\\MEKO ist kein Ordner)" << int(fs::Refusal::None);
        QTest::newRow("name of 300 characters")
            << "long name"
            << R"(^der Dateiname ist zu lang \(304 Zeichen, das Dateisystem erlaubt \d+\))" << -1;
    }
    void writeFailureSaysWhyInGerman()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        QFETCH(int, access);
        if (fault != "missing folder" && fault != "file for folder") {
            QVERIFY(QDir().mkpath(meko));
            writeFile(file, kOld);
        }
        std::optional<ExclusiveHandle> holder;
        if (fault == "read-only") {
            QVERIFY(SetFileAttributesW(native(file).c_str(), FILE_ATTRIBUTE_READONLY));
        } else if (fault == "held open") {
            holder.emplace(file);
            QVERIFY(holder->handle != INVALID_HANDLE_VALUE);
        } else if (fault == "file for folder") {
            writeFile(meko, kOld);
        } else if (fault == "long name") {
            file = meko + "/" + QString(300, QChar(u'Ä')) + ".txt";
        }
        const QStringList before = contents(dir->path());
        if (access >= 0)
            QCOMPARE(int(fs::writeAccess(file)), access);

        QString failure;
        try {
            writeWholeFile(file, "5\tA1-Liga\tDart Club\r\n");
        } catch (const WriteFailure& e) {
            failure = e.reason();
        }
        QVERIFY2(QRegularExpression(reason).match(failure).hasMatch(), qPrintable(failure));
        holder.reset();
        QCOMPARE(contents(dir->path()), before);  // no temporary file left behind
        if (QFileInfo(file).isFile() && fault != "file for folder")
            QCOMPARE(readFile(file), kOld);
    }

    // A medium full to the last byte; tests/windows/check_full_medium.sh mounts a small one
    // and names its folder.
    void fullMedium()
    {
        const QString folder = qEnvironmentVariable("KLW_WINDOWS_FULL_MEDIUM");
        if (folder.isEmpty())
            QSKIP("no small medium given (KLW_WINDOWS_FULL_MEDIUM)");
        const QStringList before = contents(folder);
        QString failure;
        try {
            writeWholeFile(folder + "/A1-Liga_SPT5_DartClub.txt", QByteArray(64 * 1024, 'x'));
        } catch (const WriteFailure& e) {
            failure = e.reason();
        }
        QVERIFY2(failure.startsWith(QStringLiteral("der Datenträger ist voll")), qPrintable(failure));
        QCOMPARE(contents(folder), before);
    }

    // A title as typed, with characters that Windows refuses in a file name, still names a
    // file that can be written.
    void typedTitleNamesAFile()
    {
        const QString name = fileName(QStringLiteral("Liga: \"Adler\" <A|B> 1\\2/3 Wer?*_7"), QStringLiteral(".pdf"));
        QCOMPARE(name, QStringLiteral("Liga_ _Adler_ _A_B_ 1_2-3 Wer___7.pdf"));
        writeWholeFile(dir->filePath(name), "%PDF-1.4\n");
        QCOMPARE(contents(dir->path()), QStringList{name});
    }

    // The folder probe leaves nothing behind; a folder that is not there refuses nothing,
    // as on Linux.
    void folderProbe()
    {
        QCOMPARE(fs::writeAccess(dir->path()), fs::Refusal::None);
        QCOMPARE(contents(dir->path()), QStringList());
        QCOMPARE(fs::writeAccess(dir->filePath("gone")), fs::Refusal::None);
    }

    void lastErrorIsTheThreadsWin32Error()
    {
        fs::clearError();
        QCOMPARE(fs::lastError(), 0);
        QVERIFY(!DeleteFileW(native(dir->filePath("gone")).c_str()));
        QCOMPARE(fs::lastError(), int(ERROR_FILE_NOT_FOUND));
        // The system's text, to go into a sentence of ours.
        const QString text = fs::errorText(fs::lastError());
        QVERIFY(!text.isEmpty());
        QCOMPARE(text, text.trimmed());
    }

    void fileIdentityFollowsTheFile()
    {
        QVERIFY(QDir().mkpath(meko));
        writeFile(file, kOld);
        const auto first = fs::fileIdentity(file);
        QVERIFY(first);
        {
            // Also while another program holds it open without sharing.
            const ExclusiveHandle holder(file);
            QVERIFY(holder.handle != INVALID_HANDLE_VALUE);
            QVERIFY(fs::fileIdentity(file) == first);
        }
        const QString renamed = meko + "/renamed.txt";
        QVERIFY(QFile::rename(file, renamed));
        QVERIFY(fs::fileIdentity(renamed) == first);
        QVERIFY(!fs::fileIdentity(file));

        // Another file put in its place, as a restore from a backup does.
        writeFile(meko + "/other.txt", "other\r\n");
        QVERIFY(MoveFileExW(native(meko + "/other.txt").c_str(), native(renamed).c_str(), MOVEFILE_REPLACE_EXISTING));
        const auto replaced = fs::fileIdentity(renamed);
        QVERIFY(replaced);
        QVERIFY(*replaced != *first);
        QVERIFY(fs::fileIdentity(meko));  // a folder has one as well
    }

    // The resource compiled into this program is a version record that Windows' own version
    // functions read, and the program's own reading of it gives the project version.
    void versionRecordReadByWindows()
    {
        QByteArray record = versionRecord();
        QVERIFY(!record.isEmpty());
        QCOMPARE(GetVersionsInformationen(record), QStringLiteral(KLW_VERSION));

        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT size = 0;
        QVERIFY(VerQueryValueW(record.data(), L"\\", reinterpret_cast<void**>(&fixed), &size));
        QCOMPARE(QStringLiteral("%1.%2.%3.%4")
                     .arg(HIWORD(fixed->dwFileVersionMS))
                     .arg(LOWORD(fixed->dwFileVersionMS))
                     .arg(HIWORD(fixed->dwFileVersionLS))
                     .arg(LOWORD(fixed->dwFileVersionLS)),
                 QStringLiteral(KLW_VERSION));
        wchar_t* value = nullptr;
        QVERIFY(VerQueryValueW(record.data(), L"\\StringFileInfo\\040704E4\\FileVersion",
                               reinterpret_cast<void**>(&value), &size));
        QCOMPARE(QString::fromWCharArray(value), QStringLiteral(KLW_VERSION));
    }
};

QTEST_GUILESS_MAIN(FileSystemWin32Test)
#include "test_file_system_win32.moc"
