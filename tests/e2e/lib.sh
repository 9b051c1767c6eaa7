# Shared by the end-to-end cases: one throwaway Wine session per case (a copy of the prepared prefix and its
# own X display) and the steps and checks a user makes, through the driver and xdotool.
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(cd "$E2E_DIR/../.." && pwd)
BUILD=${BUILD:-$ROOT/build}
# The exe under test: the x64 one, or the x86 one when DORMORA_BUILD is win32. The driver and the program a task
# opens are the x64 ones for both: the driver starts at every step, and under emulation each start would cost a
# second.
DORMORA_EXE=$BUILD/${DORMORA_BUILD:-win}/Dormora.exe
DRIVER_EXE=$BUILD/win/tests/e2e/e2e_driver.exe
MARKER_EXE=$BUILD/win/tests/e2e/e2e_marker.exe
source "$ROOT/scripts/wine.sh"

MAIN='Dormora v*'
MARKER_WIN='C:\e2e\marker.exe'

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

note() { echo "  $*" >&2; }

# Seconds since the given $EPOCHREALTIME, to a tenth.
# Seconds from the first time to the second (to now when there is none).
since() { awk -v a="$1" -v b="${2:-$EPOCHREALTIME}" 'BEGIN { printf "%.1f", b - a }'; }

# Milliseconds (ms_until) or a sleep (sleep_until) to the given second after arming.
ms_until() {
    awk -v a="$ARMED_AT" -v s="$1" -v b="$EPOCHREALTIME" 'BEGIN { d = (a + s - b) * 1000; if (d < 0) d = 0; printf "%d", d }'
}
sleep_until() { sleep "$(awk -v m="$(ms_until "$1")" 'BEGIN { printf "%.3f", m / 1000 }')"; }

within() {  # LOW HIGH VALUE WHAT
    awk -v l="$1" -v h="$2" -v v="$3" 'BEGIN { exit !(v >= l && v <= h) }' ||
        fail "$4 at ${3}s, expected between ${1}s and ${2}s"
    note "$4 at ${3}s"
}

start_session() {
    SESSION=$(session_dir e2e)
    trap end_session EXIT
    trap 'exit 130' INT TERM
    wine_session_start "$SESSION" || fail "no session in $SESSION"
    mkdir -p "$WINEPREFIX/drive_c/e2e"
    cp "$MARKER_EXE" "$WINEPREFIX/drive_c/e2e/marker.exe"
    MARKER_FILE=$WINEPREFIX/drive_c/e2e/marker.txt
}

end_session() {
    local status=$?
    # A failing case leaves the screen as it was and the programs' output where tests/e2e/run keeps them.
    if [ "$status" -ne 0 ] && [ -n "${E2E_KEEP:-}" ] && [ -n "${DISPLAY:-}" ] && [ -n "${SESSION:-}" ]; then
        mkdir -p "$E2E_KEEP"
        import -window root "$E2E_KEEP/screen.png" 2>/dev/null
        cp "$SESSION"/*.log "$SESSION"/*.err "$E2E_KEEP/" 2>/dev/null
    fi
    wine_session_end
    [ -n "${SESSION:-}" ] && rm -rf "$SESSION"
    exit "$status"
}

# Wine processes of this session (a copied prefix has processes of its own only), optionally one program.
session_pids() {
    local file pid comm
    for file in $(grep -lzsxF "WINEPREFIX=$WINEPREFIX" /proc/[0-9]*/environ 2>/dev/null); do
        pid=${file#/proc/}
        pid=${pid%/environ}
        comm=$(cat "/proc/$pid/comm" 2>/dev/null) || continue
        case $comm in
            wineserver*) continue ;;
            *.exe | wine*) ;;
            *) continue ;;
        esac
        [ -z "${1:-}" ] || [ "$comm" = "$1" ] && echo "$pid"
    done
}

dormora_running() { [ -n "$(session_pids Dormora.exe)" ]; }

start_dormora() {
    wine "$DORMORA_EXE" >"$SESSION/dormora.log" 2>&1 &
    drv wait "$MAIN" 30000 >/dev/null || fail "the main window did not show"
}

# The driver; its complaint goes to the session's log, for the failure message. It names what it failed on
# whenever it fails: an end without a word is Wine's, before the driver ran or while it did (seen once under
# load, status 1). A verb that only looks is then asked once more, and the run says so; a verb that acts is not,
# since it may have acted already.
drv() {
    wine "$DRIVER_EXE" "$@" 2>"$SESSION/driver.err" && return 0
    local status=$?
    [ ! -s "$SESSION/driver.err" ] || return "$status"
    case $1 in
        wait | gone | absent | dump | get | expect | keyboard) ;;
        *) return "$status" ;;
    esac
    note "the driver ended with status $status and said nothing, on: $* ($(session_state)); asked once more"
    wine "$DRIVER_EXE" "$@" 2>"$SESSION/driver.err"
}

# What was running in the session, for a driver that ended without a word.
session_state() {
    local running="Dormora.exe running"
    dormora_running || running="Dormora.exe not running"
    echo "$running, $(session_pids | wc -l) Wine processes"
}

# Its last complaint, or how it ended when it said nothing.
complaint() {  # STATUS
    local said
    said=$(tail -n 1 "$SESSION/driver.err" 2>/dev/null)
    echo "${said:-the driver ended with status $1 and said nothing ($(session_state))}"
}

must() {
    drv "$@" || fail "$* — $(complaint $?)"
}

click() { must click "$@"; }
expect() { must expect "$@"; }

# Waits for the message box, checks its text and presses its button.
message_box() {  # TEXT [timeout ms]
    local text
    text=$(drv msgbox Dormora "${2:-5000}") || fail "no message box \"$1\" — $(complaint $?)"
    [ "$text" = "$1" ] || fail "message box says \"$text\", expected \"$1\""
}

no_message_box() { must absent Dormora "${1:-1000}"; }

expect_idle() {
    expect "$MAIN" 执行任务 enabled 1
    expect "$MAIN" 放弃任务 enabled 0
    expect "$MAIN" 任务执行时间设置 enabled 1
    expect "$MAIN" 任务设定 enabled 1
}

expect_armed() {
    expect "$MAIN" 执行任务 enabled 0
    expect "$MAIN" 放弃任务 enabled 1
    expect "$MAIN" 任务执行时间设置 enabled 0
    expect "$MAIN" 任务设定 enabled 0
}

# Keys into a spin box: the old value selected and replaced, as a user types over it.
type_value() {  # CONTROL VALUE
    must type "$MAIN" "$1" "$2"
    expect "$MAIN" "$1" text "$2"
}

# Chooses a timing radio button and types its hours and minutes into the two boxes right of its label.
set_timing() {  # RADIO LABEL HOURS MINUTES
    click "$MAIN" "$1"
    expect "$MAIN" "$1" checked 1
    expect "$MAIN" "right-of:$2" enabled 1
    type_value "right-of:$2#1" "$3"
    type_value "right-of:$2#2" "$4"
}

set_delay() { set_timing '延 时' 延迟 "$@"; }  # HOURS MINUTES
set_reminder() { set_timing '提 醒' 每隔 "$@"; }  # HOURS MINUTES

set_countdown() {  # SECONDS, or off
    if [ "$1" = off ]; then
        [ "$(drv get "$MAIN" 执行行前 checked)" = 1 ] && click "$MAIN" 执行行前
        expect "$MAIN" 执行行前 checked 0
        expect "$MAIN" right-of:执行行前 enabled 0
    else
        expect "$MAIN" 执行行前 checked 1
        type_value right-of:执行行前 "$1"
    fi
}

# The notification area differs by Wine: Wine 8's X11 driver shows a window of its own (title "Wine System Tray")
# holding the icons; Wine 10's explorer shows an untitled Shell_TrayWnd. Each kind: the tray window's class, its
# icons' class and the Windows file of Wine that names both. The kind is the one whose file in the prefix names
# both, so that no check looks for a name this Wine does not have.
TRAY_KINDS=(
    "__winex11_standalone_tray __winex11_tray_icon winex11.drv"
    "Shell_TrayWnd __wine_tray_icon explorer.exe"
)

# Whether a Windows file names TEXT (as a UTF-16 string, as window classes are kept).
names_class() {  # FILE TEXT
    LC_ALL=C grep -qaP "$(sed 's/./&\\x00/g' <<<"$2")" "$1"
}

# TRAY_WINDOW and TRAY_ICON, this Wine's names; fails when the prefix's Wine names neither kind. Called before
# any look at the notification area.
tray_names() {
    [ -z "${TRAY_ICON:-}" ] || return 0
    local kind window icon file system=$PREPARED_PREFIX/drive_c/windows/system32
    for kind in "${TRAY_KINDS[@]}"; do
        read -r window icon file <<<"$kind"
        if names_class "$system/$file" "$window" && names_class "$system/$file" "$icon"; then
            TRAY_WINDOW=class:$window TRAY_ICON=$icon
            return
        fi
    done
    fail "this Wine's notification area is none of those known (${TRAY_KINDS[*]}): its icon cannot be found"
}

now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }

# The place of the icon in the notification area (left, top, width, height), waiting up to MS milliseconds for
# it; nothing when none shows.
tray_icon() {  # [MS]
    local end place
    end=$(($(now_ms) + ${1:-0}))
    while :; do
        place=$(drv dump "$TRAY_WINDOW" |
            awk -F'\t' -v icon="$TRAY_ICON" '$2 == icon { split($7, r, ","); print r[1], r[2], r[3], r[4]; exit }')
        [ -z "$place" ] && [ "$(now_ms)" -lt "$end" ] || break
        sleep 0.1
    done
    echo "$place"
}

# The notification area shows no icon for MS milliseconds.
no_tray_icon() {  # MS
    local end
    tray_names
    end=$(($(now_ms) + $1))
    while :; do
        [ -z "$(tray_icon)" ] || fail "the notification area shows an icon ($TRAY_WINDOW, $TRAY_ICON)"
        [ "$(now_ms)" -lt "$end" ] || return 0
        sleep 0.1
    done
}

# The icon in the notification area goes within MS milliseconds.
tray_icon_gone() {  # MS
    local end
    tray_names
    end=$(($(now_ms) + $1))
    while [ -n "$(tray_icon)" ]; do
        [ "$(now_ms)" -lt "$end" ] || fail "the icon in the notification area ($TRAY_WINDOW, $TRAY_ICON) stays"
        sleep 0.1
    done
}

# 隐藏至托盘: the window goes; the icon's place in ICON_PLACE, its centre on the screen in ICON_X and ICON_Y.
hide_to_tray() {
    local x y w h
    tray_names
    click "$MAIN" 隐藏至托盘
    must gone "$MAIN" 3000
    ICON_PLACE=$(tray_icon 5000)
    read -r x y w h <<<"$ICON_PLACE"
    [ -n "$h" ] || fail "no icon in the notification area ($TRAY_WINDOW, $TRAY_ICON)"
    ICON_X=$((x + w / 2)) ICON_Y=$((y + h / 2))
}

choose_action() { must select "$MAIN" ComboBox#0 "$1"; expect "$MAIN" ComboBox#0 text "$1"; }

# Chooses a file through the real open-file dialog: its path typed into the name box, then Enter.
choose_file() {  # WINDOWS-PATH
    choose_action 打开程序或文件
    expect "$MAIN" 选择 enabled 1
    click "$MAIN" 选择
    must wait class:#32770 10000 >/dev/null
    must type class:#32770 Edit#0 "$1"
    expect class:#32770 Edit#0 text "$1"
    must key class:#32770 Edit#0 Return
    must gone class:#32770 5000
    expect "$MAIN" 'right-of:文 件 名：' text "$1"
}

choose_marker_file() { choose_file "$MARKER_WIN"; }

# Arms the task; ARMED_AT is when the button was pressed.
arm() {
    click "$MAIN" 执行任务
    ARMED_AT=$EPOCHREALTIME
    expect_armed
    no_message_box 500
}

marker_lines() { [ -f "$MARKER_FILE" ] && wc -l <"$MARKER_FILE" || echo 0; }

# Waits up to SECONDS for the chosen program to run; prints when it first ran (Unix seconds).
wait_for_run() {  # SECONDS
    local _
    for _ in $(seq $(($1 * 10))); do
        [ "$(marker_lines)" != 0 ] && break
        sleep 0.1
    done
    [ "$(marker_lines)" != 0 ] || fail "the chosen program never ran"
    awk '{ printf "%.3f", $1 / 1000; exit }' "$MARKER_FILE"
}

# A password dialog ("退出"): the entry typed and 确定 pressed.
enter_password() {  # ENTRY
    must wait 退出 5000 >/dev/null
    must type 退出 right-of:密码: "$1"
    click 退出 确定
}

set_password() {  # OLD NEW CONFIRM
    click "$MAIN" 修改密码
    must wait 修改密码 5000 >/dev/null
    must type 修改密码 'right-of:原密码(默认为空)：---' "$1"
    must type 修改密码 right-of:新密码： "$2"
    must type 修改密码 right-of:确认新密码： "$3"
    click 修改密码 确定
}

# The main window's process ends (and with it its windows).
expect_exit() {  # [timeout s]
    local end=$((SECONDS + ${1:-10}))
    while dormora_running; do
        [ $SECONDS -lt $end ] || fail "Dormora.exe still runs"
        sleep 0.2
    done
}

# The number the countdown window shows: its one visible label of digits.
prompt_number() {  # DUMP
    awk -F'\t' '$2 == "Static" && $4 == 1 && $8 ~ /^[0-9]+$/ { print $8 }' <<<"$1"
}
