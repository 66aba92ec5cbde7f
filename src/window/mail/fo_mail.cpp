/*
 * Builds the fixed-size mail dialog and keeps its widgets and form_ in step. Every control is
 * registered under a MailControlId in widgets_; edits in the widgets are copied into form_ through
 * their change signals. Buttons, double clicks and clicks on the window run FO_MAIL handlers
 * through run on context_, after which showForm writes form_ back into the widgets and the window
 * closes once form_.closed is set. While a send runs, context_.sending disables the window through
 * setBusy.
 */
#include "window/mail/fo_mail.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>

#include "output/dm_dat_mail.h"
#include "sheet/context.h"
#include "window/line_paste.h"

namespace klw {

namespace {

// setText resets the cursor and the undo history, so equal text is left alone when showForm runs
// after every handler.
void setzen(QLineEdit* edit, const QString& text)
{
    if (edit->text() != text)
        edit->setText(text);
}

// Rebuilds the list only when its texts differ. Signals stay blocked because clear and
// setCurrentRow emit currentRowChanged, whose slot would write their row, such as -1, into form_'s
// index.
void setzen(QListWidget* liste, const QStringList& eintraege, int index, bool sichtbar)
{
    QStringList jetzt;
    for (int i = 0; i < liste->count(); ++i)
        jetzt << liste->item(i)->text();
    if (jetzt != eintraege) {
        QSignalBlocker still(liste);
        liste->clear();
        liste->addItems(eintraege);
    }
    if (liste->currentRow() != index) {
        QSignalBlocker still(liste);
        liste->setCurrentRow(index);
    }
    liste->setVisible(sichtbar);
    // The lists overlap the fields below them (lb_adressen spans from y 35 to 210), so a shown
    // list is put on top.
    if (sichtbar)
        liste->raise();
}

}  // namespace

TFO_FMAIL::TFO_FMAIL(QWidget* owner, TDM_DAT_Mail& dmDat, Dialogs* dialogs)
    : QDialog(owner), dialogs_(dialogs ? *dialogs : qtDialogs_), context_{form_, dialogs_, focus_, dmDat}
{
    setObjectName(QStringLiteral("FO_MAIL"));
    setWindowTitle(QStringLiteral("Mailversand"));
    // Only a title hint with CustomizeWindowHint leaves the title bar without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(kWidth, kHeight);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

    const QIcon oeffnen = style()->standardIcon(QStyle::SP_DialogOpenButton);
    const QIcon leeren = style()->standardIcon(QStyle::SP_TrashIcon);

    button("bt_an", {7, 13, 35, 25}, QStringLiteral("An:"), {}, FO_MAIL::bt_anClick);
    f_an = add(new QLineEdit(this), "f_an", {56, 15, 610, 21});
    lb_adressen = add(new QListWidget(this), "lb_adressen", {56, 35, 250, 175});
    button("bt_ancc", {7, 45, 35, 25}, QStringLiteral("CC:"), {}, FO_MAIL::bt_anccClick);
    f_ancc = add(new QLineEdit(this), "f_ancc", {56, 45, 610, 21});
    lb_adressencc = add(new QListWidget(this), "lb_adressencc", {56, 65, 250, 175});
    f_betreff = add(new QLineEdit(this), "f_betreff", {56, 75, 610, 21});
    f_memo = add(new QTextEdit(this), "f_memo", {7, 105, 660, 350});
    f_anhang = add(new QLineEdit(this), "f_anhang", {56, 470, 540, 21});
    button("bt_pfad1", {644, 468, 25, 25}, {}, oeffnen, FO_MAIL::bt_pfad1Click);
    button("bt_leeren", {608, 468, 25, 25}, {}, leeren, FO_MAIL::bt_leerenClick);
    button("bt_senden", {228, 500, 150, 25}, QStringLiteral("&Senden"),
           style()->standardIcon(QStyle::SP_DialogOkButton), FO_MAIL::bt_sendenClick);
    button("bt_close", {392, 500, 150, 25}, QStringLiteral("ende"), style()->standardIcon(QStyle::SP_DialogCloseButton),
           FO_MAIL::bt_closeClick);

    auto* label3 = add(new QLabel(QStringLiteral("Betreff:"), this), "Label3", {15, 80, 40, 13});
    auto* label1 = add(new QLabel(QStringLiteral("Anhang"), this), "Label1", {7, 475, 45, 13});
    label3->adjustSize();
    label1->adjustSize();
    // Tab moves on from the mail text instead of typing a tab character into it.
    f_memo->setTabChangesFocus(true);

    // What a screen reader calls each control.
    struct Spoken {
        MailControlId control;
        const char* name;
    };
    const Spoken spoken[] = {
        {"bt_an", "Empfänger aus der Adressliste"},
        {"f_an", "An"},
        {"lb_adressen", "Adressliste An"},
        {"bt_ancc", "Kopie-Empfänger aus der Adressliste"},
        {"f_ancc", "CC"},
        {"lb_adressencc", "Adressliste CC"},
        {"f_betreff", "Betreff"},
        {"f_memo", "Text der Mail"},
        {"f_anhang", "Anhang"},
        {"bt_pfad1", "Anhang auswählen"},
        {"bt_leeren", "Anhang leeren"},
        {"bt_senden", "Senden"},
        {"bt_close", "Mailversand beenden"},
    };
    // Every name listed here was built above, so widget() returns no null pointer.
    for (const auto& [control, name] : spoken)
        widgets_.widget(control)->setAccessibleName(QString::fromUtf8(name));

    // One-line fields take a pasted line break as a blank and refuse a text too long for them.
    auto* einfuegen = new LinePaste(dialogs_, this);
    for (QLineEdit* feld : {f_an, f_ancc, f_betreff, f_anhang})
        einfuegen->watch(feld);

    // The window's tab order; the pickers are reached with the mouse.
    const MailControlId reihenfolge[] = {"bt_an",         "f_an",      "lb_adressen", "bt_ancc",  "f_ancc",
                                         "lb_adressencc", "f_betreff", "f_memo",      "f_anhang", "bt_pfad1",
                                         "bt_leeren",     "bt_senden", "bt_close"};
    // Links each control to the next in the list: 13 names give 12 links.
    for (size_t i = 1; i < std::size(reihenfolge); ++i)
        setTabOrder(widgets_.widget(reihenfolge[i - 1]), widgets_.widget(reihenfolge[i]));

    // The handlers report the start and end of a send through this callback.
    context_.sending = [this](bool running) { setBusy(running); };

    // setzen's setText also fires these, writing the same text back into form_.
    connect(f_an, &QLineEdit::textChanged, this, [this](const QString& t) { form_.f_an = t; });
    connect(f_ancc, &QLineEdit::textChanged, this, [this](const QString& t) { form_.f_ancc = t; });
    connect(f_betreff, &QLineEdit::textChanged, this, [this](const QString& t) { form_.f_betreff = t; });
    connect(f_anhang, &QLineEdit::textChanged, this, [this](const QString& t) { form_.f_anhang = t; });
    connect(f_memo, &QTextEdit::textChanged, this, [this] { form_.f_memo = f_memo->toPlainText(); });
    connect(lb_adressen, &QListWidget::currentRowChanged, this, [this](int row) { form_.lb_adressenIndex = row; });
    connect(lb_adressencc, &QListWidget::currentRowChanged, this, [this](int row) { form_.lb_adressenccIndex = row; });
    connect(lb_adressen, &QListWidget::itemDoubleClicked, this, [this] { run(FO_MAIL::lb_adressenDblClick); });
    connect(lb_adressencc, &QListWidget::itemDoubleClicked, this, [this] { run(FO_MAIL::lb_adressenccDblClick); });
    // Shows form_'s starting contents before the dialog opens.
    showForm();
}

template <typename W> W* TFO_FMAIL::add(W* widget, MailControlId name, const QRect& geometry)
{
    widget->setObjectName(name.name());
    widget->setGeometry(geometry);
    widgets_.insert(name, widget);
    return widget;
}

void TFO_FMAIL::button(MailControlId name, const QRect& geometry, const QString& caption, const QIcon& icon,
                       void (*handler)(MailContext&))
{
    QAbstractButton* b = nullptr;
    // Without a caption the button is an icon-only tool button, given StrongFocus so Tab and a
    // click both focus it.
    if (caption.isEmpty()) {
        auto* glyph = new QToolButton(this);
        glyph->setIcon(icon);
        glyph->setFocusPolicy(Qt::StrongFocus);
        b = glyph;
    } else {
        auto* push = new QPushButton(icon, caption, this);
        // Enter in a field must not press a push button as the default.
        push->setAutoDefault(false);
        b = push;
    }
    add(b, name, geometry);
    connect(b, &QAbstractButton::clicked, this, [this, handler] { run(handler); });
}

void TFO_FMAIL::prefill(const MailDraft& draft)
{
    form_.f_betreff = draft.subject;
    form_.f_an = draft.to;
    form_.f_memo = draft.lines.join(QLatin1Char('\n'));
    form_.f_anhang = attachmentText(draft.attachments);
    showForm();
}

void TFO_FMAIL::run(void (*handler)(MailContext&))
{
    // The handler only changes form_ and context_; the widgets follow in showForm right after, and
    // a handler that set form_.closed ends the dialog with accept.
    dispatch(dialogs_, [&] { handler(context_); });
    showForm();
    if (form_.closed)
        accept();
}

void TFO_FMAIL::showForm()
{
    setzen(f_an, form_.f_an);
    setzen(f_ancc, form_.f_ancc);
    setzen(f_betreff, form_.f_betreff);
    setzen(f_anhang, form_.f_anhang);
    if (f_memo->toPlainText() != form_.f_memo)
        f_memo->setPlainText(form_.f_memo);
    setzen(lb_adressen, form_.lb_adressen, form_.lb_adressenIndex, form_.lb_adressenVisible);
    setzen(lb_adressencc, form_.lb_adressencc, form_.lb_adressenccIndex, form_.lb_adressenccVisible);
}

void TFO_FMAIL::setBusy(bool running)
{
    // While the mail program works the window takes no input and shows a busy cursor.
    if (running) {
        // QPointer becomes null if that widget is deleted during the send, so the later setFocus
        // is skipped. Disabling the dialog drops the focus, which is why it is remembered.
        focusBefore_ = QApplication::focusWidget();
        setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
        setEnabled(true);
        if (focusBefore_)
            focusBefore_->setFocus(Qt::OtherFocusReason);
    }
}

void TFO_FMAIL::mousePressEvent(QMouseEvent* event)
{
    QDialog::mousePressEvent(event);
    // Runs FormClick for a press on the window's own area or one that a child leaves to it, after
    // the dialog's own handling.
    run(FO_MAIL::FormClick);
}

void TFO_FMAIL::keyPressEvent(QKeyEvent* event)
{
    // The window closes through "ende" or after a send only; Escape does not close it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFO_FMAIL::closeEvent(QCloseEvent* event)
{
    // Any close request, such as Alt+F4, is refused until a handler has set form_.closed.
    if (form_.closed)
        event->accept();
    else
        event->ignore();
}

}  // namespace klw
