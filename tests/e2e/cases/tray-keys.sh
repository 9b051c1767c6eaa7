# With the window in the notification area, the icon's menu hands the keyboard back when it closes: Esc, or
# 执行任务 (which arms without a word), then Enter and space reach no hidden button of ours.
source "$(dirname "$0")/../lib.sh"
start_session
start_dormora
set_delay 0 1
hide_to_tray
# Opens the icon's menu and presses the keys in it, then Enter and space, with the real keyboard.
menu_then_keys() {  # KEY...
    xdotool mousemove "$ICON_X" "$ICON_Y" click 3
    must wait class:#32768 3000 >/dev/null
    for key in "$@"; do must press "$key"; done
    must gone class:#32768 3000
    must press Return
    must press Space
    for window in "$MAIN" 退出 修改密码 关于 Dormora; do
        drv absent "$window" 1000 || fail "after the menu and Enter and space, \"$window\" is shown"
    done
}
menu_then_keys Escape
menu_then_keys Down Down Return
xdotool mousemove "$ICON_X" "$ICON_Y" click --repeat 2 --delay 100 1
must wait "$MAIN" 3000 >/dev/null
expect_armed
