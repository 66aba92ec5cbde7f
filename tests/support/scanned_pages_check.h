#pragma once
// Whether a file read by the intake holds the expected record on the expected pages.

#include <QString>

#include "intake/incoming.h"
#include "output/match_record.h"

namespace klw::test {

// `pages` has one letter per page: 'R' for a page whose code reads as `expected`, '-' for a
// page without a code. What differs, in a line; empty when the file is as expected.
inline QString pagesDiffer(const intake::IncomingFile& incoming, const QString& pages, const MatchRecord& expected)
{
    if (!incoming.refusal.isEmpty())
        return QStringLiteral("refused: ") + incoming.refusal;
    if (incoming.records.size() != size_t(pages.size()))
        return QStringLiteral("%1 records for %2 pages").arg(incoming.records.size()).arg(pages.size());
    for (int i = 0; i < pages.size(); ++i) {
        const intake::IncomingRecord& r = incoming.records[size_t(i)];
        const QString where = QStringLiteral("page %1: ").arg(i + 1);
        if (r.source != intake::RecordSource::QrCode || r.page != i + 1)
            return where + QStringLiteral("not a QR code of this page");
        if (pages[i] == QLatin1Char('R')) {
            if (!r.read.record)
                return where + r.read.refusal;
            if (!(*r.read.record == expected))
                return where + QStringLiteral("another record");
        } else if (r.read.record ||
                   r.read.refusal != QStringLiteral("Auf Seite %1 ist kein QR-Code zu lesen.").arg(i + 1)) {
            return where + QStringLiteral("not refused as a page without a code: ") + r.read.refusal;
        }
    }
    return {};
}

}  // namespace klw::test
