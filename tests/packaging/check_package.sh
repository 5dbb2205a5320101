#!/usr/bin/env bash
# Checks the Debian package that cpack made: lintian finds no error, its
# desktop entry and AppStream metadata validate, its library dependencies
# were computed, its binaries are stripped and their run paths lead the
# program to its engine beside itself, never to the current folder. With
# HELPER_DIR (e2e_look, e2e_listen) it also runs the unpacked package under
# Xvfb (tests/e2e/run_installed.sh).
#
# usage: check_package.sh PACKAGE.deb [HELPER_DIR]
set -uo pipefail

deb=$(readlink -f "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(mktemp -d "${TMPDIR:-/tmp}/orolune-package.XXXXXX")
trap 'rm -rf "$root"' EXIT
passed=0
failed=0
check() {  # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "ok $what"
  else
    failed=$((failed + 1))
    echo "FAIL $what"
  fi
}

echo "--- lintian $(basename "$deb")"
check "lintian reports no error" lintian --fail-on error --display-info --pedantic --show-overrides "$deb"

dpkg-deb -x "$deb" "$root"
echo "--- contents"
check "desktop entry validates" desktop-file-validate "$root"/usr/share/applications/*.desktop
check "AppStream metadata validates" appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libqt6widgets6 libfluidsynth3 libgdal; do
  check "Depends has $library, found by dpkg-shlibdeps" grep -q "$library" <<<"$depends"
done

for binary in usr/bin/orolune-terrain usr/lib/orolune/Orolune usr/lib/orolune/libOrolib.so \
  usr/lib/orolune/liborolune-routes.so; do
  check "$binary is stripped" bash -c "file -b '$root/$binary' | grep -q ', stripped'"
done
echo "--- run paths"
check "no run path has an empty entry; the program's is \$ORIGIN alone, as DT_RPATH" \
  bash "$here/check_run_paths.sh" "$root" usr/lib/orolune/Orolune usr/lib/orolune/liborolune-routes.so

if [ $# -ge 2 ]; then
  echo "--- the unpacked package under Xvfb"
  check "the unpacked package runs" bash "$here/../e2e/run_installed.sh" "$deb" "$2"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
