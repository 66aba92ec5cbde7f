/*
 * Maps a character set name to a Windows code page and converts input into UTF-8 through Windows'
 * UTF-16 functions. iconv_open refuses any target but UTF-8 and stores the code page in the handle
 * itself, iconv converts the whole input in one call, and iconv_close has nothing to free.
 */
#include "iconv.h"

#include <errno.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

/* The code page of a character set as zbar names it; 0 for one it does not know. */
static UINT code_page(const char* name)
{
    if (strcmp(name, "UTF-8") == 0)
        return CP_UTF8;
    if (strcmp(name, "SJIS") == 0)
        return 932;
    if (strcmp(name, "BIG-5") == 0)
        return 950;
    if (strcmp(name, "CP437") == 0)
        return 437;
    if (strncmp(name, "ISO8859-", 8) == 0) {
        int part = atoi(name + 8);
        /* ISO8859-1 to ISO8859-16 map to pages 28591 to 28606, so "ISO8859-5" gives 28595; any
           other number falls through to 0. */
        if (part >= 1 && part <= 16)
            return 28590 + (UINT)part;
    }
    return 0;
}

iconv_t iconv_open(const char* to, const char* from)
{
    UINT page = code_page(from);
    if (strcmp(to, "UTF-8") != 0 || page == 0) {
        errno = EINVAL;
        return (iconv_t)-1;
    }
    return (iconv_t)(uintptr_t)page;
}

/* Converts the whole input at once, as zbar hands it over. */
size_t iconv(iconv_t cd, char** in, size_t* inleft, char** out, size_t* outleft)
{
    /* A call with no input, or with empty input, converts nothing and reports success. */
    if (in == NULL || *in == NULL || *inleft == 0)
        return 0;
    UINT page = (UINT)(uintptr_t)cd;
    /* Only UTF-8, 932 and 950 have invalid byte sequences rejected; 437 and the ISO pages convert
       every byte. */
    DWORD flags = page == 437 || page > 28590 ? 0 : MB_ERR_INVALID_CHARS;
    /* A call with a null buffer returns the length in UTF-16 units. */
    int wide = MultiByteToWideChar(page, flags, *in, (int)*inleft, NULL, 0);
    if (wide <= 0) {
        errno = EILSEQ;
        return (size_t)-1;
    }
    WCHAR* text = malloc(sizeof(WCHAR) * (size_t)wide);
    if (text == NULL) {
        errno = ENOMEM;
        return (size_t)-1;
    }
    MultiByteToWideChar(page, flags, *in, (int)*inleft, text, wide);
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text, wide, NULL, 0, NULL, NULL);
    /* The whole result must fit in the output, or nothing is consumed and E2BIG is returned. */
    if (bytes <= 0 || (size_t)bytes > *outleft) {
        free(text);
        errno = bytes <= 0 ? EILSEQ : E2BIG;
        return (size_t)-1;
    }
    WideCharToMultiByte(CP_UTF8, 0, text, wide, *out, bytes, NULL, NULL);
    free(text);
    *in += *inleft;
    *inleft = 0;
    *out += bytes;
    *outleft -= (size_t)bytes;
    return 0;
}

int iconv_close(iconv_t cd)
{
    (void)cd;
    return 0;
}
