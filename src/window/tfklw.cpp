#include "window/tfklw.h"

#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWindow>
#include <utility>

#include "base/text.h"
#include "lifecycle/season_data_intake.h"
#include "lifecycle/start.h"
#include "sheet/tables.h"
#include "snapshots/snapshots.h"
#include "window/accessible_names.h"
#include "window/choice_box.h"
#include "window/contrast.h"

// The pictures live in the static core library; this pulls them into the program.
static void initPictures()
{
    Q_INIT_RESOURCE(pictures);
}

namespace klw {

namespace {

QStringList comboItems(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// The sheet text of the date field: its unfilled places are blanks (the empty field is
// "  .  .    "), and a day or month of one digit has its blank in front (" 1. 8.2006").
// Qt's mask fills optional places from the left and drops them from text(); its display
// text still has every place.
QString dateText(const QLineEdit* edit)
{
    QString t = edit->displayText().replace(QLatin1Char('_'), QLatin1Char(' '));
    for (int group : {0, 3}) {
        if (group + 1 < t.size() && t[group].isDigit() && t[group + 1] == QLatin1Char(' '))
            std::swap(t[group], t[group + 1]);
    }
    return t;
}

QString sheetText(const QLineEdit* edit)
{
    return edit->inputMask().isEmpty() ? edit->text() : dateText(edit);
}

// The date field marks its unfilled places with '_' while the user types in it; once left
// it shows the sheet's text, blanks as blanks (" 1. 8.2006"), as the report prints it.
const QString kDateMask = QStringLiteral("09.09.9999;");
constexpr QChar kTypingBlank = u'_';
constexpr QChar kShownBlank = u' ';

// Qt names the blank after the mask, except the default blank ' '.
QChar dateBlank(const QLineEdit* edit)
{
    const QString mask = edit->inputMask();
    return mask.size() == kDateMask.size() + 1 ? mask.back() : kShownBlank;
}

void setDateText(QLineEdit* edit, const QString& text)
{
    edit->setText(QString(text).replace(QLatin1Char(' '), dateBlank(edit)));
}

void showDateWith(QLineEdit* edit, QChar blank)
{
    if (dateBlank(edit) == blank)
        return;
    const QString text = dateText(edit);
    edit->setInputMask(kDateMask + blank);
    setDateText(edit, text);
}

QLineEdit* dateField(QWidget* widget)
{
    auto* edit = qobject_cast<QLineEdit*>(widget);
    return edit && !edit->inputMask().isEmpty() ? edit : nullptr;
}

// Read-only fields: black on silver, whatever the desktop's palette says.
const QColor kSilver(0xC0, 0xC0, 0xC0);
const QColor kPurple(0x80, 0x00, 0x80);
const QColor kStatusBlue(Qt::blue);

}  // namespace

TFKLW::TFKLW(TDM_SYS& dmSys, TDM_DAT& dmDat, Dialogs* dialogs, const QString& programFolder,
             const StartOptions& options)
    : dialogs_(dialogs ? *dialogs : qtDialogs_),
      windows_(*this, dmSys, queries_, dmDat, dialogs),
      context_{sheet_, state_, dialogs_, focus_, windows_, dmSys, queries_, Timer1},
      options_(options)
{
    initPictures();
    context_.programFolder =
        programFolder.isEmpty() ? QCoreApplication::applicationDirPath() + QLatin1Char('/') : programFolder;

    setWindowTitle(kWindowTitle);
    linePaste_ = new LinePaste(dialogs_, this);
    fullFieldTyping_ = new FullFieldTyping(this);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("ScrollBox"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);  // the sheet scrolls; Tab never stops on it
    canvas_ = new QWidget;
    canvas_->setObjectName(QStringLiteral("canvas"));
    canvas_->setFixedSize(kCanvasWidth, kCanvasHeight);
    buildSheet(canvas_);
    measureSheet();
    scroll_->setWidget(canvas_);
    setCentralWidget(scroll_);
    applyTabOrder();
    addKeyboardWays();
    addZoomKeys();
    applyColours();

    connect(&sheet_, &Spielbogen::textChanged, this, &TFKLW::showField);
    connect(&sheet_, &Spielbogen::stateChanged, this, &TFKLW::showField);
    connectChangeHandlers(context_);
    qApp->installEventFilter(this);

    Timer1.setInterval(300000);
    connect(&Timer1, &QTimer::timeout, this, [this] { run("Timer1", Timer1Timer); });
    Timer2.setInterval(1000);
    connect(&Timer2, &QTimer::timeout, this, [this] { run("Timer2", Timer2Timer); });
    Timer1.start();
    Timer2.start();

    FormCreate();
}

TFKLW::~TFKLW()
{
    // The widgets go first, while the sheet they are bound to still exists: closing the
    // window moves the focus out of them one last time.
    qApp->removeEventFilter(this);
    Timer1.stop();
    Timer2.stop();
    delete takeCentralWidget();
}

void TFKLW::FormCreate()
{
    // The window takes the screen's free area, beside and above the desktop's panels; a
    // window manager fits it there with its frame. Windows puts the frame around the client
    // area it is given, and where it does not maximize the window (under Wine without a
    // window manager) the frame would reach past the screen's edge: there the client area
    // is the free area less the frame, which Windows knows once the window exists.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
#ifdef Q_OS_WIN
        winId();
        // The margins come rounded to whole device-independent pixels; at 125 % a margin
        // rounded down would put the frame's last row past the edge, one pixel less does not.
        if (QWindow* window = windowHandle())
            area = area.marginsRemoved(window->frameMargins()).adjusted(0, 0, -1, -1);
#endif
        setGeometry(area);
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    dispatch(dialogs_, [this] { setWindowTitle(ProgrammStart(context_)); });
}

void TFKLW::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    dispatch(dialogs_, [this] { FormShow(context_, options_); });
    // The crash question, which makes this run's mark before anything can be stored, comes
    // in the first turn of the event loop; the season data's question after it.
    QTimer::singleShot(0, this, [this] {
        dispatch(dialogs_, [this] { offerCrashRecovery(context_, runMark_); });
        offerSeasonDataOnTheScreen(kExposureTries);
    });
}

void TFKLW::offerSeasonDataOnTheScreen(int triesLeft)
{
    // The window system puts the window on the screen some time after it is shown (under
    // Wine noticeably later); the question waits for it, so that it has the sheet behind it.
    if (triesLeft > 0 && !(windowHandle() && windowHandle()->isExposed())) {
        QTimer::singleShot(20, this, [this, triesLeft] { offerSeasonDataOnTheScreen(triesLeft - 1); });
        return;
    }
    dispatch(dialogs_, [this] {
        if (!options_.seasonDataFile.isEmpty())
            readSeasonDataFile(context_, options_.seasonDataFile);
        else
            offerSeasonData(context_, options_.offeredSeasonData);
    });
}

void TFKLW::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    // The program's clean end: the door button and the window's close box both come here.
    if (const QString failure = runMark_.end(); !failure.isEmpty())
        dialogs_.error(failure);
}

void TFKLW::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // A new desktop palette, or the background colour chosen for the evening.
    if (event->type() == QEvent::PaletteChange && canvas_)
        applyColours();
}

void TFKLW::applyColours()
{
    if (QWidget* status = widgets_.widget("l_sicherung")) {
        // The sheet's background is the window's, also after a colour was chosen.
        const QColor background = palette().color(QPalette::Window);
        QPalette p = status->palette();
        p.setColor(QPalette::WindowText, readableOn(kStatusBlue, background));
        status->setPalette(p);
    }
}

void TFKLW::run(ControlId sender, Handler handler)
{
    if (handler)
        dispatch(dialogs_, [&] { handler(context_, sender); });
}

// --- building the canvas -------------------------------------------------------------

QLabel* TFKLW::addCaption(const QString& text, int x, int y, QWidget* parent, bool bold)
{
    auto* label = new QLabel(text, parent ? parent : canvas_);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    label->move(x, y);
    label->adjustSize();
    return label;
}

QAbstractButton* TFKLW::addButton(ControlId name, const QRect& geometry, const QString& caption, const QString& hint,
                                  const QString& picture, QWidget* parent)
{
    QAbstractButton* button = nullptr;
    if (picture.isEmpty()) {
        button = new QPushButton(caption, parent ? parent : canvas_);
    } else {
        auto* glyph = new QToolButton(parent ? parent : canvas_);
        glyph->setText(caption);
        glyph->setIcon(QIcon(picture));
        glyph->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
        glyph->setIconSize(caption.isEmpty() ? geometry.size() - QSize(12, 12) : geometry.size() - QSize(24, 24));
        button = glyph;
    }
    const QString key = name.name();
    button->setObjectName(key);
    button->setAccessibleName(klw::accessibleName(name));
    button->setGeometry(geometry);
    button->setToolTip(hint);
    // Only the small position buttons in front of the player rows are no tab stops.
    button->setFocusPolicy(key.startsWith(QLatin1String("bt_H")) || key.startsWith(QLatin1String("bt_G"))
                               ? Qt::ClickFocus
                               : Qt::StrongFocus);
    widgets_.insert(name, button);
    connect(button, &QAbstractButton::clicked, this, [this, name] { run(name, clickHandler(name)); });
    return button;
}

QWidget* TFKLW::addField(FieldId name, const QRect& geometry, QWidget* parent)
{
    const FieldDef& def = sheet_.def(name);
    if (!parent)
        parent = canvas_;
    QWidget* w = nullptr;
    switch (def.kind) {
    case FieldKind::Edit:
    case FieldKind::MaskEdit: {
        auto* edit = new QLineEdit(parent);
        if (def.kind == FieldKind::MaskEdit)
            edit->setInputMask(kDateMask + kShownBlank);
        if (def.maxLength > 0)
            edit->setMaxLength(def.maxLength);
        if (def.readOnly) {
            edit->setReadOnly(true);
            QPalette p = edit->palette();
            p.setColor(QPalette::Base, kSilver);
            p.setColor(QPalette::Text, Qt::black);
            edit->setPalette(p);
            QFont f = edit->font();
            f.setBold(true);
            edit->setFont(f);
        }
        if (!def.readOnly) {
            linePaste_->watch(edit);
            fullFieldTyping_->watch(edit);
        }
        w = edit;
        break;
    }
    case FieldKind::Choice: {
        auto* combo = new ChoiceBox(parent);
        combo->addItems(sheet_.items(name));
        combo->lineEdit()->setAccessibleName(klw::accessibleName(name));
        linePaste_->watch(combo);
        // The match day list shows all its rows at once, the league list twenty.
        combo->setMaxVisibleItems(name == "f_spieltag" ? 19 : 20);
        w = combo;
        break;
    }
    case FieldKind::Radio: {
        auto* box = new QGroupBox(parent);
        auto* group = new QButtonGroup(box);
        const int columns = name == "rg_ergebnis" ? 3 : 1;
        const int cellWidth = geometry.width() / columns - 4;
        for (int i = 0; i < def.items.size(); ++i) {
            auto* radio = new QRadioButton(def.items[i], box);
            radio->setGeometry(4 + (i % columns) * (cellWidth + 2), 4 + (i / columns) * 20, cellWidth, 20);
            radio->setFocusPolicy(def.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
            group->addButton(radio, i);
        }
        w = box;
        break;
    }
    case FieldKind::Check:
        w = new QCheckBox(def.text, parent);
        break;
    case FieldKind::Memo: {
        auto* memo = new QPlainTextEdit(parent);
        memo->setTabChangesFocus(true);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        w = memo;
        break;
    }
    case FieldKind::Label:
        w = new QLabel(parent);
        break;
    case FieldKind::Panel: {
        auto* panel = new QFrame(parent);
        panel->setFrameShape(QFrame::Panel);
        panel->setAutoFillBackground(true);
        QPalette p = panel->palette();
        p.setColor(QPalette::Window, kPurple);
        p.setColor(QPalette::WindowText, Qt::white);
        panel->setPalette(p);
        w = panel;
        break;
    }
    }
    w->setObjectName(name.name());
    w->setAccessibleName(klw::accessibleName(name));
    w->setGeometry(geometry);
    if (def.kind == FieldKind::Label || def.kind == FieldKind::Panel)
        w->setFocusPolicy(Qt::NoFocus);
    else if (def.kind != FieldKind::Radio)
        w->setFocusPolicy(def.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    widgets_.insert(name, w);
    bindField(def, w);
    showField(name);
    if (!def.visible)
        w->hide();
    return w;
}

// Widget to sheet for what the user does; sheet to widget in showField().
void TFKLW::bindField(const FieldDef& def, QWidget* w)
{
    const FieldId name = def.id;
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        connect(edit, &QLineEdit::textEdited, this, [this, name, edit] { sheet_.setText(name, sheetText(edit)); });
    } else if (auto* combo = qobject_cast<ChoiceBox*>(w)) {
        connect(combo->lineEdit(), &QLineEdit::textEdited, this,
                [this, name](const QString& text) { sheet_.setText(name, text); });
        connect(combo, &ChoiceBox::picked, this, [this, name](int index) {
            sheet_.selectItem(name, index);
            run(name, pickHandler(name));
        });
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
        connect(memo, &QPlainTextEdit::textChanged, this,
                [this, name, memo] { sheet_.setText(name, withCrLf(memo->toPlainText())); });
    } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
        connect(check, &QCheckBox::toggled, this, [this, name](bool on) { sheet_.setChecked(name, on); });
    } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
        auto* group = box->findChild<QButtonGroup*>();
        connect(group, &QButtonGroup::idClicked, this, [this, name](int id) { sheet_.setItemIndex(name, id); });
    }
}

void TFKLW::showField(FieldId name)
{
    QWidget* w = widgets_.widget(name);
    if (!w)
        return;
    const QString& text = sheet_.text(name);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        if (sheetText(edit) != text) {
            if (dateField(edit))
                setDateText(edit, text);
            else
                edit->setText(text);
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        const QStringList& items = sheet_.items(name);
        if (comboItems(combo) != items) {
            const QSignalBlocker block(combo);
            combo->clear();
            combo->addItems(items);
            combo->setCurrentIndex(-1);
            combo->setEditText(text);
        }
        const int selected = sheet_.selectedItem(name);
        if (selected >= 0 && combo->currentIndex() != selected) {
            const QSignalBlocker block(combo);
            combo->setCurrentIndex(selected);
        }
        if (combo->currentText() != text)
            combo->setEditText(text);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
        const QString shown = withLineFeeds(text);
        if (memo->toPlainText() != shown)
            memo->setPlainText(shown);
    } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
        if (check->isChecked() != sheet_.isChecked(name)) {
            const QSignalBlocker block(check);
            check->setChecked(sheet_.isChecked(name));
        }
    } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
        auto* group = box->findChild<QButtonGroup*>();
        const int index = sheet_.itemIndex(name);
        group->setExclusive(false);
        for (QAbstractButton* b : group->buttons())
            b->setChecked(group->id(b) == index);
        group->setExclusive(true);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        // A screen reader hears the label's name (its caption) and, as its description,
        // what it shows now; Qt sends the change to the reader.
        label->setText(text);
        if (label->accessibleDescription() != text)
            label->setAccessibleDescription(text);
    }
    if (const QRect g = onSheet(name, sheet_.geometry(name)); !g.isEmpty() && w->geometry() != zoom_.scaled(g))
        zoom_.place(w, g);
    if (w->isVisibleTo(w->parentWidget()) != sheet_.isVisible(name))
        w->setVisible(sheet_.isVisible(name));
    if (name == "p_admin" && sheet_.isVisible(name)) {
        // On a sheet too small for the panel the canvas grows while it is open.
        resizeCanvas();
        scroll_->ensureWidgetVisible(w, 0, 0);
    }
}

void TFKLW::applyTabOrder()
{
    QWidget* previous = nullptr;
    for (const ControlId name : tabOrder()) {
        QWidget* w = widgets_.widget(name);
        if (!w)
            continue;
        if (auto* box = qobject_cast<QGroupBox*>(w)) {
            // A radio group is visited through its buttons.
            for (QAbstractButton* b : box->findChild<QButtonGroup*>()->buttons()) {
                if (previous)
                    setTabOrder(previous, b);
                previous = b;
            }
            continue;
        }
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
}

// --- events --------------------------------------------------------------------------

// An exit handler that moves the focus on (the match day to the league) does it while Qt is
// moving it to the next field; Qt then tells a screen reader about that next field last,
// which is not where the focus stands.
void TFKLW::announceFocusAgain()
{
    QTimer::singleShot(0, this, [] {
        if (QWidget* focused = QApplication::focusWidget()) {
            QAccessibleEvent event(focused, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        }
    });
}

bool TFKLW::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return QMainWindow::eventFilter(watched, event);

    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (restoresFromList(*key, widget))
            return true;
        if (opensChoice(*key)) {
            if (QComboBox* choice = choiceOfSetsField(widget)) {
                // The list opens over the sets field, which keeps the focus: a list taking
                // the keys is no leaving, and the focus comes back when it closes.
                choice->showPopup();
                return true;
            }
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && widget == QApplication::focusWidget() &&
            !qobject_cast<QPlainTextEdit*>(widget)) {
            // Enter works like Tab, except in the remark, where it starts a new line (Tab
            // and Shift+Tab leave it). The key still reaches the control that had the
            // focus, except a choice, which would take a typed item text as a pick.
            focusNextChild();
            return qobject_cast<QComboBox*>(widget) != nullptr;
        }
    } else if (event->type() == QEvent::Wheel && qobject_cast<QComboBox*>(widget) && !widget->hasFocus()) {
        // The wheel over a choice the user is not in scrolls the sheet; it must not change
        // a game's line-up on the way.
        QCoreApplication::sendEvent(scroll_->verticalScrollBar(), event);
        return true;
    } else if (event->type() == QEvent::Hide) {
        backupPanelClosing(widget);
        if (widget == widgets_.widget("p_admin"))
            resizeCanvas();
    } else if (event->type() == QEvent::FocusIn) {
        if (QLineEdit* date = dateField(widget))
            showDateWith(date, kTypingBlank);
    } else if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A message box, a modal window or a drop-down list taking the focus is no leaving.
        // An open list also takes the focus into its view with no reason of its own: the
        // focus has gone to a widget outside this window.
        const QWidget* next = QApplication::focusWidget();
        const bool elsewhere = next && next->window() != this;
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !elsewhere) {
            if (const auto control = widgets_.nameOf(widget)) {
                QWidget* arriving = QApplication::focusWidget();
                run(*control, exitHandler(*control));
                if (QApplication::focusWidget() != arriving)
                    announceFocusAgain();
            }
            if (QLineEdit* date = dateField(widget))
                showDateWith(date, kShownBlank);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace klw
