// Character sets on Windows: MLang names the code page of a MIME character set, and
// MultiByteToWideChar converts, refusing bytes that are not valid in it.
#include "output/charset.h"

// windows.h first: mlang.h uses its types.
#include <windows.h>

#include <mlang.h>

namespace klw {

namespace {

// mingw-w64's uuid library has MLang's class but not this interface.
const IID kIMultiLanguage2 = {0xdccfc164, 0x2b38, 0x11d2, {0xb7, 0xec, 0x00, 0xc0, 0x4f, 0x8f, 0x5d, 0x9a}};

// The Windows code page of a MIME character set name; 0 when MLang does not know it.
UINT codePageOf(const QByteArray& charset)
{
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)))
        return 0;
    UINT codePage = 0;
    IMultiLanguage2* multiLanguage = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_CMultiLanguage, nullptr, CLSCTX_INPROC_SERVER, kIMultiLanguage2,
                                   reinterpret_cast<void**>(&multiLanguage)))) {
        const QString name = QString::fromLatin1(charset);
        BSTR bstr = SysAllocString(reinterpret_cast<const OLECHAR*>(name.utf16()));
        MIMECSETINFO info{};
        if (bstr && SUCCEEDED(multiLanguage->GetCharsetInfo(bstr, &info)))
            codePage = info.uiInternetEncoding;
        SysFreeString(bstr);
        multiLanguage->Release();
    }
    CoUninitialize();
    return codePage;
}

}  // namespace

std::optional<QString> decodeCharset(const QByteArray& bytes, const QByteArray& charset)
{
    const UINT codePage = codePageOf(charset);
    if (codePage == 0)
        return std::nullopt;
    if (bytes.isEmpty())
        return QString();
    const int length =
        MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.constData(), int(bytes.size()), nullptr, 0);
    if (length <= 0)
        return std::nullopt;
    std::wstring wide(size_t(length), L'\0');
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.constData(), int(bytes.size()), wide.data(), length);
    return QString::fromStdWString(wide);
}

}  // namespace klw
