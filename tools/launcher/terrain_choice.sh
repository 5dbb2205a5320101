# Chooses the terrain folder that the launcher starts Orolune in; sourced by
# the launcher. Orolune reads the grid out.dat from the folder it starts in.
#
#   orolune_choose_terrain BUILTIN_DIR CONVERTER [ARGUMENT ...]
#
# Arguments: --terrain NAME|FILE, --box W,S,E,N (with a FILE only),
# --list-terrains; also written --option=value.
#   NAME  a built-in terrain: BUILTIN_DIR/NAME/out.dat, described by the one
#         line of BUILTIN_DIR/NAME/about.txt.
#   FILE  any raster the converter reads. It is converted once into a folder
#         of its own under the user's data folder, named after the file and
#         keyed by its absolute path, size, modification time and the box; a
#         changed file or another box makes another folder.
# Without --terrain: the user's data folder when it already holds an out.dat
# (where grids were placed by hand before built-in terrains existed),
# otherwise the built-in terrain "japan".
#
# Sets terrain_folder (empty after --list-terrains: nothing to start).
# Returns 0, 1 when refused (the reason on standard error), 2 on bad arguments.

orolune_default_terrain=japan
# The size of a whole grid: 1360 x 1760 cells of two bytes, as the program
# reads it (the launcher's tests hold it to the program's grid format).
orolune_grid_bytes=4787200

# The user's home: HOME, else the home the password database gives the user
# (a session started without HOME); empty when neither names one.
orolune_home() {
  if [ -n "${HOME:-}" ]; then
    printf '%s\n' "$HOME"
    return 0
  fi
  getent passwd "$(id -u)" 2>/dev/null | cut -d: -f6 || true
}

# The user's data folder; OROLUNE_DATA_DIR names another one. Prints nothing
# when there is no home to put it in.
orolune_data_dir() {
  if [ -n "${OROLUNE_DATA_DIR:-}" ]; then
    printf '%s\n' "$OROLUNE_DATA_DIR"
  elif [ -n "${XDG_DATA_HOME:-}" ]; then
    printf '%s\n' "$XDG_DATA_HOME/orolune"
  else
    local home
    home=$(orolune_home)
    [ -z "$home" ] || printf '%s\n' "$home/.local/share/orolune"
  fi
}

orolune_terrain_usage() {
  cat >&2 <<'EOF'
usage: orolune [--terrain NAME|FILE [--box WEST,SOUTH,EAST,NORTH]]
       orolune --list-terrains
EOF
}

# Why the built-in terrain in folder $1 cannot be used, or nothing when its
# grid is whole.
orolune_builtin_fault() {
  local grid=$1/out.dat size
  if [ ! -e "$grid" ]; then
    echo "its grid out.dat is missing"
  elif [ ! -f "$grid" ]; then
    echo "its grid out.dat is not a regular file"
  elif [ ! -r "$grid" ]; then
    echo "its grid out.dat cannot be read"
  else
    size=$(stat -L -c %s -- "$grid")
    if [ "$size" -eq 0 ]; then
      echo "its grid out.dat is empty"
    elif [ "$size" -lt "$orolune_grid_bytes" ]; then
      echo "its grid out.dat is cut short ($size of $orolune_grid_bytes bytes)"
    fi
  fi
}

# Its input as printable text: invalid UTF-8 and control characters (among
# them the escape that starts the sequences a terminal obeys) left out, tabs
# made spaces; letters of any script kept.
orolune_printable() {
  iconv -c -f UTF-8 -t UTF-8 2>/dev/null | LC_ALL=C tr '\t' ' ' |
    LC_ALL=C tr -d '\000-\011\013-\037\177' | LC_ALL=C sed 's/\xc2[\x80-\x9f]//g'
}

# Prints each built-in terrain of $1 on one line: its name and about.txt, or
# why it cannot be used.
orolune_list_terrains() {
  local dir=$1 folder name fault
  for folder in "$dir"/*/; do
    [ -d "$folder" ] || continue
    folder=${folder%/}
    name=$(basename -- "$folder" | orolune_printable)
    fault=$(orolune_builtin_fault "$folder")
    if [ -n "$fault" ]; then
      printf '%-6s unusable: %s\n' "$name" "$fault"
    else
      printf '%-6s %s\n' "$name" "$(head -n 1 -- "$folder/about.txt" 2>/dev/null | orolune_printable)"
    fi
  done
}

# Converts raster $3 (with box $4, maybe empty) using converter $2 into a
# folder of its own under data folder $1, unless an unchanged conversion is
# already there; prints the folder. The conversion happens in a temporary
# folder renamed into place at the end, under one lock for all conversions,
# so a failed conversion leaves nothing and two launches at once convert once.
orolune_converted_terrain() {
  local data_dir=$1 converter=$2 file=$3 box=$4
  local path size mtime key folder lock status
  path=$(readlink -f -- "$file") || { echo "orolune: cannot find $file" >&2; return 1; }
  if [ ! -f "$path" ] || [ ! -r "$path" ]; then
    echo "orolune: $file is not a readable file" >&2
    return 1
  fi
  size=$(stat -L -c %s -- "$path") && mtime=$(stat -L -c %.9Y -- "$path") || return 1
  key=$(printf '%s\n%s\n%s\n%s\n' "$path" "$size" "$mtime" "$box" | sha256sum | cut -c 1-16)
  local terrains="$data_dir/terrains"
  folder="$terrains/$(basename -- "$path" | tr -c 'A-Za-z0-9._\n-' '_')-$key"
  lock="$terrains/.conversion.lock"
  mkdir -p -- "$terrains" 2>/dev/null || {
    echo "orolune: cannot make the data folder $terrains for the converted terrain" >&2
    return 1
  }

  (
    exec 9>"$lock" || exit 1
    flock 9
    [ -f "$folder/out.dat" ] && exit 0
    # Under the lock no other conversion runs: a partial folder left by a
    # launch that was killed outright is stale.
    rm -rf -- "$terrains"/.partial.*
    local partial
    partial=$(mktemp -d "$terrains/.partial.XXXXXX") || exit 1
    trap 'rm -rf -- "$partial"' EXIT
    trap 'exit 130' INT TERM HUP
    echo "orolune: converting $path into $folder" >&2
    # Peaks of 4000 m and more, beyond the map's colours, are kept just below them.
    local arguments=(--clip 3999)
    [ -n "$box" ] && arguments+=(--box "$box")
    # The converter's progress and its reason for a refusal go to the terminal.
    "$converter" "${arguments[@]}" "$path" "$partial/out.dat" >&2
    status=$?
    [ "$status" -eq 0 ] || exit "$status"
    printf 'source %s\nsize %s\nmodified %s\nbox %s\n' "$path" "$size" "$mtime" "${box:-whole raster}" >"$partial/source.txt" &&
      chmod 755 "$partial" && mv -T -- "$partial" "$folder"
  )
  status=$?
  # The lock file stays: removing it would let a later launch lock a new
  # file while an earlier one still waits on the old one.
  if [ "$status" -ne 0 ]; then
    echo "orolune: $file cannot be used as a terrain" >&2
    [ "$status" -eq 2 ] && return 2
    return 1
  fi
  printf '%s\n' "$folder"
}

orolune_choose_terrain() {
  local builtin_dir=$1 converter=$2
  shift 2
  local terrain="" box="" box_given=0 list=0
  terrain_folder=""
  while [ $# -gt 0 ]; do
    case $1 in
      --terrain) [ $# -ge 2 ] || { orolune_terrain_usage; return 2; }; terrain=$2; shift ;;
      --terrain=*) terrain=${1#--terrain=} ;;
      --box) [ $# -ge 2 ] || { orolune_terrain_usage; return 2; }; box=$2; box_given=1; shift ;;
      --box=*) box=${1#--box=}; box_given=1 ;;
      --list-terrains) list=1 ;;
      *) echo "orolune: unknown argument '$1'" >&2; orolune_terrain_usage; return 2 ;;
    esac
    shift
  done

  if [ "$list" -eq 1 ]; then
    orolune_list_terrains "$builtin_dir"
    return 0
  fi
  # Without a home the data folder does not exist: the built-in terrains
  # need none.
  local data_dir
  data_dir=$(orolune_data_dir)
  if [ -z "$terrain" ]; then
    if [ "$box_given" -eq 1 ]; then
      echo "orolune: --box needs --terrain FILE" >&2
      return 2
    fi
    if [ -n "$data_dir" ] && [ -f "$data_dir/out.dat" ]; then
      terrain_folder=$data_dir
      return 0
    fi
    terrain=$orolune_default_terrain
  fi

  # A plain name of a built-in terrain (its folder, never . or ..); anything
  # else is a file.
  if [[ $terrain != */* && $terrain != .* ]] && [ -n "$terrain" ] && [ -d "$builtin_dir/$terrain" ]; then
    if [ "$box_given" -eq 1 ]; then
      echo "orolune: --box applies to a raster FILE; the built-in terrain $terrain has its own" >&2
      return 2
    fi
    local fault
    fault=$(orolune_builtin_fault "$builtin_dir/$terrain")
    if [ -n "$fault" ]; then
      echo "orolune: the built-in terrain $terrain cannot be used: $fault" >&2
      return 1
    fi
    terrain_folder=$builtin_dir/$terrain
    return 0
  fi
  if [[ $terrain != */* ]] && [ ! -e "$terrain" ]; then
    echo "orolune: no built-in terrain or file named '$terrain'; built-in terrains:" >&2
    orolune_list_terrains "$builtin_dir" >&2
    return 1
  fi
  if [ -z "$data_dir" ]; then
    echo "orolune: no data folder for the converted terrain: HOME is not set and the password database names no home; set OROLUNE_DATA_DIR" >&2
    return 1
  fi
  terrain_folder=$(orolune_converted_terrain "$data_dir" "$converter" "$terrain" "$box")
}
