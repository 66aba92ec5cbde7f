#pragma once
// An SMTP server on 127.0.0.1 (aiosmtpd, storing into a Maildir) and a msmtp configuration
// that delivers to it, for tests that send real mail through /usr/sbin/sendmail. aiosmtpd
// writes the envelope's recipients into each stored message as "X-RcptTo".

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace klw::test {

class LocalSmtp {
public:
    static inline const QString kPython = QStringLiteral("/usr/bin/python3");  // another may come first on the PATH

    ~LocalSmtp() { stop(); }

    // Starts the server; the reason when it did not come up, empty when it is up.
    QString start()
    {
        if (!dir_.isValid())
            return QStringLiteral("no temporary folder");
        for (const char* d : {"tmp", "new", "cur"})
            QDir().mkpath(maildir() + '/' + d);
        if (!QFileInfo(QStringLiteral("/usr/sbin/sendmail")).isExecutable())
            return QStringLiteral("msmtp-mta is not installed (scripts/install-deps.sh)");
        QByteArray port;
        python("import socket; s = socket.socket(); s.bind(('127.0.0.1', 0)); print(s.getsockname()[1])", &port);
        port_ = port.toInt();
        if (port_ <= 0)
            return QStringLiteral("no free port on 127.0.0.1");
        server_.setProcessChannelMode(QProcess::MergedChannels);
        server_.start(kPython, {"-m", "aiosmtpd", "-n", "-l", QStringLiteral("127.0.0.1:%1").arg(port_), "-c",
                                "aiosmtpd.handlers.Mailbox", maildir()});
        if (!server_.waitForStarted(10000))
            return server_.errorString();
        QElapsedTimer uhr;
        uhr.start();
        bool bereit = false;
        while (!bereit && uhr.elapsed() < 20000 && server_.state() == QProcess::Running) {
            bereit = python(QStringLiteral("import socket; socket.create_connection(('127.0.0.1', %1), 1).close()")
                                .arg(port_)) == 0;
            if (!bereit)
                QTest::qWait(100);
        }
        if (!bereit)
            return QStringLiteral("the SMTP server did not come up: ") + QString::fromLocal8Bit(server_.readAll());

        QFile rc(msmtprc());
        if (!rc.open(QIODevice::WriteOnly))
            return rc.errorString();
        rc.write(QStringLiteral("defaults\nauth off\ntls off\nlogfile -\n"
                                "account test\nhost 127.0.0.1\nport %1\nfrom verein@club.example\n"
                                "account default : test\n")
                     .arg(port_)
                     .toUtf8());
        rc.close();
        QFile::setPermissions(msmtprc(), QFile::ReadOwner | QFile::WriteOwner);
        return {};
    }

    void stop()
    {
        if (server_.state() == QProcess::NotRunning)
            return;
        server_.terminate();
        if (!server_.waitForFinished(5000)) {
            server_.kill();
            server_.waitForFinished(5000);
        }
    }

    QString folder() const { return dir_.path(); }
    QString maildir() const { return dir_.filePath(QStringLiteral("Maildir")); }
    QString msmtprc() const { return dir_.filePath(QStringLiteral("msmtprc")); }
    // The arguments that point /usr/sbin/sendmail (msmtp) at this server.
    QStringList sendmailArguments() const { return {QStringLiteral("-C"), msmtprc()}; }

    // The messages stored so far, oldest first, once there are `wenigstens` of them or 10 s
    // have passed.
    QList<QByteArray> received(int wenigstens = 0) const
    {
        QElapsedTimer uhr;
        uhr.start();
        QFileInfoList dateien;
        for (;;) {
            dateien = QDir(maildir() + QStringLiteral("/new")).entryInfoList(QDir::Files, QDir::Time | QDir::Reversed);
            if (dateien.size() >= wenigstens || uhr.elapsed() > 10000)
                break;
            QTest::qWait(50);
        }
        QList<QByteArray> r;
        for (const QFileInfo& d : dateien) {
            QFile f(d.filePath());
            if (f.open(QIODevice::ReadOnly))
                r << f.readAll();
        }
        return r;
    }

    // Deletes every stored message.
    void clear() const
    {
        for (const QFileInfo& d : QDir(maildir() + QStringLiteral("/new")).entryInfoList(QDir::Files))
            QFile::remove(d.filePath());
    }

    // The envelope's recipients of a stored message, as the server took them.
    static QStringList envelope(const QByteArray& message)
    {
        for (const QByteArray& zeile : message.split('\n')) {
            if (zeile.trimmed().isEmpty())
                break;
            if (zeile.startsWith("X-RcptTo:"))
                return QString::fromUtf8(zeile.mid(9).trimmed()).split(QStringLiteral(", "));
        }
        return {};
    }

    // Runs a short Python snippet; its exit code, -1 when it did not run.
    static int python(const QString& code, QByteArray* ausgabe = nullptr)
    {
        QProcess p;
        p.start(kPython, {"-c", code});
        if (!p.waitForFinished(10000))
            return -1;
        if (ausgabe)
            *ausgabe = p.readAllStandardOutput().trimmed();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

private:
    QTemporaryDir dir_;
    QProcess server_;
    int port_ = 0;
};

}  // namespace klw::test
