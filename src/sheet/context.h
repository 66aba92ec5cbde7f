#pragma once
// Everything a handler may reach: the sheet, what the handlers remember between events, the
// screen services, the data module with the window's queries, the autosave timer and the
// clock. Every service is always there; the window owns one context, tests build theirs
// with scripted services.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

#include "sheet/database_failure.h"
#include "sheet/handler_state.h"
#include "sheet/services.h"
#include "sheet/spielbogen.h"

class QTimer;

namespace klw {

class TDM_SYS;
struct Queries;

struct Context {
    Context(Spielbogen& s, HandlerState& st, Dialogs& d, Focus& f, Windows& w, TDM_SYS& dm, Queries& q,
            QTimer& autosave)
        : sheet(s), state(st), dialogs(d), focus(f), windows(w), DM_SYS(dm), queries(q), Timer1(autosave)
    {}

    Spielbogen& sheet;
    HandlerState& state;
    Dialogs& dialogs;
    Focus& focus;
    Windows& windows;
    TDM_SYS& DM_SYS;  // the query operations
    // ABSDatabase1 and the six named queries of the window. ABSDatabase1 is connected by
    // ProgrammStart; until then, or when that failed, every statement fails with the
    // engine's error.
    Queries& queries;
    QTimer& Timer1;  // autosave
    std::function<QDate()> today = [] { return QDate::currentDate(); };
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    QString programFolder;  // folder of the executable, with its trailing '/'
};

// Runs one handler as the window's event handling does: a failure shows its text in the
// general error box and the program goes on with the sheet as it stands.
template <typename F> void dispatch(Dialogs& dialogs, F&& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        dialogs.error(failureText(e));
    }
}

}  // namespace klw
