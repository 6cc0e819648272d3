# Sourced by scripts/test and scripts/wine-run: a Wine prefix in the build
# tree, Xvfb on a free display and one persistent wineserver, all stopped
# when the calling script exits. Needs BUILD set.
export WINEPREFIX=${PANTELLO_WINEPREFIX:-$BUILD/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
WINESERVER=$(command -v wineserver || echo /usr/lib/wine/wineserver)

# Made once, and brought up to date when the prefix recipe changes.
bash "$(dirname "${BASH_SOURCE[0]}")/make-prefix" "$WINEPREFIX" "$BUILD/wineboot.log" || exit 1

xvfb_pid= server_pid=
wine_env_cleanup() {
  if [ -n "$server_pid" ]; then "$WINESERVER" -k >/dev/null 2>&1; wait "$server_pid" 2>/dev/null; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
}
trap wine_env_cleanup EXIT

# Xvfb picks a free display and writes its number to the given descriptor.
displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" >"$BUILD/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
[ -s "$displayfile" ] || { echo "test: Xvfb did not start"; cat "$BUILD/xvfb.log"; exit 1; }
export DISPLAY=:$(head -n1 "$displayfile")
rm -f "$displayfile"

# One persistent server for the whole run: each test process then starts fast.
"$WINESERVER" -f -p >"$BUILD/wineserver.log" 2>&1 &
server_pid=$!
# Start the prefix's background services now, with their output in a file:
# started by the first test they would hold CTest's pipes open.
wine wineboot >>"$BUILD/wineserver.log" 2>&1
