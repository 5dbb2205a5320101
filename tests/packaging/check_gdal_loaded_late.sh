#!/usr/bin/env bash
# GDAL is loaded with the route module only, when a route is first read: the
# programs and libraries named after the module must not need it (it would
# cost each of their start-ups time and memory), and the module must.
#
# usage: check_gdal_loaded_late.sh MODULE PROGRAM...
set -uo pipefail

module=$1
shift
failed=0
# The whole list is read before it is searched: grep -q would stop at the
# first match and, under pipefail, ldd's broken pipe would fail the check.
needs_gdal() {
  local libraries
  libraries=$(ldd "$1") || return 1
  [[ $libraries == *libgdal* ]]
}

if ! needs_gdal "$module"; then
  echo "FAIL $module does not load GDAL"
  failed=1
fi
for binary in "$@"; do
  if ! ldd "$binary" >/dev/null; then
    echo "FAIL ldd cannot read $binary"
    failed=1
  elif needs_gdal "$binary"; then
    echo "FAIL $binary loads GDAL at its start"
    failed=1
  else
    echo "ok $binary starts without GDAL"
  fi
done
exit "$failed"
