# Shared by scripts/setup and scripts/test: where things live.
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
CACHE=${PANTELLO_CACHE:-$HOME/.cache/pantello}
# The prefix is keyed by the recipe, so a changed recipe builds a fresh one.
RECIPE=$(cat "$ROOT/scripts/build-deps" "$ROOT/cmake/mingw-w64-x86_64.cmake" | sha256sum | cut -c1-12)
PANTELLO_DEPS=$CACHE/deps-$RECIPE
TOOLCHAIN=$ROOT/cmake/mingw-w64-x86_64.cmake
export PANTELLO_DEPS
# The compiler cache that every clone on this machine shares (cmake/CompilerCache.cmake).
export PANTELLO_CCACHE_DIR=${PANTELLO_CCACHE_DIR:-$CACHE/ccache}
# Xvfb holds no X resources, so without a resource file of its own Xlib looks
# for ~/.Xdefaults-<host> thousands of times while the program starts.
export XENVIRONMENT=${XENVIRONMENT:-$ROOT/scripts/x-resources}
