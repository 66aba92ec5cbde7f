#pragma once
// A program folder with the shipped database on a small disk of its own, a 2 MB tmpfs when
// the test may mount one (as root), so that the disk can be filled up for real.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <unistd.h>

#include "dbengine/connection.h"
#include "dbengine/dataset.h"

namespace klw::test {

struct KleinePlatte {
    QTemporaryDir dir;
    bool mounted = false;

    KleinePlatte()
    {
        mounted = ::geteuid() == 0 && QProcess::execute(QStringLiteral("mount"),
                                                        {"-t", "tmpfs", "-o", "size=2m", "tmpfs", dir.path()}) == 0;
        QDir(dir.path()).mkpath(QStringLiteral("Datenbank"));
        QFile::copy(QStringLiteral(KLW_BIN_DIR "/Datenbank/KLW.abs"), file());
        QFile::setPermissions(file(), QFile::ReadOwner | QFile::WriteOwner);
    }
    ~KleinePlatte()
    {
        if (mounted)
            QProcess::execute(QStringLiteral("umount"), {dir.path()});
    }
    QString programFolder() const { return dir.path() + QLatin1Char('/'); }
    QString file() const { return dir.path() + QStringLiteral("/Datenbank/KLW.abs"); }
    QString filler() const { return dir.path() + QStringLiteral("/voll"); }

    // Takes the rest of the disk; without a disk of its own, the database is held at its size.
    void fuellen(db::Connection& programm)
    {
        if (!mounted) {
            db::Dataset seiten(programm);
            seiten.open(QStringLiteral("pragma page_count"));
            programm.execute(
                QStringLiteral("pragma max_page_count = %1").arg(seiten.fieldByName("page_count").asInteger()));
            try {
                for (;;)
                    programm.execute(QStringLiteral("insert into TEAMS (TEAM) values (hex(randomblob(200)))"));
            } catch (const std::exception&) {}
            return;
        }
        QFile voll(filler());
        voll.open(QIODevice::WriteOnly);
        const QByteArray block(4096, 'x');
        while (voll.write(block) == block.size() && voll.flush()) {}
    }
    void freigeben(db::Connection& programm)
    {
        if (mounted)
            QFile::remove(filler());
        else
            programm.execute(QStringLiteral("pragma max_page_count = 1000000"));
    }
};

}  // namespace klw::test
