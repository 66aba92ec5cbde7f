#!/usr/bin/env bash
# Builds KLW for Windows (scripts/build-windows.sh) and runs its tests under Wine on a
# virtual X display: every test program of build-windows/ through CTest (Wine as the
# emulator; the windows are Windows' own, on the virtual display), the checks of
# tests/windows/check_*.sh (the report's PDFs read back with the host's pdftotext and
# zbarimg; a full medium; klw.exe a GUI program that answers in a console), and the
# installed program (tests/windows/test_installed.sh).
# Ends with the line "N passed, M failed".
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows/common.sh
bash scripts/build-windows.sh

work=$(mktemp -d /tmp/klw-windows-test.XXXXXX)
display=
cleanup() {
  WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
  [ -n "$display" ] && kill "$display" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Wine needs an X display even for programs that draw nothing on it.
for n in $(seq 90 140); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  display=$!
  export DISPLAY=":$n"
  break
done
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] && break; sleep 0.1; done

export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot -i >/dev/null 2>&1
wineserver -w
# One server for the whole run: without it the server ends whenever no program runs, and
# two test programs starting together on a server starting anew may wait for each other
# forever.
wineserver -p
wine cmd /c exit >/dev/null 2>&1
# The test programs find Qt's DLLs and the compiler's runtime where they were built (Qt its
# plugins beside its DLLs). Wine hands no QT_* variable to a program.
to_windows() { printf 'Z:%s' "${1//\//\\}"; }
runtime=$(dirname "$("$KLW_WINDOWS_TRIPLE-g++-posix" -print-file-name=libstdc++-6.dll)")
export WINEPATH="$(to_windows "$KLW_WINDOWS_PREFIX/bin");$(to_windows "$runtime");$(to_windows "/usr/$KLW_WINDOWS_TRIPLE/lib")"
export KLW_WINDOWS_OUT="${KLW_WINDOWS_OUT:-$PWD/build-windows/test-out}"
mkdir -p "$KLW_WINDOWS_OUT"

passed=0
failed=0
count() { # log of a run that printed lines "N passed, M failed"
  local line; line=$(grep -E '^[0-9]+ passed, [0-9]+ failed$' "$1" | tail -1)
  passed=$((passed + $(echo "$line" | cut -d' ' -f1)))
  failed=$((failed + $(echo "$line" | cut -d' ' -f3)))
}

# A test program that hangs in Wine's start (seen on a fresh prefix, not reproduced alone)
# gets one more run; a failed check is never run again.
rm -rf build-windows/test-logs && mkdir -p build-windows/test-logs
ctest --test-dir build-windows -j"$(nproc)" --output-on-failure --repeat after-timeout:2 | tee "$work/ctest.log" || true
# The logs of the programs that failed (Wine passes no output through CTest's pipe).
for log in build-windows/test-logs/*.txt; do
  if grep -q -a -E '^(FAIL!|QFATAL)' "$log"; then
    echo "--- $log"
    grep -a -v '^PASS' "$log" || true
  fi
done
total=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\)/\1 \2/p' "$work/ctest.log")
if [ -n "$total" ]; then
  failed=$((failed + ${total% *}))
  passed=$((passed + ${total#* } - ${total% *}))
else
  failed=$((failed + 1))
fi

for check in tests/windows/check_*.sh; do
  [ -f "$check" ] || continue
  bash "$check" build-windows | tee "$work/check.log" || true
  count "$work/check.log"
done

version=$(sed -n 's/^project(KLW VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
for installed in tests/windows/test_installed.sh tests/windows/test_liga_installed.sh tests/windows/test_screen_fit.sh; do
  [ -f "$installed" ] || continue
  bash "$installed" "build-windows/KLW-Setup-$version.exe" | tee "$work/installed.log" || true
  count "$work/installed.log"
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
