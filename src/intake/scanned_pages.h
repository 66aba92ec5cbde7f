#pragma once
// What a picture file or a PDF showed, page by page: the QR codes read on each page, or why
// a page could not be looked at; or why the file as a whole was not read. The limits keep a
// file that claims to be huge from being decoded at all.

#include <QByteArray>
#include <QList>
#include <QString>
#include <vector>

namespace klw::intake {

inline constexpr qint64 kMaxFileBytes = qint64(1) << 30;  // 1 GB
inline constexpr qint64 kMaxPagePixels = 100'000'000;
inline constexpr int kMaxPages = 300;

struct ScannedPage {
    int page = 0;  // 1..
    QList<QByteArray> codes;
    QString refusal;  // why the page was not looked at; empty when it was
};

struct ScannedFile {
    std::vector<ScannedPage> pages;
    QString refusal;
};

inline ScannedFile refusedScan(const QString& reason)
{
    return ScannedFile{{}, reason};
}

// "Die Datei hat 10000 Seiten; ..." for a file over kMaxPages.
QString tooManyPages(int pages);
// The reason for a page of width x height pixels over kMaxPagePixels.
QString pageTooLarge(int page, qint64 width, qint64 height);

}  // namespace klw::intake
