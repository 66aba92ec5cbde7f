#pragma once
// The two forms of the printed match report: TQRKLW for leagues without doubles and
// TQRKLW2 for leagues with doubles. A form fills itself from the sheet each time its band
// is laid out, for preview and print alike, and never writes to the sheet.

#include "reportengine/report.h"

namespace klw {

class Spielbogen;
struct FormDifferences;

class ReportForm : public reportengine::Report {
public:
    const Spielbogen& sheet() const { return sheet_; }
    virtual bool withDoubles() const = 0;

protected:
    ReportForm(const Spielbogen& sheet, const FormDifferences& form);
    // The band hook: the common filling steps; the forms add their own.
    virtual void QRBand1BeforePrint(reportengine::Band& band);

private:
    void fillHeader(reportengine::Band& band) const;
    void fillPlayers(reportengine::Band& band) const;
    void fillRounds(reportengine::Band& band) const;
    void fillResult(reportengine::Band& band) const;

    const Spielbogen& sheet_;
};

class TQRKLW : public ReportForm {
public:
    explicit TQRKLW(const Spielbogen& sheet);
    bool withDoubles() const override { return false; }

protected:
    void QRBand1BeforePrint(reportengine::Band& band) override;

private:
    // The square at the top right of this form: the match's compact record as a QR code,
    // drawn at print time from the sheet.
    void fillQrCode(reportengine::Image& image) const;
};

class TQRKLW2 : public ReportForm {
public:
    explicit TQRKLW2(const Spielbogen& sheet);
    bool withDoubles() const override { return true; }

protected:
    void QRBand1BeforePrint(reportengine::Band& band) override;
};

}  // namespace klw
