#pragma once
// The league's documents for the clubs: the list of matches whose result is missing, and
// the table or ranking page printed as an A4 PDF under the association's header.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <vector>

#include "season/fixtures.h"

namespace klw::season {

// What the header of every page names.
struct DocumentHeader {
    QString association;
    QString season;  // "26/27"
    QString league;
    QDate stand;  // the day the figures stand at
};

// "Ergebnis fehlt" and one line per match ("3. Spieltag, 19.09.2026: A – B"); empty when
// no result is missing.
QString openMatchesText(const std::vector<Fixture>& open);
// The same as a section of a web page; empty when no result is missing.
QString openMatchesHtml(const std::vector<Fixture>& open);
// The fixtures as a page: match day, date, home and guest team, with the league where
// they are of several.
QByteArray fixturesHtml(const QString& title, const std::vector<Fixture>& fixtures);
// The same as aligned text.
QString fixturesText(const QString& title, const std::vector<Fixture>& fixtures);

// The page with `section` added at the end of its body.
QByteArray withSection(const QByteArray& pageHtml, const QString& section);

// Prints the page on A4 with the header on every page and the page number below. Refused
// with a German message when the file cannot be written.
void writePdf(const QString& fileName, const DocumentHeader& header, const QByteArray& pageHtml);

}  // namespace klw::season
