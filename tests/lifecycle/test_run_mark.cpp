// The run id taken from a mark's file name goes into the statement that finds the run's
// snapshots: only the names this program makes give one.

#include <QtTest>

#include "lifecycle/crash_recovery.h"

class RunMarkTest : public QObject {
    Q_OBJECT
private slots:
    void idOfTheMarkName_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("id");
        const QString id = QStringLiteral("0123456789abcdef0123456789abcdef");
        QTest::newRow("made by the program") << "/x/Datenbank/KLW." + id + ".laeuft" << id;
        QTest::newRow("older version's mark") << "/x/Datenbank/KLW.laeuft" << QString();
        QTest::newRow("quote in the name") << "/x/KLW.0123456789abcdef0123456789abcde'.laeuft" << QString();
        QTest::newRow("statement in the name") << "/x/KLW.') or 1=1 --.laeuft" << QString();
        QTest::newRow("capital letters") << "/x/KLW." + id.toUpper() + ".laeuft" << QString();
        QTest::newRow("one digit short") << "/x/KLW." + id.left(31) + ".laeuft" << QString();
        QTest::newRow("made, not yet renamed") << "/x/KLW." + id + ".laeuft.neu" << QString();
    }
    void idOfTheMarkName()
    {
        QFETCH(QString, file);
        QTEST(klw::RunMark::idOf(file), "id");
    }
};

QTEST_MAIN(RunMarkTest)
#include "test_run_mark.moc"
