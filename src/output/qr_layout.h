#pragma once
// The design of the printed match report, written once as tables of printables, and the
// row of differences that makes the form without doubles (TQRKLW) or with doubles (TQRKLW2).

#include <QImage>
#include <QRectF>
#include <QString>
#include <vector>

#include "output/report_names.h"

namespace klw {

namespace reportengine {
class Report;
}

// Names the filling step uses for the labels of single game k (1..16).
ReportName pairingLabel(int k);  // l_sp<k>
ReportName setsLabel(int k);  // l_sp<k>_2
ReportName gamePointsLabel(int k);  // l_sp<k>_3
ReportName nicknameLabel(int k, bool home);  // l_name<2k-1> (home), l_name<2k> (guest)
// Labels of a player row: pass number, name and points ("l_h1", "l_hname1", "l_hpkt1").
ReportName passLabel(bool home, int number);
ReportName nameLabel(bool home, int number);
ReportName pointsLabel(bool home, int number);
// The doubles row's labels of doubles d (1, 2): both pairs, sets, game points.
ReportName doublesLabel(const char* part, int d);

// What differs between the two forms. Everything else is common.
struct FormDifferences {
    bool doublesRow;  // the doubles row is printed
    double rounds12Lower;  // rounds 1 and 2 lie lower by this many millimetres
    double rounds34Lower;
    double resultLower;  // the result row
    double pairingWidth;  // width of the pairing labels
    QRectF image2;  // QRImage2; it may reach into the page margins
    const char* image2File;  // its picture; none where the form draws it
    double memoX;
    double memoWidth;
};

extern const FormDifferences kFormWithoutDoubles;  // TQRKLW
extern const FormDifferences kFormWithDoubles;  // TQRKLW2

// Puts the page set-up, the band QRBand1 and all its printables into the report.
void buildForm(reportengine::Report& report, const FormDifferences& form);

}  // namespace klw
