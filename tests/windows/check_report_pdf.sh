#!/usr/bin/env bash
# Reads back on the host the PDFs that test_report_pdf wrote under Wine: one A4 page with
# the report's title, every expected text on it, and a QR code that decodes to the record.
#   check_report_pdf.sh <build folder>   (PDFs in $KLW_WINDOWS_OUT)
set -uo pipefail
out=${KLW_WINDOWS_OUT:?the folder test_report_pdf wrote into}
passed=0
failed=0
check() { # what, condition result
  if [ "$2" = 0 ]; then echo "ok: $1"; passed=$((passed + 1)); else echo "FAIL: $1"; failed=$((failed + 1)); fi
}
for pdf in "$out"/report-*.pdf; do
  [ -f "$pdf" ] || { check "a report PDF was written" 1; break; }
  name=$(basename "$pdf" .pdf)
  info=$(pdfinfo "$pdf")
  grep -q '^Pages: *1$' <<<"$info"; check "$name: one page" $?
  grep -Eq '^Page size: *595(\.[0-9]+)? x 84[12](\.[0-9]+)? pts \(A4\)' <<<"$info"; check "$name: A4" $?
  text=$(pdftotext -layout "$pdf" - | tr -s ' \n' '  ')
  missing=()
  while IFS= read -r line; do
    [ -n "$line" ] && ! grep -qF -- "$line" <<<"$text" && missing+=("$line")
  done <"$out/$name.expected"
  [ ${#missing[@]} -eq 0 ]; check "$name: every text of the sheet on the page${missing:+ (missing: ${missing[*]})}" $?
  [ -f "$out/$name.qr" ] || continue
  pdftoppm -r 150 -png -singlefile "$pdf" "$out/$name" 2>/dev/null
  decoded=$(zbarimg --raw -q -Sdisable -Sqrcode.enable "$out/$name.png" 2>/dev/null | head -c -1)
  [ "$decoded" = "$(cat "$out/$name.qr")" ]; check "$name: the QR code reads as the record" $?
done
echo "$passed passed, $failed failed"
