# Sourced by scripts/test and scripts/wine-run: a Wine prefix in the build
# tree, Xvfb on a free display and one persistent wineserver, all stopped
# when the calling script exits. Needs BUILD set.
# With WINE_ENV_SLOTS=<n> it gives n test slots their own copy of the prefix,
# display and server instead, described for scripts/test-slot by one file a
# slot in $BUILD/test-slots/<slot>.env.
export WINEPREFIX=${PANTELLO_WINEPREFIX:-$BUILD/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
# Wine's game-controller bus polls for joysticks every few milliseconds
# from its device host; the program has no use for one.
export WINEDLLOVERRIDES="mscoree,mshtml=;winebus.sys=d"
WINESERVER=$(command -v wineserver || echo /usr/lib/wine/wineserver)

# wine_env_copy <made prefix> <prefix>: a copy of a made prefix is as good as
# a new one, in a second rather than a minute; kept while its recipe is current.
wine_env_copy() {
  [ -f "$1/pantello-prefix.version" ] || return 0
  cmp -s "$1/pantello-prefix.version" "$2/pantello-prefix.version" && return 0
  rm -rf "$2"
  # Wine's libraries and fonts are nine tenths of a prefix and are never
  # written once it is made: the copy shares them by hard links, which keeps a
  # run's dozen prefixes from filling the disk. Every other file is its own.
  cp -al "$1" "$2" || return 1
  local file
  while IFS= read -r -d '' file; do
    cp -p -- "$file" "$file.own" && mv -f -- "$file.own" "$file" || return 1
  done < <(find "$2" -type f ! -regex '.*/drive_c/.*\.\(dll\|exe\|drv\|sys\|ocx\|cpl\|acm\|tlb\|ax\|nls\|ds\|ttf\)' -print0)
}

# Made once, and brought up to date when the prefix recipe changes. With
# WINE_ENV_TEMPLATE naming a made prefix, it starts as a copy of that one.
if [ -n "${WINE_ENV_TEMPLATE:-}" ]; then
  wine_env_copy "$WINE_ENV_TEMPLATE" "$WINEPREFIX" || exit 1
fi
bash "$(dirname "${BASH_SOURCE[0]}")/make-prefix" "$WINEPREFIX" "$BUILD/wineboot.log" || exit 1

wine_env_prefixes=() wine_env_pids=()
wine_env_cleanup() {
  local prefix pid
  for prefix in "${wine_env_prefixes[@]}"; do WINEPREFIX=$prefix "$WINESERVER" -k >/dev/null 2>&1; done
  for pid in "${wine_env_pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
}
trap wine_env_cleanup EXIT

# wine_env_start <prefix> <log folder>: Xvfb on a free display (it writes
# the number to the given descriptor) and the prefix's persistent server, so
# that each process of it starts fast; sets DISPLAY.
wine_env_start() {
  local prefix=$1 logs=$2 displayfile
  mkdir -p "$logs"
  displayfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" >"$logs/xvfb.log" 2>&1 &
  wine_env_pids+=($!)
  for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
  [ -s "$displayfile" ] || { echo "test: Xvfb did not start"; cat "$logs/xvfb.log"; rm -f "$displayfile"; return 1; }
  DISPLAY=:$(head -n1 "$displayfile")
  export DISPLAY
  rm -f "$displayfile"
  WINEPREFIX=$prefix "$WINESERVER" -f -p >"$logs/wineserver.log" 2>&1 &
  wine_env_pids+=($!)
  wine_env_prefixes+=("$prefix")
  # Start the prefix's background services now, with their output in a file:
  # started by the first test they would hold CTest's pipes open.
  WINEPREFIX=$prefix wine wineboot >>"$logs/wineserver.log" 2>&1
}

if [ -n "${WINE_ENV_SLOTS:-}" ]; then
  rm -rf "$BUILD/test-slots"
  mkdir -p "$BUILD/test-slots"
  for ((slot = 0; slot < WINE_ENV_SLOTS; slot++)); do
    prefix=$BUILD/wineprefix-slot$slot
    wine_env_copy "$WINEPREFIX" "$prefix" || exit 1
    wine_env_start "$prefix" "$BUILD/test-slots/$slot" || exit 1
    printf 'export WINEPREFIX=%q DISPLAY=%q\n' "$prefix" "$DISPLAY" >"$BUILD/test-slots/$slot.env"
  done
fi
# With slots the prefix is only the one they are copied from (and the program
# scenarios' shards too), so it stays still.
if [ -z "${WINE_ENV_SLOTS:-}" ]; then
  wine_env_start "$WINEPREFIX" "$BUILD" || exit 1
fi
