#pragma once
// Typing into a full one-character field (a game's sets). Qt drops a character typed into a
// QLineEdit that already holds its maximum, and a click leaves the cursor beside the digit
// without marking it; here a typed character takes the place of the one there, however the
// field was reached. Editing keys, arrows and paste stay as Qt has them.

#include <QObject>

class QLineEdit;

namespace klw {

class FullFieldTyping : public QObject {
public:
    explicit FullFieldTyping(QObject* parent) : QObject(parent) {}
    void watch(QLineEdit* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace klw
