// Character sets on Windows: MLang names the code page of a MIME character set, and
// MultiByteToWideChar converts from it.
#include <windows.h>
// after windows.h, which it needs
#include <mlang.h>

#include "output/charset.h"

namespace klw {

namespace {

// mingw-w64's uuid library has the class of MLang but not this interface.
const IID kIMultiLanguage = {0x275c23e1, 0x3747, 0x11d0, {0x9f, 0xea, 0x00, 0xaa, 0x00, 0x3f, 0x86, 0x46}};

// The code page of the character set; 0 when MLang does not know it.
UINT codePage(const QByteArray& charset)
{
    // COM as the thread has it (the window's thread has it already), else for this call.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    UINT seite = 0;
    IMultiLanguage* mlang = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_CMultiLanguage, nullptr, CLSCTX_INPROC_SERVER, kIMultiLanguage,
                                   reinterpret_cast<void**>(&mlang)))) {
        BSTR name = SysAllocString(QString::fromLatin1(charset).toStdWString().c_str());
        MIMECSETINFO info{};
        if (name && SUCCEEDED(mlang->GetCharsetInfo(name, &info)))
            seite = info.uiInternetEncoding;
        SysFreeString(name);
        mlang->Release();
    }
    if (SUCCEEDED(com))
        CoUninitialize();
    return seite;
}

}  // namespace

std::optional<QString> decodeCharset(const QByteArray& bytes, const QByteArray& charset)
{
    const UINT seite = codePage(charset);
    if (seite == 0)
        return std::nullopt;
    if (bytes.isEmpty())
        return QString();
    // A few code pages (ISO-2022, UTF-7) take no flags.
    DWORD flags = MB_ERR_INVALID_CHARS;
    int laenge = MultiByteToWideChar(seite, flags, bytes.constData(), int(bytes.size()), nullptr, 0);
    if (laenge == 0 && GetLastError() == ERROR_INVALID_FLAGS) {
        flags = 0;
        laenge = MultiByteToWideChar(seite, flags, bytes.constData(), int(bytes.size()), nullptr, 0);
    }
    if (laenge == 0)
        return std::nullopt;
    QString text(laenge, Qt::Uninitialized);
    MultiByteToWideChar(seite, flags, bytes.constData(), int(bytes.size()), reinterpret_cast<wchar_t*>(text.data()),
                        laenge);
    return text;
}

}  // namespace klw
