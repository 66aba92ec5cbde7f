#pragma once
// A conflict shown side by side: the match's records that contradict each other, one
// column each, and a button per record that keeps it.

#include <QDialog>
#include <vector>

#include "season/intake_outcome.h"

namespace klw::office {

class ConflictDialog : public QDialog {
    Q_OBJECT
public:
    explicit ConflictDialog(const std::vector<season::ConflictingRecord>& records, QWidget* parent = nullptr);
    // The record the official keeps; 0 until one is chosen.
    qint64 keptReceivedId() const { return kept_; }

private:
    qint64 kept_ = 0;
};

}  // namespace klw::office
