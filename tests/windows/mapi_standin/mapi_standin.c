/* A stand-in for the mail program behind mapi32.dll: MAPISendMailW writes what it was
 * given, as JSON in UTF-8, to the file named by KLW_MAPI_RECORD, and answers the number in
 * KLW_MAPI_ANSWER (0 when unset). It also tries to open each attachment, as a mail program
 * must. */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

#include "platform/windows/mapi_unicode.h"

/* Writes a wide string as a JSON string literal. Because the length is -1, the first
   WideCharToMultiByte call returns the UTF-8 size including the terminating zero, and the second
   call converts into a buffer of exactly that size. A null pointer is written as JSON null, so the
   record tells an absent field from an empty one. */
static void writeString(FILE* out, const WCHAR* text)
{
    if (!text) {
        fputs("null", out);
        return;
    }
    int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, NULL, 0, NULL, NULL);
    char* utf8 = malloc(size);
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, size, NULL, NULL);
    fputc('"', out);
    for (const unsigned char* c = (const unsigned char*)utf8; *c; ++c) {
        if (*c == '"' || *c == '\\')
            fprintf(out, "\\%c", *c);
        else if (*c < 0x20)
            fprintf(out, "\\u%04x", *c);
        else
            fputc(*c, out);
    }
    fputc('"', out);
    free(utf8);
}

/* Opens the file for reading, allowing only shared reads, and closes it at once. It returns FALSE
   for a missing file or for one that another handle holds in a way that refuses this open. */
static BOOL readable(const WCHAR* path)
{
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return FALSE;
    CloseHandle(file);
    return TRUE;
}

/* Exported under the MAPI name, so a caller that loads this library and asks for MAPISendMailW
   finds it. */
__declspec(dllexport) ULONG WINAPI
    MAPISendMailW(LHANDLE session, ULONG_PTR uiParam, lpMapiMessageW message, FLAGS flags, ULONG reserved)
{
    WCHAR recordPath[MAX_PATH];
    /* GetEnvironmentVariableW returns 0 when the variable is unset and the needed size when
       MAX_PATH is too small. In both cases nothing is recorded, but the answer below is still
       returned. */
    const DWORD recordLength = GetEnvironmentVariableW(L"KLW_MAPI_RECORD", recordPath, MAX_PATH);
    if (recordLength > 0 && recordLength < MAX_PATH) {
        /* Binary mode keeps each "\n" a single byte and writes the UTF-8 unchanged. */
        FILE* out = _wfopen(recordPath, L"wb");
        if (out) {
            /* Pointer-sized values are widened to unsigned long long so that one format fits 32-
               and 64-bit builds. */
            fprintf(out, "{\"session\": %llu, \"window\": %llu, \"flags\": %lu, \"reserved\": %lu,\n",
                    (unsigned long long)session, (unsigned long long)uiParam, (unsigned long)flags,
                    (unsigned long)reserved);
            fputs(" \"subject\": ", out);
            writeString(out, message->lpszSubject);
            fputs(",\n \"text\": ", out);
            writeString(out, message->lpszNoteText);
            /* Only whether an originator was passed is recorded, not its contents. */
            fprintf(out, ",\n \"originator\": %s,\n \"recipients\": [", message->lpOriginator ? "true" : "false");
            for (ULONG i = 0; i < message->nRecipCount; ++i) {
                const MapiRecipDescW* r = &message->lpRecips[i];
                /* Every element but the first starts with a comma, giving "[\n  {...},\n  {...}]".
                   With no recipients the array is just "[]". */
                fprintf(out, "%s\n  {\"class\": %lu, \"name\": ", i ? "," : "", (unsigned long)r->ulRecipClass);
                writeString(out, r->lpszName);
                fputs(", \"address\": ", out);
                writeString(out, r->lpszAddress);
                fputc('}', out);
            }
            fputs("],\n \"files\": [", out);
            for (ULONG i = 0; i < message->nFileCount; ++i) {
                const MapiFileDescW* f = &message->lpFiles[i];
                fprintf(out, "%s\n  {\"position\": %lu, \"path\": ", i ? "," : "", (unsigned long)f->nPosition);
                writeString(out, f->lpszPathName);
                fputs(", \"name\": ", out);
                writeString(out, f->lpszFileName);
                /* Each attachment path is opened. */
                fprintf(out, ", \"readable\": %s}", readable(f->lpszPathName) ? "true" : "false");
            }
            fputs("]}\n", out);
            fclose(out);
        }
    }
    WCHAR answer[16];
    /* The value is taken only if it fits in 15 characters. wcstoul reads the leading decimal
       digits, so "4711" returns 4711, and a text that starts with no digit returns 0. */
    const DWORD answerLength = GetEnvironmentVariableW(L"KLW_MAPI_ANSWER", answer, 16);
    if (answerLength > 0 && answerLength < 16)
        return wcstoul(answer, NULL, 10);
    /* An unset or overlong answer gives success. */
    return SUCCESS_SUCCESS;
}
