// The version record on Windows: the program's own VERSIONINFO resource, read through the
// version API from the file the running program was started from.
#include "sheet/version.h"

#include <windows.h>

namespace klw {

QByteArray versionRecord()
{
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length == MAX_PATH)
        return {};
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(path, &handle);
    if (size == 0)
        return {};
    QByteArray record(qsizetype(size), '\0');
    if (!GetFileVersionInfoA(path, handle, size, record.data()))
        return {};
    return record;
}

}  // namespace klw
