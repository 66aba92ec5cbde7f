// A Windows GUI program starts without a console: started from a console (cmd, PowerShell)
// its standard handles lead nowhere until it attaches to the console of its parent.
#include "lifecycle/parent_console.h"

#include <windows.h>

#include <cstdio>

namespace klw {

namespace {

// A handle redirected into a file or a pipe is kept; anything else (no handle, or the
// parent's console handle, which is of no use without the console) is replaced.
bool leadsNowhere(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return true;
    const DWORD type = GetFileType(handle);
    return type != FILE_TYPE_DISK && type != FILE_TYPE_PIPE;
}

}  // namespace

void useParentConsole()
{
    const bool out = leadsNowhere(STD_OUTPUT_HANDLE);
    const bool err = leadsNowhere(STD_ERROR_HANDLE);
    if (!out && !err)
        return;
    // Started from the Explorer or the Start menu there is no parent console: the text
    // then goes nowhere, as it would from any Windows program.
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (out)
        std::freopen("CONOUT$", "w", stdout);
    if (err)
        std::freopen("CONOUT$", "w", stderr);
}

}  // namespace klw
