#pragma once
// Runs a program of the system (mount, umount, chattr, ...) for a test's fixture.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace klw::test {

// True when the program ran to its end within 30 s and exited with 0.
inline bool run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace klw::test
