/* The part of iconv that zbar's QR decoder uses, for mingw, which has no iconv: conversions
   into UTF-8 from the character sets a QR code may name, through Windows' code pages. */
#ifndef KLW_ZBAR_ICONV_H
#define KLW_ZBAR_ICONV_H

#include <stddef.h>

typedef void* iconv_t;

iconv_t iconv_open(const char* to, const char* from);
size_t iconv(iconv_t cd, char** in, size_t* inleft, char** out, size_t* outleft);
int iconv_close(iconv_t cd);

#endif
