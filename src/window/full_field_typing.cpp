#include "window/full_field_typing.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace klw {

namespace {

// A key that types its text, not a command (Ctrl+V) or an editing key (Backspace, Delete).
// AltGr arrives as Ctrl+Alt on some systems and types, as Alt alone does.
bool typesText(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    const bool command =
        ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier)) || (modifiers & Qt::MetaModifier);
    const QString text = key.text();
    if (command || text.isEmpty())
        return false;
    for (const QChar c : text)
        if (!c.isPrint())
            return false;
    return true;
}

}  // namespace

void FullFieldTyping::watch(QLineEdit* edit)
{
    if (edit && edit->maxLength() == 1 && !edit->isReadOnly())
        edit->installEventFilter(this);
}

bool FullFieldTyping::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit && !edit->isReadOnly() && !edit->hasSelectedText() && edit->text().size() >= edit->maxLength() &&
            typesText(*static_cast<QKeyEvent*>(event)))
            edit->selectAll();
    }
    return false;
}

}  // namespace klw
