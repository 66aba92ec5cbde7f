// Not a test program: a build of this file must fail, because a window test asks for a
// widget that the window does not have. The CTest entry misspelt_widget_does_not_compile
// checks that the compiler stops at the name check (and not at anything else in here).
#include "window/tfklw.h"

QWidget* widget(klw::TFKLW& window)
{
    window.control("bt_druck");  // a real button compiles
    return window.control("bt_drukc");
}
