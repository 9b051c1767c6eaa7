# Shared by scripts/run, scripts/test, scripts/release and scripts/screenshots: installs what is missing
# (scripts/system.sh), builds, prepares the Wine prefix (scripts/wine.sh).
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$ROOT/build
# The set-up reads apt's files and the tools' output: in a Turkish locale, awk's tolower makes "URIs" "urIs".
# Every text tool of the scripts works in the C locale (Wine's processes get their own, scripts/wine.sh).
export LC_ALL=C
# The compiler cache stays in the build folder: HOME may be read-only, and is not ours to fill.
export CCACHE_DIR=$BUILD/ccache
source "$ROOT/scripts/wine.sh"

configure_build() {  # $1: native|win (x64)|win32 (x86)
    # The cache's folder is part of the compile command: a build started by hand (cmake --build) keeps it in
    # build/ too.
    local dir=$BUILD/$1
    local args=(-G Ninja -DCMAKE_BUILD_TYPE=Release
        "-DCMAKE_CXX_COMPILER_LAUNCHER=env;CCACHE_DIR=$CCACHE_DIR;ccache")
    [ "$1" = win ] && args+=(-DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64.cmake")
    [ "$1" = win32 ] && args+=(-DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-i686.cmake")
    # In CI a warning fails the build; elsewhere it does not, in a folder that CI built too.
    if [ "${CI:-}" = true ]; then args+=(-DDORMORA_WERROR=ON); else args+=(-DDORMORA_WERROR=OFF); fi
    # Configured again whenever the options differ from the ones the folder was configured with.
    local options="${args[*]}" stamp=$dir/.dormora-options
    if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$stamp" 2>/dev/null)" != "$options" ]; then
        cmake -S "$ROOT" -B "$dir" "${args[@]}" >/dev/null
        printf '%s\n' "$options" >"$stamp"
    fi
    cmake --build "$dir" -j 2
}
