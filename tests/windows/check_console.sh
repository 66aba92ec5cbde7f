#!/usr/bin/env bash
# klw.exe is a Windows GUI program, so that no console window opens beside the sheet, and
# still answers --help, --version and an unknown option in the console they were typed in
# (cmd in a terminal), into a pipe and into a file.
#   check_console.sh <build folder>   (Wine's environment as scripts/test-windows.sh sets it)
set -uo pipefail
build=${1:?the Windows build folder}
source "$(dirname "$0")/../../scripts/windows/common.sh"
version=$(sed -n 's/^project(KLW VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
passed=0
failed=0
check() { # what, command...
  if "${@:2}"; then echo "ok: $1"; passed=$((passed + 1)); else echo "FAIL: $1"; failed=$((failed + 1)); fi
}
work=$(mktemp -d /tmp/klw-console.XXXXXX)
trap 'rm -rf "$work"' EXIT

subsystem() { "$KLW_WINDOWS_TRIPLE-objdump" -p "$1" | sed -n 's/^Subsystem\s*//p'; }
is_gui() { # program: prints its subsystem, true when it is "Windows GUI"
  local got; got=$(subsystem "$1")
  echo "$(basename "$(dirname "$1")")/$(basename "$1"): subsystem $got"
  [[ $got == *"(Windows GUI)" ]]
}
check "the built klw.exe is a Windows GUI program" is_gui "$build/bin/klw.exe"
if [ -f "$build/stage/klw.exe" ]; then
  check "the installer's klw.exe is a Windows GUI program" is_gui "$build/stage/klw.exe"
fi

program='Z:'"$(realpath "$build/bin/klw.exe" | tr / '\\')"
# What a terminal shows: Wine's console moves the cursor over a blank instead of writing it.
plain() { perl -pe 's/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[0-9;?]*[A-Za-z]//g; s/\e\][^\a]*\a//g; s/\r//g'; }
# Typed into cmd in a terminal: cmd is a console program with the terminal as its console.
# Wine hands the console's handles to a GUI program started from it; through "start /wait"
# it hands none, as Windows does, and klw.exe must find its parent's console itself.
in_console() { script -qec "wine cmd /c '$program' $*" /dev/null </dev/null 2>&1 | plain; }
in_console_as_windows() { script -qec "wine cmd /c start /wait \"\" '$program' $*" /dev/null </dev/null 2>&1 | plain; }
through_pipe() { wine "$build/bin/klw.exe" "$@" 2>&1 | plain; }
into_file() { wine "$build/bin/klw.exe" "$@" >"$work/out.txt" 2>&1; plain <"$work/out.txt"; }

shows() { # text, expected line
  if grep -qxF -- "$2" <<<"$1"; then return 0; fi
  echo "expected the line \"$2\" in:"
  sed 's/^/  | /' <<<"$1"
  return 1
}
for way in in_console in_console_as_windows through_pipe into_file; do
  check "--version $way" shows "$($way --version)" "KLW $version"
  check "-v $way" shows "$($way -v)" "KLW $version"
  help=$($way --help)
  check "--help $way names the command" shows "$help" "Aufruf: klw [Optionen]"
  check "--help $way lists --maildatei" grep -qF -- "--maildatei" <<<"$help"
  check "an unknown option $way is refused" shows "$($way --farbe)" "klw: Unbekannte Option 'farbe'."
done

echo "$passed passed, $failed failed"
