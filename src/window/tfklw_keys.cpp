// The sheet by keyboard alone: the buttons' shortcuts, a game's player choice opened from
// its sets field (the choices themselves are no tab stops), and the backup panel.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QShortcut>

#include "sheet/tables.h"
#include "snapshots/snapshots.h"
#include "window/tfklw.h"

namespace klw {

namespace {

struct Tastenkuerzel {
    ControlId button;
    QKeyCombination keys;
    const char* shown;  // as the tooltip names it
};

constexpr Tastenkuerzel kKuerzel[] = {
    {"bt_sicherung", Qt::CTRL | Qt::Key_S, "Strg+S"},
    {"bt_druck", Qt::CTRL | Qt::Key_P, "Strg+P"},
    {"bt_pdf", Qt::CTRL | Qt::SHIFT | Qt::Key_P, "Strg+Umschalt+P"},
    {"bt_ende", Qt::CTRL | Qt::Key_Q, "Strg+Q"},
};

constexpr QKeyCombination kSicherungenKuerzel = Qt::CTRL | Qt::Key_B;
const QString kSicherungenHinweis = QStringLiteral("Sicherungen (Strg+B)");
// Reaches the panel's button for season data also while the panel is closed.
constexpr QKeyCombination kSaisondatenKuerzel = Qt::CTRL | Qt::SHIFT | Qt::Key_D;

const QString kWahlHinweisHeim = QStringLiteral("F4 oder Alt+Pfeil runter: Heimspieler dieses Spiels wechseln");
const QString kWahlHinweisGast = QStringLiteral("F4 oder Alt+Pfeil runter: Gastspieler dieses Spiels wechseln");

}  // namespace

void TFKLW::addKeyboardWays()
{
    addBackupPanelKeys();
    for (const Tastenkuerzel& k : kKuerzel) {
        auto* button = qobject_cast<QAbstractButton*>(widgets_.widget(k.button));
        if (!button)
            continue;
        button->setToolTip(button->toolTip() + QStringLiteral(" (") + QString::fromLatin1(k.shown) + QLatin1Char(')'));
        auto* shortcut = new QShortcut(QKeySequence(k.keys), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, button] { pressByKeyboard(button); });
    }
    for (const Game& s : kSingles) {
        widgets_.widget(s.homeSets)->setToolTip(kWahlHinweisHeim);
        widgets_.widget(s.guestSets)->setToolTip(kWahlHinweisGast);
    }
}

void TFKLW::addBackupPanelKeys()
{
    widgets_.widget("Image2")->setToolTip(kSicherungenHinweis);
    auto* open = new QShortcut(QKeySequence(kSicherungenKuerzel), this);
    open->setContext(Qt::WindowShortcut);
    connect(open, &QShortcut::activated, this, &TFKLW::openBackupPanel);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), widgets_.widget("p_admin"));
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { run("p_admin", p_adminEscape); });

    QWidget* seasonData = widgets_.widget("bt_saisondaten");
    seasonData->setToolTip(seasonData->toolTip() + QStringLiteral(" (Strg+Umschalt+D)"));
    auto* read = new QShortcut(QKeySequence(kSaisondatenKuerzel), this);
    read->setContext(Qt::WindowShortcut);
    connect(read, &QShortcut::activated, this, [this] { run("bt_saisondaten", clickHandler("bt_saisondaten")); });
}

void TFKLW::openBackupPanel()
{
    QWidget* panel = widgets_.widget("p_admin");
    if (QWidget* before = focusWidget(); before && !panel->isAncestorOf(before))
        focusBeforePanel_ = before;
    run("Image2", clickHandler("Image2"));
    // Leaving a field may move the focus on by itself (the match day hands it to the
    // league); the open panel keeps it.
    QWidget* list = widgets_.widget("DBGrid1");
    if (list->isVisible() && !list->hasFocus())
        list->setFocus(Qt::OtherFocusReason);
}

// The focus goes back where it was before the panel opened, whichever way the panel closes.
void TFKLW::backupPanelClosing(const QWidget* widget)
{
    QWidget* panel = widgets_.widget("p_admin");
    // The window's own focus: while the restore question is open the box has the keyboard.
    if (widget != panel || !panel->isAncestorOf(focusWidget()))
        return;
    if (focusBeforePanel_ && focusBeforePanel_->isVisible() && focusBeforePanel_->isEnabled())
        focusBeforePanel_->setFocus(Qt::OtherFocusReason);
}

bool TFKLW::restoresFromList(const QKeyEvent& key, const QWidget* widget)
{
    if ((key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) || widget != widgets_.widget("DBGrid1") ||
        widget != QApplication::focusWidget())
        return false;
    run("bt_laden", clickHandler("bt_laden"));
    return true;
}

// As a click on the button: the focus moves onto it first, so the field being left runs
// its exit handler (a value just typed is stored, or refused) before the button's own.
void TFKLW::pressByKeyboard(QAbstractButton* button)
{
    if (!button->isVisible() || !button->isEnabled())
        return;
    if (QApplication::focusWidget() != button)
        button->setFocus(Qt::ShortcutFocusReason);
    button->click();
}

bool TFKLW::opensChoice(const QKeyEvent& key) const
{
    const auto modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_F4 && modifiers == Qt::NoModifier) ||
           (key.key() == Qt::Key_Down && modifiers == Qt::AltModifier);
}

// The choice of the player whose sets the field holds; nullptr for any other widget.
QComboBox* TFKLW::choiceOfSetsField(const QWidget* field) const
{
    for (const Game& s : kSingles) {
        if (widgets_.widget(s.homeSets) == field)
            return qobject_cast<QComboBox*>(widgets_.widget(s.homeChoice));
        if (widgets_.widget(s.guestSets) == field)
            return qobject_cast<QComboBox*>(widgets_.widget(s.guestChoice));
    }
    return nullptr;
}

}  // namespace klw
