#pragma once
// The built klw-liga run as a user runs it on the command line.

#include <QProcess>
#include <QStringList>

namespace klw::test {

struct LigaRun {
    int exitCode = -1;  // -1 when it did not end by itself within two minutes
    QString out;
    QString err;
    QByteArray bytes;  // standard output as written
};

inline LigaRun runKlwLiga(const QStringList& arguments,
                          const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(environment);
    p.start(QStringLiteral(KLW_BIN_DIR "/klw-liga"), arguments);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    const QByteArray out = p.readAllStandardOutput();
    return {p.exitCode(), QString::fromUtf8(out), QString::fromUtf8(p.readAllStandardError()), out};
}

}  // namespace klw::test
