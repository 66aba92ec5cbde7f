#pragma once
// Mails as a mail program saves them, written out here so that every test sees the bytes it
// reads: multipart/mixed with a text and base64 attachments whose names are given in
// RFC 2231 form (so that a name may hold any byte), and mailboxes of such mails.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <vector>

namespace klw::test {

struct SavedAttachment {
    QString name;
    QByteArray bytes;
    QByteArray type = "application/octet-stream";
    bool base64 = true;  // else the bytes stand as they are ("8bit")
};

inline QByteArray rfc2231Name(const QString& name)
{
    return "utf-8''" + name.toUtf8().toPercentEncoding();
}

inline QByteArray savedMail(const QString& from, const QString& subject,
                            const std::vector<SavedAttachment>& attachments,
                            const QByteArray& date = "Mon, 14 Dec 2026 20:15:00 +0100",
                            const QByteArray& text = "Anbei der Spielbericht.\r\n")
{
    const QByteArray boundary = "=-klw-test-boundary";
    QByteArray mail = "From: " + from.toUtf8() + "\r\nTo: Liga <liga@meko.invalid>\r\nSubject: =?utf-8?B?" +
                      subject.toUtf8().toBase64() + "?=\r\nDate: " + date +
                      "\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"" + boundary +
                      "\"\r\n\r\nThis is a multi-part message in MIME format.\r\n--" + boundary +
                      "\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n" + text;
    for (const SavedAttachment& a : attachments) {
        mail += "\r\n--" + boundary + "\r\nContent-Type: " + a.type +
                "\r\nContent-Transfer-Encoding: " + (a.base64 ? "base64" : "8bit") +
                "\r\nContent-Disposition: attachment; filename*=" + rfc2231Name(a.name) + "\r\n\r\n";
        if (!a.base64) {
            mail += a.bytes;
            continue;
        }
        const QByteArray encoded = a.bytes.toBase64();
        for (qsizetype at = 0; at < encoded.size(); at += 76)
            mail += encoded.mid(at, 76) + "\r\n";
    }
    return mail + "\r\n--" + boundary + "--\r\n";
}

// Mails one after another as Thunderbird exports a folder: an envelope line before each,
// lines beginning with "From " quoted with '>' (and quoted ones quoted once more, mboxrd).
inline QByteArray mailbox(const std::vector<QByteArray>& mails)
{
    QByteArray box;
    for (const QByteArray& mail : mails) {
        box += "From - Mon Dec 14 20:15:00 2026\n";
        for (QByteArray line : mail.split('\n')) {
            qsizetype p = 0;
            while (p < line.size() && line[p] == '>')
                ++p;
            if (line.mid(p).startsWith("From "))
                line.prepend('>');
            box += line + '\n';
        }
    }
    return box;
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace klw::test
