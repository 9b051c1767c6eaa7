# 执行任务 from the icon's menu while a task is armed would put its moment off: with a password set it asks for
# the password first, as 放弃任务 does, and 取消 keeps the moment.
source "$(dirname "$0")/../lib.sh"
start_session
start_dormora
set_password "" letmein letmein
message_box "密码修改成功!"
set_delay 0 1
set_countdown 10
choose_marker_file
arm
hide_to_tray

sleep_until 43
xdotool mousemove "$ICON_X" "$ICON_Y" click 3
must wait class:#32768 3000 >/dev/null
must key class:#32768 - Down
must key class:#32768 - Down
must key class:#32768 - Return
dialog=$(drv wait 退出 5000) || fail "执行任务 from the menu asks for no password while a task is armed"
grep -q '正确输入密码才能放弃任务' <<<"$dialog" || fail "the dialog does not ask for the password to abandon"
must type 退出 right-of:密码: letmein
click 退出 取消
must gone 退出 3000

prompt=$(drv wait 提示 30000) || fail "no countdown window"
within 58 63 "$(since "$ARMED_AT")" "countdown window"
[ "$(prompt_number "$prompt")" = 10 ] || fail "countdown window shows \"$(prompt_number "$prompt")\", expected 10"
ran_at=$(wait_for_run 20) || exit 1
within 68 73 "$(since "$ARMED_AT" "$ran_at")" "program started"
