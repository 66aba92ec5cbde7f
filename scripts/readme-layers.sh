#!/usr/bin/env bash
# Checks that the README draws the layers of src/layers.txt: in the drawing that follows
# the README's mention of src/layers.txt, a line that starts in the first column names the
# folders of one layer (separated by ", ", up to two blanks), from the top layer down.
set -euo pipefail
cd "$(dirname "$0")/.."
want=$(grep -v '^[[:space:]]*\(#\|$\)' src/layers.txt | tac | tr -s ' ' | sed 's/^ //; s/ $//')
drawn=$(awk '/`src\/layers.txt`/ { found = 1 }
             found && /^  ```/ { if (inside) exit; inside = 1; next }
             inside && /^  [^ ]/ { sub(/^  /, ""); sub(/  .*/, ""); gsub(/, /, " "); print }' README.md)
if [ "$want" != "$drawn" ]; then
  echo "README.md draws other layers than src/layers.txt:" >&2
  diff <(echo "$want") <(echo "$drawn") >&2 || true
  exit 1
fi
