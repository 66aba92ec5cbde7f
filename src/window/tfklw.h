#pragma once
// The main window: the match sheet on its design canvas. It builds its widgets from the
// sheet's field list, binds each to its field both ways, and routes focus-outs, clicks and
// picks to the handlers. It holds no sheet data of its own.

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "data/queries.h"
#include "lifecycle/crash_recovery.h"
#include "lifecycle/events.h"
#include "lifecycle/start.h"
#include "sheet/context.h"
#include "sheet/spielbogen.h"
#include "window/full_field_typing.h"
#include "window/line_paste.h"
#include "window/qt_services.h"
#include "window/qt_windows.h"
#include "window/sheet_zoom.h"

class QAbstractButton;
class QComboBox;
class QKeyEvent;
class QLabel;
class QScrollArea;

namespace klw {

class TDM_SYS;
class TDM_DAT;

class TFKLW : public QMainWindow {
    Q_OBJECT
public:
    // `dialogs` replaces the window's own message boxes and `programFolder` the folder of

    // the executable (tests script the one and point the other elsewhere); `options` are
    // the command line's.
    TFKLW(TDM_SYS& dmSys, TDM_DAT& dmDat, Dialogs* dialogs = nullptr, const QString& programFolder = {},
          const StartOptions& options = {});
    ~TFKLW() override;

    Spielbogen& sheet() { return sheet_; }
    Context& context() { return context_; }
    // The widget of a field or control; nullptr for one the window has not built.
    QWidget* control(ControlId name) const { return widgets_.widget(name); }

    // The design canvas; the sheet on it is laid out at the design size times `zoom()`.
    static constexpr int kCanvasWidth = 1022;
    static constexpr int kCanvasHeight = 736;
    double zoom() const { return zoom_.zoom(); }
    // The sheet's own size on the design canvas: its controls and a small margin.
    QSize sheetSize() const { return sheetSize_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    // The season data's question at start, once the window system has put the window on
    // the screen (looked at every 20 ms, up to two seconds).
    static constexpr int kExposureTries = 100;
    void offerSeasonDataOnTheScreen(int triesLeft);

    void buildSheet(QWidget* canvas);
    QWidget* addField(FieldId name, const QRect& geometry, QWidget* parent = nullptr);
    QAbstractButton* addButton(ControlId name, const QRect& geometry, const QString& caption,
                               const QString& hint = QString(), const QString& picture = QString(),
                               QWidget* parent = nullptr);
    QLabel* addCaption(const QString& text, int x, int y, QWidget* parent = nullptr, bool bold = false);
    void bindField(const FieldDef& def, QWidget* widget);
    void showField(FieldId name);
    void applyTabOrder();
    // The colours the window sets on its own, kept readable on the palette's background.
    void applyColours();
    void run(ControlId sender, Handler handler);
    void announceFocusAgain();

    // The keyboard's own ways (tfklw_keys.cpp): the buttons' shortcuts, and a game's
    // choice opened from its sets field.
    void addKeyboardWays();
    void pressByKeyboard(QAbstractButton* button);
    QComboBox* choiceOfSetsField(const QWidget* field) const;
    bool opensChoice(const QKeyEvent& key) const;
    // The backup panel opened by the picture or its shortcut, with the focus in its list;
    // Enter in the list restores the marked row.
    void addBackupPanelKeys();
    void openBackupPanel();
    bool restoresFromList(const QKeyEvent& key, const QWidget* widget);
    void backupPanelClosing(const QWidget* widget);

    // The sheet's size on the screen (tfklw_zoom.cpp): fitted to the window, or as the
    // zoom keys set it and the next start finds it.
    void addZoomKeys();
    void measureSheet();
    void setZoom(double zoom);
    void fitToWindow();
    void zoomBy(int steps);
    void zoomToFit();
    void resizeCanvas();
    // Where a control's design place lies on the sheet as it is drawn.
    QRect onSheet(ControlId name, const QRect& design) const;

    Spielbogen sheet_;
    QtDialogs qtDialogs_{this};
    Dialogs& dialogs_;
    NamedWidgets<ControlId> widgets_;
    WidgetFocus focus_{widgets_};
    LinePaste* linePaste_ = nullptr;  // one-line fields: pasted line breaks, texts too long
    FullFieldTyping* fullFieldTyping_ = nullptr;  // the sets fields: a typed digit replaces the one there
    Queries queries_;  // ABSDatabase1 and the six named queries
    QtWindows windows_;
    QTimer Timer1;
    QTimer Timer2;
    HandlerState state_;
    Context context_;
    QWidget* canvas_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    SheetZoom zoom_;
    QSize sheetSize_;
    bool fitted_ = true;  // the zoom follows the window's size
    StartOptions options_;
    bool shownOnce_ = false;
    RunMark runMark_;  // held from the start until the window closes
    QPointer<QWidget> focusBeforePanel_;
};

}  // namespace klw
