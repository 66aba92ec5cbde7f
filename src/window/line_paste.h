#pragma once
// Pasting into a one-line field. Qt keeps a pasted line break in a QLineEdit and cuts a
// pasted text at the field's maximum length without a word; here a line break (and a tab)
// becomes a blank (the line end of a copied line is dropped), and a text that would make the
// field longer than its maximum is refused with a box, the field keeping its text. It covers
// Ctrl+V (and Shift+Insert), the context menu's paste, the middle button's paste of the
// selection and a text dropped from elsewhere.
//
// An editable drop-down hands Ctrl+V and its context menu to its text field directly, past
// any event filter of that field: it is watched itself as well.
//
// A field with an input mask (the date) overwrites its places from the cursor, or from the
// start of the marked text: a pasted text that would run past its last place is refused
// with the same box. An empty date field takes a pasted date from its first place, wherever
// the click left the cursor.

#include <QObject>
#include <QString>

class QComboBox;
class QLineEdit;

namespace klw {

class Dialogs;

// The pasted text as one line: the line end of a copied line dropped, every other line
// break (CR LF counted once) and tab a blank.
QString asOneLine(const QString& pasted);

class LinePaste : public QObject {
public:
    // The boxes go through `dialogs`; they name the field by its accessible name.
    LinePaste(Dialogs& dialogs, QObject* parent);
    void watch(QLineEdit* edit);
    void watch(QComboBox* choice);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Puts `text` in place of the selection, or at the cursor; false when refused.
    bool paste(QLineEdit* edit, const QString& text);
    bool pasteIntoMask(QLineEdit* edit, const QString& line);
    void refuse(const QLineEdit* edit, qsizetype length);
    void showMenu(QLineEdit* edit, const QPoint& globalPos);

    Dialogs& dialogs_;
};

}  // namespace klw
