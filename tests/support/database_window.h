#pragma once
// The real main window over a fresh copy of the shipped database, shown: its message boxes
// answered by a script, or, with `realBoxes`, shown as Qt's own for a ModalAnswerer.

#include <QtTest>
#include <memory>

#include "data/dm_sys.h"
#include "output/dm_dat.h"
#include "support/fakes.h"
#include "support/testdatabase.h"
#include "window/tfklw.h"

namespace klw::test {

struct DatabaseWindow {
    TestDatabase database;
    ScriptedScreen dialogs;
    TDM_SYS dmSys;
    TDM_DAT dmDat;
    std::unique_ptr<TFKLW> window;

    explicit DatabaseWindow(bool realBoxes = false)
        : window(std::make_unique<TFKLW>(dmSys, dmDat, realBoxes ? nullptr : &dialogs, database.programFolder()))
    {}
    // Shows the window; false when it is not shown on the screen.
    bool show()
    {
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }
};

}  // namespace klw::test
