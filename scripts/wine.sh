# How Dormora runs under Wine, sourced by every script that starts it: the environment of its Wine processes,
# the preparation of the build tree's prefix, and a throwaway session (a copy of that prefix on an X display of
# its own) for the end-to-end cases, the figures and the screenshots.
WINE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
WINE_BUILD=${BUILD:-$WINE_ROOT/build}
PREPARED_PREFIX=$WINE_BUILD/wineprefix
# Written into the prefix's ready-marker: a prefix of an older version is brought up to date.
PREFIX_VERSION=4
FONT_CONFIG=$WINE_BUILD/fontconfig/fonts.conf
# The throwaway sessions: beside the prepared prefix, whose files they share.
SESSIONS=$WINE_BUILD/sessions
# 32-bit Wine, for the x86 exe, in a folder of its own: Debian's wine32 installed for the system would make
# /usr/bin/wine start every program, 64-bit ones too, through the emulated 32-bit loader (ten times slower).
WINE32_ROOT=$WINE_BUILD/wine32
WINE32_LOADER_DIR=$WINE32_ROOT/usr/lib/wine
# The system's 64-bit loader and server: named once, so that the set-up's checks put stand-ins in their place.
WINE64_LOADER=/usr/lib/wine/wine64
WINE_SERVER=/usr/lib/wine/wineserver64
# Where Debian's Wine keeps its servers' folders (wine_server_dirs).
RUN_USER=/run/user
SERVER_TMP=/tmp
# The `wine` of the scripts' PATH: scripts/wine32.
WINE_PATH_DIR=$WINE_BUILD/bin
# What is done as root: scripts/system.sh.
source "$WINE_ROOT/scripts/system.sh"
# No network here: Wine must never ask for its Mono or Gecko add-ons. Nor may it write menu entries and file
# associations into the user's home (winemenubuilder).
WINE_NO_ADDONS="mscoree,mshtml=;winemenubuilder.exe=d"

# The environment of every Wine process (the prepared prefix unless another is named). Only Wine's processes
# run in it: the compilers and linkers would otherwise speak Chinese too. The caller's own Wine settings are
# never taken: their prefix is theirs, and their debug channels, overrides or architecture would change what
# runs. A test adds overrides of its own through DORMORA_DLL_OVERRIDES (a planted DLL); DORMORA_WINEDEBUG
# turns on Wine's debug channels for a run.
wine_environment() {  # [PREFIX]
    export WINEPREFIX=${1:-$PREPARED_PREFIX}
    export WINEDEBUG=${DORMORA_WINEDEBUG:--all}
    export WINEDLLOVERRIDES=$WINE_NO_ADDONS${DORMORA_DLL_OVERRIDES:+;$DORMORA_DLL_OVERRIDES}
    # Nor TMPDIR: Debian 13's Wine aborts at its start (free(): invalid pointer) when TMPDIR is set and
    # /run/user/UID is missing. Wine keeps its server's socket and lock where it chooses (wine_server_dirs).
    unset WINEARCH WINEDLLPATH WINELOADER TMPDIR
    # A Chinese session, as the program's users have: code page 936, Chinese captions, UTF-8 arguments.
    export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
    export FONTCONFIG_FILE=$FONT_CONFIG
    wine32_environment
}

# `wine` on the PATH is scripts/wine32: it hands 32-bit programs to the 32-bit loader and everything else to the
# system's 64-bit loader. One 64-bit server serves both.
wine32_environment() {
    export WINESERVER=$WINE_SERVER
    case ":$PATH:" in
        *":$WINE_PATH_DIR:"*) ;;
        *) export PATH=$WINE_PATH_DIR:$PATH ;;
    esac
}

# The 32-bit loader of Debian's wine32, of the installed 32-bit libwine's version, unpacked into WINE32_ROOT.
# Wine finds its libraries, its data and the other loader relative to a loader's own folder: the system's are
# linked there, and the 64-bit loader is a real copy (a link would lead Wine back to the system's folder, where
# no 32-bit loader is). The 32-bit loader starts 64-bit children through that copy. Wine 10 starts the server
# beside its loader before WINESERVER, and under qemu a start that fails is not reported back: the system's
# 64-bit server is linked there as wineserver. The folder is put together beside its place and moved there
# whole, so that a step that fails leaves no half of it behind; one that lacks a part is unpacked again.
wine32_loader() {
    local version
    version=$(dpkg-query -W -f '${Version}' libwine:i386 2>/dev/null) ||
        { echo "libwine:i386 is not installed" >&2; return 1; }
    [ "$(cat "$WINE32_ROOT/.version" 2>/dev/null)" = "$version" ] && wine32_loaders && return
    echo "unpacking 32-bit Wine $version into $WINE32_ROOT"
    local download new=$WINE32_ROOT.new
    download=$(mktemp -d "${TMPDIR:-/tmp}/dormora-wine32.XXXXXX") || return 1
    # Lists that no longer hold the installed version, or none at all, are brought up to date once.
    if ! wine32_download "$download" "$version" &&
        ! { as_root apt-get update -qq && wine32_download "$download" "$version"; }; then
        rm -rf "$download"
        echo "wine32:i386 $version, of the installed libwine:i386's version, cannot be downloaded: bring Wine" \
            "up to date (apt-get install wine64 libwine:i386) and try again" >&2
        return 1
    fi
    rm -rf "$new"
    if ! { dpkg-deb -x "$download"/wine32_*.deb "$new" && rm -rf "$new/usr/share" &&
        ln -s /usr/share "$new/usr/share" && ln -s /usr/lib/i386-linux-gnu "$new/usr/lib/i386-linux-gnu" &&
        ln -s /usr/lib/x86_64-linux-gnu "$new/usr/lib/x86_64-linux-gnu" &&
        cp "$WINE64_LOADER" "$new/usr/lib/wine/wine64" && ln -s "$WINE_SERVER" "$new/usr/lib/wine/wineserver" &&
        echo "$version" >"$new/.version" &&
        rm -rf "$WINE32_ROOT" && mv "$new" "$WINE32_ROOT"; }; then
        rm -rf "$download" "$new"
        echo "32-bit Wine could not be unpacked into $WINE32_ROOT" >&2
        return 1
    fi
    rm -rf "$download"
}

wine32_download() {  # FOLDER VERSION
    (cd "$1" && apt-get download -qq -o APT::Sandbox::User="$(id -un)" "wine32:i386=$2") 2>/dev/null
}

# Everything 32-bit programs need; quick when all is there.
wine32_prepare() {
    wine32_emulator && wine32_loader
}

# Whether the unpacked folder has both loaders and the server beside them.
wine32_loaders() {
    [ -x "$WINE32_LOADER_DIR/wine" ] && [ -x "$WINE32_LOADER_DIR/wine64" ] && [ -x "$WINE32_LOADER_DIR/wineserver" ]
}

# Whether 32-bit programs run and the loaders are there, without asking dpkg (at every start of a program).
wine32_ready() {
    wine32_loaders && i386_runs
}

# The machine field of a Windows program's header (14c: x86, 8664: x64); nothing for what is no file.
pe_machine() {  # FILE
    [ -f "$1" ] || return 0
    local header
    header=$(od -An -tu4 -j60 -N4 "$1" 2>/dev/null | tr -d ' ')
    [ -z "$header" ] || od -An -tx2 -j$((header + 4)) -N2 "$1" 2>/dev/null | tr -d ' '
}

# Creates the prefix WINEPREFIX names. Through the 64-bit loader beside the 32-bit one when that runs, so that
# Wine fills syswow64 too; through the system's 64-bit loader alone otherwise.
wine_boot() {
    local loader=$WINE64_LOADER log status=0 problem=""
    wine32_ready && loader=$WINE32_LOADER_DIR/wine64
    log=$(mktemp "${TMPDIR:-/tmp}/dormora-wineboot.XXXXXX") || return 1
    WINELOADER=$loader "$loader" wineboot -i >"$log" 2>&1 || status=$?
    wineserver -w
    if [ "$status" -ne 0 ]; then
        problem="wineboot failed (exit status $status)"
    elif [ "$loader" != "$WINE64_LOADER" ] && ! wine_prefix_has_32_bit; then
        problem="no 32-bit system folder (drive_c/windows/syswow64)"
    fi
    if [ -n "$problem" ]; then
        echo "the Wine prefix $WINEPREFIX could not be made: $problem" >&2
        # What the emulator of a release older than qemu 8 gives: the 32-bit side is never made.
        grep -q c0000018 "$log" && echo "c0000018: the 32-bit loader cannot map Wine's shared user data, as under" \
            "qemu before 8 ($BINFMT/qemu-i386 runs $(sed -n 's/^interpreter //p' "$BINFMT/qemu-i386" 2>/dev/null))" >&2
        tail -n 5 "$log" >&2
    fi
    rm -f "$log"
    [ -z "$problem" ]
}

wine_prefix_has_32_bit() { [ -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ]; }

prefix_ready() {  # [x86]
    [ "$(cat "$PREPARED_PREFIX/.dormora-ready" 2>/dev/null)" = "$PREFIX_VERSION" ] && [ -f "$FONT_CONFIG" ] &&
        { [ "${1:-}" != x86 ] || WINEPREFIX=$PREPARED_PREFIX wine_prefix_has_32_bit; }
}

# The host's fonts and rules, and one rule more: AR PL UMing CN is drawn from its hand-made bitmaps at the small
# sizes (crisp, as SimSun is on Windows) instead of smoothed outlines, whose thin strokes come out grey. Wine asks
# fontconfig's font list, which carries the rule only when the fonts are scanned with it: hence a cache of its own.
font_config() {
    mkdir -p "$(dirname "$FONT_CONFIG")"
    cat >"$FONT_CONFIG" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <cachedir>$(dirname "$FONT_CONFIG")/cache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
  <match target="scan">
    <test name="family"><string>AR PL UMing CN</string></test>
    <edit name="antialias" mode="assign"><bool>false</bool></edit>
  </match>
</fontconfig>
EOF
    FONTCONFIG_FILE=$FONT_CONFIG fc-cache -f
}

# Creates the prepared prefix when there is none and brings its settings up to date. With x86, 32-bit Wine is
# made ready first and the prefix must have its 32-bit side; the x64 exe needs neither.
wine_prefix() {  # [x86]
    [ -L "$WINE_PATH_DIR/wine" ] || { mkdir -p "$WINE_PATH_DIR" && ln -sfn "$WINE_ROOT/scripts/wine32" "$WINE_PATH_DIR/wine"; }
    if [ "${1:-}" = x86 ]; then
        wine32_prepare || return 1
    fi
    prefix_ready "${1:-}" && return
    font_config
    (
        wine_environment
        # A prefix made without 32-bit Wine has no 32-bit system folder: made anew when the x86 exe needs it.
        if [ ! -f "$WINEPREFIX/.dormora-ready" ] || { [ "${1:-}" = x86 ] && ! wine_prefix_has_32_bit; }; then
            echo "preparing the Wine prefix in $WINEPREFIX"
            rm -rf "$WINEPREFIX"
            wine_boot || exit 1
        else
            echo "updating the Wine prefix in $WINEPREFIX"
        fi
        # Without a window manager Wine waits for one on every window destroyed; unmanaged windows close at once.
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 || exit 1
        # Wine's own faces (fonts-wine): Marlett draws the caption buttons; Tahoma, and "MS Sans Serif" (two
        # dialogs) as the bitmap face it is on Windows, crisp. This Wine does not look for them where Debian keeps
        # them, only in the prefix's font folder. A replacement of "MS Sans Serif" by a smoothed face, from older
        # prefixes, goes.
        cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" || exit 1
        # SimSun, drawn by AR PL UMing, close to its metrics; without it Wine falls back to a font whose small
        # glyphs lose strokes.
        local face font
        while IFS=: read -r face font; do
            wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /t REG_SZ /d "$font" /f >/dev/null 2>&1 ||
                exit 1
        done <<<$'宋体:AR PL UMing CN\nSimSun:AR PL UMing CN'
        wine reg delete 'HKCU\Software\Wine\Fonts\Replacements' /v 'MS Sans Serif' /f >/dev/null 2>&1 || true
        wineserver -w
        echo "$PREFIX_VERSION" >"$WINEPREFIX/.dormora-ready"
    )
}

# The folders where Wine's server of PREFIX keeps its socket and lock, those that exist. Debian's Wine, 8 and 10
# alike, names it server-DEV-INODE after the prefix's folder, in /run/user/UID/wine where the user has that
# folder (a desktop session), otherwise in a folder /tmp/wine-XXXXXX of its own, which the prefix's first
# server makes and later ones find again (containers, chroots, CI). Both stay when the server ends.
wine_server_dirs() {  # PREFIX
    local name dir
    name=server-$(stat -c '%d %i' "$1" | { read -r dev ino && printf '%x-%x' "$dev" "$ino"; }) || return 0
    for dir in "$RUN_USER/$(id -u)/wine/$name" "$SERVER_TMP"/wine-*/"$name"; do
        [ ! -d "$dir" ] || echo "$dir"
    done
}

# A new folder for a throwaway session, named after what it is for.
session_dir() {  # PURPOSE
    mkdir -p "$SESSIONS" && mktemp -d "$SESSIONS/$1.XXXXXX"
}

# Copies the prepared prefix to PREFIX, sharing most of its 1.3 GB: Wine's programs, libraries, code pages and
# fonts, which a session only reads, are hard links to the prepared prefix's. Everything else is a copy of its
# own: among it the registry and the settings files, which Wine rewrites in place. On another file system than
# the prepared prefix's, all of it is a copy.
session_prefix() {  # PREFIX
    mkdir -p "${1%/*}" || return 1
    if [ "$(stat -c %d "$PREPARED_PREFIX")" != "$(stat -c %d "${1%/*}")" ]; then
        cp -a "$PREPARED_PREFIX" "$1"
        return
    fi
    cp -a --link "$PREPARED_PREFIX" "$1" || return 1
    find "$1" -type f ! \( -iname '*.dll' -o -iname '*.exe' -o -iname '*.drv' -o -iname '*.sys' -o -iname '*.nls' \
        -o -iname '*.fon' -o -iname '*.ttf' -o -iname '*.ocx' -o -iname '*.cpl' -o -iname '*.acm' -o -iname '*.tlb' \
        -o -iname '*.vxd' \) -exec sh -c 'for f; do cp -p "$f" "$f.copy" && mv -f "$f.copy" "$f" || exit 1; done' _ {} +
}

# Starts a session in DIR: a copy of the prepared prefix, its own X display (sessions run side by side) and a
# long-lived program that keeps the server and the desktop up between the steps. With TRACE, the server writes
# every call it is asked there (wineserver -d1).
wine_session_start() {  # DIR [TRACE]
    local _
    SESSION_PREFIX=$1/prefix
    if ! session_prefix "$SESSION_PREFIX"; then
        echo "the prepared prefix could not be copied to $SESSION_PREFIX" >&2
        return 1
    fi
    wine_environment "$SESSION_PREFIX"
    if [ -n "${2:-}" ]; then
        wineserver -f -d1 2>"$2" &
        # Its first line comes once it listens.
        for _ in $(seq 100); do
            [ -s "$2" ] && break
            sleep 0.1
        done
    fi
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$1/display" >/dev/null 2>&1 &
    SESSION_XVFB=$!
    for _ in $(seq 100); do
        [ -s "$1/display" ] && break
        sleep 0.1
    done
    [ -s "$1/display" ] || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=:$(cat "$1/display")
    wine "$WINE_BUILD/win/tests/e2e/e2e_driver.exe" hold >/dev/null 2>&1 &
}

# Ends every process of the session and its display; nothing when no session was started. The session's
# server folder goes with it.
wine_session_end() {
    [ -n "${SESSION_XVFB:-}" ] || return 0
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    local dir
    for dir in $(wine_server_dirs "$SESSION_PREFIX"); do
        rm -rf "$dir"
        # The folder above, in /tmp, goes with the last server in it; under set -e, one still in use stops nothing.
        if [[ $dir == "$SERVER_TMP"/wine-* ]]; then rmdir "${dir%/*}" 2>/dev/null || true; fi
    done
    kill "$SESSION_XVFB" 2>/dev/null
    wait 2>/dev/null
    return 0
}
