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

# The user's data folder; OROLUNE_DATA_DIR names another one.
orolune_data_dir() {
  printf '%s\n' "${OROLUNE_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/orolune}"
}

orolune_terrain_usage() {
  cat >&2 <<'EOF'
usage: orolune [--terrain NAME|FILE [--box WEST,SOUTH,EAST,NORTH]]
       orolune --list-terrains
EOF
}

# Prints each built-in terrain of $1 on one line: its name and about.txt.
orolune_list_terrains() {
  local dir=$1 folder name
  for folder in "$dir"/*/; do
    [ -f "$folder/out.dat" ] || continue
    name=$(basename "$folder")
    printf '%-6s %s\n' "$name" "$(head -n 1 "$folder/about.txt" 2>/dev/null)"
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
  local data_dir
  data_dir=$(orolune_data_dir)
  if [ -z "$terrain" ]; then
    if [ "$box_given" -eq 1 ]; then
      echo "orolune: --box needs --terrain FILE" >&2
      return 2
    fi
    if [ -f "$data_dir/out.dat" ]; then
      terrain_folder=$data_dir
      return 0
    fi
    terrain=$orolune_default_terrain
  fi

  # A plain name of a built-in terrain; anything else is a file.
  if [[ $terrain != */* ]] && [ -f "$builtin_dir/$terrain/out.dat" ]; then
    if [ "$box_given" -eq 1 ]; then
      echo "orolune: --box applies to a raster FILE; the built-in terrain $terrain has its own" >&2
      return 2
    fi
    terrain_folder=$builtin_dir/$terrain
    return 0
  fi
  if [[ $terrain != */* ]] && [ ! -e "$terrain" ]; then
    echo "orolune: no built-in terrain or file named '$terrain'; built-in terrains:" >&2
    orolune_list_terrains "$builtin_dir" >&2
    return 1
  fi
  terrain_folder=$(orolune_converted_terrain "$data_dir" "$converter" "$terrain" "$box")
}
