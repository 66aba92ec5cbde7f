/*
 * Keeps pasted text in one-line fields to one line and within the field's maximum length by taking
 * over every way a paste reaches a watched QLineEdit: key, context menu, middle button and drop.
 * Each route ends in paste, which flattens the text with asOneLine and either inserts it whole or
 * refuses it through refuse's box. Masked fields go through pasteIntoMask, which counts places
 * from the insertion point instead of the field's current length.
 */
#include "window/line_paste.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <algorithm>

#include "sheet/services.h"

namespace klw {

QString asOneLine(const QString& pasted)
{
    // A copied line (from a table cell, an editor) brings its line end along: that one goes.
    static const QRegularExpression lineEnd(QStringLiteral("[\r\n]+$"));
    // CR LF is tried first so it becomes a single blank: "a\r\nb\tc" becomes "a b c".
    static const QRegularExpression breaks(QStringLiteral("\r\n|[\r\n\t\v\f\u0085\u2028\u2029]"));
    // The trailing line end goes before the replacement, so "12\n" pastes as "12", not "12 ".
    return QString(pasted).remove(lineEnd).replace(breaks, QStringLiteral(" "));
}

LinePaste::LinePaste(Dialogs& dialogs, QObject* parent) : QObject(parent), dialogs_(dialogs) {}

void LinePaste::watch(QLineEdit* edit)
{
    if (edit)
        edit->installEventFilter(this);
}

void LinePaste::watch(QComboBox* choice)
{
    if (!choice || !choice->lineEdit())
        return;
    choice->installEventFilter(this);
    // The text field is watched as well for what the drop-down does not hand on: middle button and
    // drops.
    watch(choice->lineEdit());
}

void LinePaste::refuse(const QLineEdit* edit, qsizetype length)
{
    // A drop-down's text field goes by the drop-down's name.
    QString name = edit->accessibleName();
    if (name.isEmpty())
        if (auto* choice = qobject_cast<const QComboBox*>(edit->parentWidget()))
            name = choice->accessibleName();
    const QString field = name.isEmpty() ? QString() : QStringLiteral(" „%1“").arg(name);
    dialogs_.information(QStringLiteral("Der eingefügte Text ist zu lang: Das Feld%1 nimmt höchstens %2 "
                                        "Zeichen auf, mit dem eingefügten Text wären es %3.\n\r"
                                        "Es wurde nichts eingefügt.")
                             .arg(field)
                             .arg(edit->maxLength())
                             .arg(length));
}

bool LinePaste::paste(QLineEdit* edit, const QString& text)
{
    const QString line = asOneLine(text);
    if (!edit->inputMask().isEmpty())
        return pasteIntoMask(edit, line);
    // The length after the paste: "abcd" with "bc" marked and "xyz" pasted gives 4 - 2 + 3 = 5,
    // refused when the maximum is 4.
    const qsizetype length = edit->text().size() - edit->selectedText().size() + line.size();
    if (length > edit->maxLength()) {
        refuse(edit, length);
        return false;
    }
    // An empty paste over marked text still removes that text; with nothing marked it changes
    // nothing.
    if (!line.isEmpty() || edit->hasSelectedText())
        edit->insert(line);
    return true;
}

bool LinePaste::pasteIntoMask(QLineEdit* edit, const QString& line)
{
    const QString before = edit->text();
    // A masked field without any digit holds only its separators and blanks and counts as empty.
    const bool empty = std::none_of(before.cbegin(), before.cend(), [](QChar c) { return c.isDigit(); });
    int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    if (empty && !edit->hasSelectedText())
        start = 0;
    // Mask places are overwritten, not pushed aside: a 10-character text from place 3 needs 13
    // places.
    const qsizetype length = start + line.size();
    if (length > edit->maxLength()) {
        refuse(edit, length);
        return false;
    }
    if (line.isEmpty())
        return true;
    if (!edit->hasSelectedText())
        edit->setCursorPosition(start);
    edit->insert(line);
    return true;
}

void LinePaste::showMenu(QLineEdit* edit, const QPoint& globalPos)
{
    QMenu* menu = edit->createStandardContextMenu();
    if (!menu)
        return;
    // The menu's paste entry, known by its text ("Einf&ügen", or Qt's own before its shortcut).
    const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) != pasteText)
            continue;
        // Removes the entry's own connection so Qt's paste, which would cut the text silently,
        // does not run as well; the new slot lives only as long as `edit`.
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, edit,
                [this, edit] { paste(edit, QGuiApplication::clipboard()->text(QClipboard::Clipboard)); });
    }
    // The menu is built anew for each request and freed when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

bool LinePaste::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    auto* choice = qobject_cast<QComboBox*>(watched);
    if (choice) {
        // The drop-down's own events: only what it hands on to its text field.
        edit = choice->lineEdit();
        // Mouse releases and drops on the drop-down itself are left to it; they reach the text
        // field's own filter.
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ContextMenu)
            return false;
    }
    if (!edit || edit->isReadOnly() || !edit->isEnabled())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
            paste(edit, QGuiApplication::clipboard()->text(QClipboard::Clipboard));
            // Consumed, so the field does not paste the clipboard a second time.
            return true;
        }
        break;
    case QEvent::ContextMenu:
        showMenu(edit, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (mouse->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
            // The selection's text goes in at the cursor instead of replacing whatever is marked.
            edit->deselect();
            paste(edit, clipboard->text(QClipboard::Selection));
            return true;
        }
        break;
    }
    case QEvent::Drop: {
        // A text moved within the field itself is left to the field.
        auto* drop = static_cast<QDropEvent*>(event);
        if (drop->source() == edit || !drop->mimeData()->hasText())
            break;
        // The position is taken from the drop point before deselecting, so the text lands where it
        // was dropped.
        const int position = edit->cursorPositionAt(drop->position().toPoint());
        edit->deselect();
        edit->setCursorPosition(position);
        if (paste(edit, drop->mimeData()->text()))
            drop->acceptProposedAction();
        else
            drop->ignore();
        // Consumed whether taken or refused, so the field never inserts the dropped text on its
        // own.
        return true;
    }
    default:
        break;
    }
    return false;
}

}  // namespace klw
