# Shared by scripts/run, scripts/test and scripts/screenshots: installs what is missing, builds, prepares the
# Wine prefix (scripts/wine.sh).
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$ROOT/build
source "$ROOT/scripts/wine.sh"

PACKAGES=(cmake ninja-build g++ googletest libgtest-dev libssl-dev ccache g++-mingw-w64-x86-64-posix
          wine64 wine fonts-wine xvfb xauth xdotool fonts-wqy-zenhei fonts-arphic-uming fontconfig imagemagick
          pngquant locales clang-format-14 git python3)

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    echo "installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Wine runs the program in a Chinese session; without the host's locale it cannot name files in Chinese.
chinese_locale() {
    locale -a 2>/dev/null | grep -qi '^zh_CN\.utf8$' && return
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo sed -i 's/^# *zh_CN.UTF-8 UTF-8/zh_CN.UTF-8 UTF-8/' /etc/locale.gen
    $sudo locale-gen >/dev/null
}

configure_build() {  # $1: native|win
    local dir=$BUILD/$1 args=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    [ "$1" = win ] && args+=(-DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64.cmake")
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
