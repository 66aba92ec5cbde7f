/* The Unicode half of Simple MAPI (mapi32.dll since Windows 8), which mingw-w64's <mapi.h>
 * does not declare: the same records as MapiMessage, MapiRecipDesc and MapiFileDesc with
 * UTF-16 strings. Plain C, so that the test's stand-in mapi32.dll reads the same records. */
#ifndef KLW_MAPI_UNICODE_H
#define KLW_MAPI_UNICODE_H

// windows.h first: mapi.h uses its types.
#include <windows.h>

#include <mapi.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct {
    ULONG ulReserved;
    ULONG ulRecipClass; /* MAPI_TO, MAPI_CC, ... */
    PWSTR lpszName;
    PWSTR lpszAddress; /* "SMTP:local@domain" */
    ULONG ulEIDSize;
    PVOID lpEntryID;
} MapiRecipDescW, *lpMapiRecipDescW;

typedef struct {
    ULONG ulReserved;
    ULONG flFlags;
    ULONG nPosition; /* (ULONG)-1: the mail program places it */
    PWSTR lpszPathName;
    PWSTR lpszFileName;
    PVOID lpFileType;
} MapiFileDescW, *lpMapiFileDescW;

typedef struct {
    ULONG ulReserved;
    PWSTR lpszSubject;
    PWSTR lpszNoteText;
    PWSTR lpszMessageType;
    PWSTR lpszDateReceived;
    PWSTR lpszConversationID;
    FLAGS flFlags;
    lpMapiRecipDescW lpOriginator;
    ULONG nRecipCount;
    lpMapiRecipDescW lpRecips;
    ULONG nFileCount;
    lpMapiFileDescW lpFiles;
} MapiMessageW, *lpMapiMessageW;

typedef ULONG(WINAPI MAPISENDMAILW)(LHANDLE lhSession, ULONG_PTR ulUIParam, lpMapiMessageW lpMessage, FLAGS flFlags,
                                    ULONG ulReserved);
typedef MAPISENDMAILW* LPMAPISENDMAILW;

#ifndef MAPI_E_UNICODE_NOT_SUPPORTED
#define MAPI_E_UNICODE_NOT_SUPPORTED 27
#endif

#ifdef __cplusplus
}

#include <cstddef>

/* Each record must lie in memory exactly as its ANSI twin. */
static_assert(sizeof(MapiMessageW) == sizeof(MapiMessage));
static_assert(offsetof(MapiMessageW, flFlags) == offsetof(MapiMessage, flFlags));
static_assert(offsetof(MapiMessageW, nRecipCount) == offsetof(MapiMessage, nRecipCount));
static_assert(offsetof(MapiMessageW, lpFiles) == offsetof(MapiMessage, lpFiles));
static_assert(sizeof(MapiRecipDescW) == sizeof(MapiRecipDesc));
static_assert(offsetof(MapiRecipDescW, lpszAddress) == offsetof(MapiRecipDesc, lpszAddress));
static_assert(sizeof(MapiFileDescW) == sizeof(MapiFileDesc));
static_assert(offsetof(MapiFileDescW, lpszFileName) == offsetof(MapiFileDesc, lpszFileName));
#endif

#endif
