#!/usr/bin/env bash
# A whole-file write under Wine onto a medium that is full: a 16 KiB tmpfs mounted on the
# host (root only) that test_file_system_win32 reaches through Wine's drive Z:.
#   check_full_medium.sh <build folder>   (Wine's environment as scripts/test-windows.sh sets it)
set -uo pipefail
build=${1:?the Windows build folder}
if [ "$(id -u)" != 0 ]; then
  echo "skipped: mounting the small medium needs root"
  echo "0 passed, 0 failed"
  exit 0
fi
medium=$(mktemp -d /tmp/klw-full-medium.XXXXXX)
trap 'umount "$medium" 2>/dev/null; rmdir "$medium"' EXIT
mount -t tmpfs -o size=16k tmpfs "$medium"
log=$(mktemp)
KLW_WINDOWS_FULL_MEDIUM="Z:${medium//\//\\}" \
  wine "$build/bin/windows_test_file_system_win32.exe" fullMedium -o "Z:${log//\//\\},txt" >/dev/null 2>&1
if grep -q '^PASS   : .*::fullMedium()' "$log"; then
  echo "ok: full medium"
  echo "1 passed, 0 failed"
else
  cat "$log"
  echo "FAIL: full medium"
  echo "0 passed, 1 failed"
fi
rm -f "$log"
