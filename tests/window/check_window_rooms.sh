#!/usr/bin/env bash
# Each room of the window includes only the rooms that the README's table of
# the window's rooms allows it (and itself); the files that assemble the
# window at its top may include every room. Only the control class's own
# room writes the window's state.
#
# usage: check_window_rooms.sh PROJECT_ROOT
set -uo pipefail
cd "$1" || exit 1

# Rows of the table: | `window/ROOM/` | what | `window/A/`, `window/B/` |
declare -A allowed
while IFS='|' read -r _ room _ may _; do
  room=$(echo "$room" | grep -o 'window/[a-z_]*/' | head -n1)
  [ -n "$room" ] || continue
  allowed[$room]="$room $(echo "$may" | grep -o 'window/[a-z_]*/' | tr '\n' ' ')"
done < <(sed -n '/^### The window.s rooms/,/^## /p' README.md | grep '^| `window/')
[ "${#allowed[@]}" -gt 0 ] || { echo "README.md has no table of the window's rooms"; exit 1; }

status=0
for room_dir in window/*/; do
  room=${room_dir}
  if [ -z "${allowed[$room]+set}" ]; then
    echo "$room is not in the README's table of the window's rooms"
    status=1
    continue
  fi
  while IFS=: read -r file line included; do
    target=$(echo "$included" | grep -o '"window/[a-z_]*/' | tr -d '"')
    [ -n "$target" ] || continue
    case " ${allowed[$room]} " in
      *" $target "*) ;;
      *)
        echo "$file:$line: $room may not include $target"
        status=1
        ;;
    esac
  done < <(grep -rn -E '^\s*#\s*include\s*"window/' "$room_dir" --include='*.cpp' --include='*.h')
done
# Nothing inside a room reaches the top of the window, where the rooms are
# put together.
if found=$(grep -rn -E '^\s*#\s*include\s*"window/[a-z_]+\.h"' window/*/ --include='*.cpp' --include='*.h'); then
  echo "a room includes the window's assembly:"
  echo "$found"
  status=1
fi
# The window's state is written by the control class alone: the other rooms
# read it and change it through the class's methods.
fields='xDataWidth|yDataWidth|xDotWidth|yDotWidth|xBegin|yBegin|xEnd|yEnd|svxBegin|svyBegin'
fields+='|mapAltitudes|noteDegree|toneIndex|altProfile|altMax|altMin|altRange|profHeight'
fields+='|profileView|melodyProfile|pitchKind|terrainPitch|profileRoute'
if found=$(grep -rn -E "window_?(\.|->)($fields)\s*(=[^=]|\+=|-=|\.(reset|fill|keep)\()" \
  window --include='*.cpp' --include='*.h' | grep -v '^window/shell/'); then
  echo "a room outside window/shell/ writes the window's state:"
  echo "$found"
  status=1
fi
[ "$status" -eq 0 ] && echo "every room of window/ includes only the rooms the README allows it, and none but the shell writes the window's state"
exit "$status"
