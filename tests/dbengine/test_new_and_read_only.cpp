// A database made from its schema, all or nothing; and another program's database read
// without a byte of it or beside it written.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "dbengine/connection.h"
#include "dbengine/error.h"
#include "dbengine/transaction.h"

using klw::db::Connection;
using klw::db::Error;

namespace {

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

}  // namespace

class TestNewAndReadOnly : public QObject {
    Q_OBJECT

private slots:
    void schemaAllOrNothing()
    {
        QTemporaryDir dir;
        const QString file = dir.path() + "/neu.db";
        QVERIFY_THROWS_EXCEPTION(Error, klw::db::createDatabase(file, "create table a (x); create tabel b (y);"));
        QCOMPARE(filesIn(dir.path()), QStringList());

        klw::db::createDatabase(file, "create table a (x integer); insert into a values (7);");
        Connection c;
        c.open(file, {{"a", {"x"}}});
        c.close();
        // A file that is there is never made again.
        QVERIFY_THROWS_EXCEPTION(Error, klw::db::createDatabase(file, "create table b (y);"));
        c.open(file, {{"a", {"x"}}});
    }

    // Read only: writes fail, and the folder gets no journal, log or index file.
    void readOnlyWritesNothing()
    {
        QTemporaryDir dir;
        const QString file = dir.path() + "/fremd.db";
        klw::db::createDatabase(file, "create table a (x integer); insert into a values (7);");
        QFile::setPermissions(file, QFile::ReadOwner);
        Connection c;
        c.openForReading(file, {{"a", {"x"}}});
        QVERIFY_THROWS_EXCEPTION(Error, c.execute("insert into a values (8)"));
        c.close();
        QCOMPARE(filesIn(dir.path()), QStringList{"fremd.db"});

        try {
            c.openForReading(file, {{"b", {"y"}}});
            QFAIL("opened");
        } catch (const Error& e) {
            QCOMPARE(e.kind(), Error::Kind::Foreign);
        }
    }
};

QTEST_GUILESS_MAIN(TestNewAndReadOnly)
#include "test_new_and_read_only.moc"
