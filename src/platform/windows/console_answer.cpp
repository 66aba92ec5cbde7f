// A Windows GUI program starts without a console: started from a console (cmd, PowerShell)
// its standard handles lead nowhere until it attaches to the console of its parent. The
// answer is written through the handles themselves: the C runtime's stdout of a GUI
// program is not open, and reopening it on the console fails in some runtimes.
#include "lifecycle/console_answer.h"

#include <windows.h>

namespace klw {

namespace {

bool leadsSomewhere(HANDLE handle)
{
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return false;
    const DWORD type = GetFileType(handle);
    return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE || type == FILE_TYPE_CHAR;
}

// The handle of standard output or error, after attaching to the parent's console where it
// leads nowhere. Null when there is no console to write to (started from the Explorer).
HANDLE answerHandle(DWORD which)
{
    const HANDLE own = GetStdHandle(which);
    if (leadsSomewhere(own))
        return own;
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED)
        return nullptr;  // ERROR_ACCESS_DENIED: already attached by the other stream
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE)
        return nullptr;
    SetStdHandle(which, console);
    return console;
}

// Writes to a console as its own characters, umlauts included, whatever its code page;
// true when the handle is one.
bool writeConsole(HANDLE handle, const QString& text)
{
    DWORD mode = 0;
    DWORD written = 0;
    if (!GetConsoleMode(handle, &mode))
        return false;
    WriteConsoleW(handle, reinterpret_cast<const wchar_t*>(text.utf16()), DWORD(text.size()), &written, nullptr);
    return true;
}

void writeBytes(HANDLE handle, const QByteArray& bytes)
{
    DWORD written = 0;
    WriteFile(handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr);
}

void write(DWORD which, const QString& text)
{
    if (text.isEmpty())
        return;
    const HANDLE handle = answerHandle(which);
    if (!handle || writeConsole(handle, text))
        return;
    // Into a file or a pipe as a console program writes text: the system's code page, CR LF.
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    writeBytes(handle, lines.toLocal8Bit());
}

void writeData(DWORD which, const QByteArray& utf8)
{
    if (utf8.isEmpty())
        return;
    const HANDLE handle = answerHandle(which);
    if (!handle || writeConsole(handle, QString::fromUtf8(utf8)))
        return;
    writeBytes(handle, utf8);
}

}  // namespace

void printCommandLineAnswer(const QString& out, const QString& err)
{
    write(STD_OUTPUT_HANDLE, out);
    write(STD_ERROR_HANDLE, err);
}

void printCommandLineData(const QByteArray& out, const QString& err)
{
    writeData(STD_OUTPUT_HANDLE, out);
    writeData(STD_ERROR_HANDLE, err.toUtf8());
}

}  // namespace klw
