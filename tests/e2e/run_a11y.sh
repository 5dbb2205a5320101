#!/usr/bin/env bash
# Runs one of the screen-reader checks (a11y_tree.py, orca_speech.py) on a
# session bus of its own, with a temporary HOME set before the bus starts:
# the accessibility bus's launcher writes its settings into the HOME it
# starts with, and Orca its own, so no real home folder is touched.
#
# usage: run_a11y.sh SCRIPT ARGUMENT...
set -uo pipefail
script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
home=$(mktemp -d "${TMPDIR:-/tmp}/orolune-a11y-home.XXXXXX")
trap 'rm -rf "$home"' EXIT
# Debian's Python: the GObject bindings of the accessibility bus are Debian's.
PYTHONDONTWRITEBYTECODE=1 HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache \
  dbus-run-session -- /usr/bin/python3 "$script_dir/$1" "${@:2}"
