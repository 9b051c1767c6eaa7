# How Dormora runs under Wine, sourced by every script that starts it: the environment of its Wine processes,
# the preparation of the build tree's prefix, and a throwaway session (a copy of that prefix on an X display of
# its own) for the end-to-end cases, the figures and the screenshots.
WINE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
WINE_BUILD=${BUILD:-$WINE_ROOT/build}
PREPARED_PREFIX=$WINE_BUILD/wineprefix
# Written into the prefix's ready-marker: a prefix of an older version is brought up to date.
PREFIX_VERSION=3
FONT_CONFIG=$WINE_BUILD/fontconfig/fonts.conf

# The environment of every Wine process (the prepared prefix unless another is named). Only Wine's processes
# run in it: the compilers and linkers would otherwise speak Chinese too.
wine_environment() {  # [PREFIX]
    export WINEPREFIX=${1:-$PREPARED_PREFIX}
    export WINEDEBUG=${WINEDEBUG:--all}
    # No network here: never let Wine ask for its Mono or Gecko add-ons. A test that sets overrides of its own
    # (a planted DLL) names these too.
    export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
    # A Chinese session, as the program's users have: code page 936, Chinese captions, UTF-8 arguments.
    export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
    export FONTCONFIG_FILE=$FONT_CONFIG
}

prefix_ready() {
    [ "$(cat "$PREPARED_PREFIX/.dormora-ready" 2>/dev/null)" = "$PREFIX_VERSION" ] && [ -f "$FONT_CONFIG" ]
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

# Creates the prepared prefix when there is none and brings its settings up to date.
wine_prefix() {
    prefix_ready && return
    font_config
    (
        wine_environment
        if [ ! -f "$WINEPREFIX/.dormora-ready" ]; then
            echo "preparing the Wine prefix in $WINEPREFIX"
            rm -rf "$WINEPREFIX"
            wineboot -i >/dev/null 2>&1
        else
            echo "updating the Wine prefix in $WINEPREFIX"
        fi
        # Without a window manager Wine waits for one on every window destroyed; unmanaged windows close at once.
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
        # Wine's own faces (fonts-wine): Marlett draws the caption buttons; Tahoma, and "MS Sans Serif" (two
        # dialogs) as the bitmap face it is on Windows, crisp. This Wine does not look for them where Debian keeps
        # them, only in the prefix's font folder. A replacement of "MS Sans Serif" by a smoothed face, from older
        # prefixes, goes.
        cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
        # SimSun, drawn by AR PL UMing, close to its metrics; without it Wine falls back to a font whose small
        # glyphs lose strokes.
        local face font
        while IFS=: read -r face font; do
            wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /t REG_SZ /d "$font" /f >/dev/null 2>&1
        done <<<$'宋体:AR PL UMing CN\nSimSun:AR PL UMing CN'
        wine reg delete 'HKCU\Software\Wine\Fonts\Replacements' /v 'MS Sans Serif' /f >/dev/null 2>&1 || true
        wineserver -w
        echo "$PREFIX_VERSION" >"$WINEPREFIX/.dormora-ready"
    )
}

# Starts a session in DIR: a copy of the prepared prefix, its own X display (sessions run side by side) and a
# long-lived program that keeps the server and the desktop up between the steps.
wine_session_start() {  # DIR
    cp -a "$PREPARED_PREFIX" "$1/prefix"
    wine_environment "$1/prefix"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$1/display" >/dev/null 2>&1 &
    SESSION_XVFB=$!
    local _
    for _ in $(seq 100); do
        [ -s "$1/display" ] && break
        sleep 0.1
    done
    [ -s "$1/display" ] || return 1
    export DISPLAY=:$(cat "$1/display")
    wine "$WINE_BUILD/win/tests/e2e/e2e_driver.exe" hold >/dev/null 2>&1 &
}

# Ends every process of the session and its display; nothing when no session was started.
wine_session_end() {
    [ -n "${SESSION_XVFB:-}" ] || return 0
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    kill "$SESSION_XVFB" 2>/dev/null
    wait 2>/dev/null
    return 0
}
