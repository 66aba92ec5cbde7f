/*
 * Gives every editable drop-down an accessible interface of its own, created by a factory that is
 * installed in Qt's accessibility layer. The interface reports the widget as a combo box whose
 * value is its current text. It adds a show-menu action. It hands every text query and cursor
 * change to the accessible interface of the drop-down's own line edit. Each change of the edit
 * text sends a value-change event.
 */
#include "window/accessible_choice.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace klw {

namespace {

// One object serves as both the widget interface and the text interface. interface_cast returns it
// for text queries.
class AccessibleChoice : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleChoice(QComboBox* choice) : QAccessibleWidget(choice, QAccessible::ComboBox)
    {
        // A reader that listens hears the new text, typed, picked or set by the program.
        QObject::connect(choice, &QComboBox::editTextChanged, choice, [choice](const QString& text) {
            // editTextChanged is emitted for typing, for a pick from the list and for text set by
            // the program, so each of these is announced.
            QAccessibleValueChangeEvent event(choice, text);
            QAccessible::updateAccessibility(&event);
        });
    }

    QComboBox* choice() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return choice()->currentText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.expandable = true;
        // The drop-down counts as expanded only while its popup list is visible. Collapsed is
        // always the opposite.
        s.expanded = choice()->view() && choice()->view()->isVisible();
        s.collapsed = !s.expanded;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QStringList actionNames() const override
    {
        // The show-menu action is listed ahead of the widget's own actions.
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == showMenuAction())
            choice()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

    // The text is the drop-down's text field's.
    void selection(int index, int* start, int* end) const override { field()->selection(index, start, end); }
    int selectionCount() const override { return field()->selectionCount(); }
    void addSelection(int start, int end) override { field()->addSelection(start, end); }
    void removeSelection(int index) override { field()->removeSelection(index); }
    void setSelection(int index, int start, int end) override { field()->setSelection(index, start, end); }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    QString text(int start, int end) const override { return field()->text(start, end); }
    int characterCount() const override { return field()->characterCount(); }
    QRect characterRect(int offset) const override { return field()->characterRect(offset); }
    int offsetAtPoint(const QPoint& point) const override { return field()->offsetAtPoint(point); }
    void scrollToSubstring(int start, int end) override { field()->scrollToSubstring(start, end); }
    QString attributes(int offset, int* start, int* end) const override
    {
        return field()->attributes(offset, start, end);
    }

private:
    QAccessibleTextInterface* field() const
    {
        // The line edit's interface is looked up again on each call rather than stored.
        QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(choice()->lineEdit());
        return edit->textInterface();
    }
};

QAccessibleInterface* choiceFactory(const QString&, QObject* object)
{
    auto* choice = qobject_cast<QComboBox*>(object);
    // A null result leaves other objects, and drop-downs that cannot be edited or have no line
    // edit, to Qt's other factories.
    if (!choice || !choice->isEditable() || !choice->lineEdit())
        return nullptr;
    return new AccessibleChoice(choice);
}

}  // namespace

void installAccessibleChoices()
{
    // The lambda in the static initialiser runs once, so calling this again does not install the
    // factory a second time.
    static const bool installed = [] {
        QAccessible::installFactory(choiceFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace klw
