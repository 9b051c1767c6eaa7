# A countdown after a reminder has shown its time-up window (the prompt window serves both): it counts down to 1,
# closes itself and the program runs five task ticks after the countdown began. The window's own timer kept
# running from the time-up showing, with its phase, so its first step may come in less than a second.
source "$(dirname "$0")/../lib.sh"
start_session
start_dormora
set_reminder 0 1
arm
must wait 提示 75000 >/dev/null
click 提示 关闭
must gone 提示 3000
click "$MAIN" 放弃任务
enter_password ""
must gone 退出 3000
expect_idle

set_delay 0 1
set_countdown 5
choose_marker_file
arm
# The driver follows the window from one process: a look at a time from the shell, a process each, can miss a
# number on a loaded machine. It prints "@MS" (Unix milliseconds) before each change.
follow=$(drv follow 提示 75000 15000) || fail "no countdown window that closes — $(complaint $?)"
shown_at=$(awk 'sub(/^@/, "") { printf "%.3f", $0 / 1000; exit }' <<<"$follow")
within 58 63 "$(since "$ARMED_AT" "$shown_at")" "countdown window"
# The numbers in the order shown, and when each first showed.
mapfile -t numbers < <(awk -F'\t' -v shown="$shown_at" '
    /^@/ { at = substr($0, 2) / 1000 - shown; next }
    $2 == "Static" && $4 == 1 && $8 ~ /^[0-9]+$/ && $8 != last { last = $8; seen = seen " " $8; times = times sprintf(" %.1f", at) }
    END { print substr(seen, 2); print times }' <<<"$follow")
seen=${numbers[0]}
note "numbers $seen, changing at${numbers[1]} s"
case "$seen" in
    "5 4 3 2 1" | "4 3 2 1") ;;
    *) fail "the countdown window showed \"$seen\", expected it to count down to 1" ;;
esac
ran_at=$(wait_for_run 5) || exit 1
[ "$(marker_lines)" = 1 ] || fail "the program ran $(marker_lines) times"
within 4.5 6.5 "$(since "$shown_at" "$ran_at")" "program started after the countdown window"
expect_idle
