# Shared by scripts/run, scripts/test and scripts/screenshots: installs what is missing, builds, prepares the
# Wine prefix (scripts/wine.sh).
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$ROOT/build
source "$ROOT/scripts/wine.sh"

PACKAGES=(cmake ninja-build g++ googletest libgtest-dev libssl-dev ccache g++-mingw-w64-x86-64-posix
          g++-mingw-w64-i686-posix wine64 wine libwine:i386 fonts-wine xvfb xauth xdotool fonts-wqy-zenhei
          fonts-arphic-uming fontconfig imagemagick pngquant locales clang-format-14 git python3)
# The x86 exe's 32-bit Wine runs through qemu's user-mode emulator (this kernel runs no 32-bit Linux program).
# qemu before 8 ignores MAP_FIXED_NOREPLACE and Wine then cannot map its shared user data: the backports' qemu.
BACKPORTS_PACKAGES=(qemu-user)
QEMU_LEAST=1:8

# The distribution's backports, from the mirror the system's own sources name: the record that serves the
# release itself, copied with the backports' suite.
add_backports() {
    local codename list=/etc/apt/sources.list.d/dormora-backports.sources
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    grep -qsx "Suites: $codename-backports" /etc/apt/sources.list.d/*.sources && return
    grep -qsE "^deb +(\[[^]]*\] +)?[^ ]+ +$codename-backports( |\$)" /etc/apt/sources.list /etc/apt/sources.list.d/*.list &&
        return
    local record
    record=$(awk -v suite="$codename" '
        BEGIN { RS = ""; FS = "\n" }
        {
            for (i = 1; i <= NF; i++) if ($i ~ "^Suites:" && (" " substr($i, 8) " ") ~ (" " suite " ")) break
            if (i > NF) next
            for (i = 1; i <= NF; i++) {
                if ($i ~ /^#/) continue
                if ($i ~ /^Suites:/) $i = "Suites: " suite "-backports"
                print $i
            }
            exit
        }' /etc/apt/sources.list.d/*.sources 2>/dev/null)
    if [ -z "$record" ]; then
        local uri
        uri=$(awk -v suite="$codename" '$1 == "deb" { for (i = 2; i < NF; i++) if ($i !~ /^\[/ && $(i + 1) == suite) { print $i; exit } }' \
            /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null)
        [ -n "$uri" ] || { echo "no source of $codename to take the backports' mirror from" >&2; return 1; }
        record=$(printf 'Types: deb\nURIs: %s\nSuites: %s-backports\nComponents: main' "$uri" "$codename")
    fi
    echo "adding $codename-backports"
    $SUDO tee "$list" >/dev/null <<<"$record"
}

install_missing() {
    local missing=() backports=() version
    for p in "${PACKAGES[@]}"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    for p in "${BACKPORTS_PACKAGES[@]}"; do
        version=$(dpkg-query -W -f '${Version}' "$p" 2>/dev/null || true)
        [ -n "$version" ] && dpkg --compare-versions "$version" ge "$QEMU_LEAST" || backports+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && [ ${#backports[@]} -eq 0 ] && return
    echo "installing: ${missing[*]} ${backports[*]}"
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO=sudo
    dpkg --print-foreign-architectures | grep -qx i386 || $SUDO dpkg --add-architecture i386
    add_backports
    $SUDO apt-get update -qq
    [ ${#missing[@]} -eq 0 ] ||
        DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
    local codename
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    [ ${#backports[@]} -eq 0 ] || DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends \
        -t "$codename-backports" "${backports[@]}" >/dev/null
}

# Wine runs the program in a Chinese session; without the host's locale it cannot name files in Chinese.
chinese_locale() {
    locale -a 2>/dev/null | grep -qi '^zh_CN\.utf8$' && return
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo sed -i 's/^# *zh_CN.UTF-8 UTF-8/zh_CN.UTF-8 UTF-8/' /etc/locale.gen
    $sudo locale-gen >/dev/null
}

configure_build() {  # $1: native|win (x64)|win32 (x86)
    local dir=$BUILD/$1 args=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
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
