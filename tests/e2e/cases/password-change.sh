# 修改密码: mismatched entries and a wrong old password are refused; a change is stored as the MD5 digest in
# c:\DormoraConfig.dll, a new file each time with nothing else left in c:\, and the exit check then asks for
# the new password. A stored value that is no digest is named as a damaged file by both dialogs.
source "$(dirname "$0")/../lib.sh"
start_session
start_dormora
config=$WINEPREFIX/drive_c/DormoraConfig.dll
stored() { [ -f "$config" ] && tr -d '\r' <"$config" | sed -n 's/^PW=//p'; }
digest() { printf %s "$1" | md5sum | cut -d' ' -f1; }
names_in_c() { ls -A "$WINEPREFIX/drive_c" | LC_ALL=C sort; }
# What c:\ holds now that it did not before the first change.
added_to_c() { LC_ALL=C comm -13 <(printf '%s\n' "$before_change") <(names_in_c); }
# As the driver says a message: a line break as \n.
damaged='密码文件c:\DormoraConfig.dll已损坏，无法核对密码。\n\n请以管理员身份删除这个文件（删除后即没有密码），再重新设置密码。'
before_change=$(names_in_c)

set_password "" first1 first2
message_box "两次输入的新密码不一样!"
must wait 修改密码 1000 >/dev/null
[ -z "$(stored)" ] || fail "a refused change was stored"
must type 修改密码 right-of:新密码： secret1
must type 修改密码 right-of:确认新密码： secret1
click 修改密码 确定
message_box "密码修改成功!"
must gone 修改密码 3000
[ "$(stored)" = "$(digest secret1)" ] || fail "stored PW=\"$(stored)\", expected the digest of the new password"
grep -q '^\[Config\]' <(tr -d '\r' <"$config") || fail "no [Config] section in DormoraConfig.dll"
[ "$(added_to_c)" = DormoraConfig.dll ] || fail "c:\\ gained $(added_to_c | paste -sd' '), expected only DormoraConfig.dll"
first_file=$(stat -c %i "$config")

set_password wrong secret2 secret2
message_box "原密码不正确!"
must wait 修改密码 1000 >/dev/null
[ "$(stored)" = "$(digest secret1)" ] || fail "a change with a wrong old password was stored"
must type 修改密码 'right-of:原密码(默认为空)：---' secret1
click 修改密码 确定
message_box "密码修改成功!"
[ "$(stored)" = "$(digest secret2)" ] || fail "the second change was not stored"
[ "$(stat -c %i "$config")" != "$first_file" ] || fail "the second change rewrote the file in place"
[ "$(added_to_c)" = DormoraConfig.dll ] || fail "c:\\ gained $(added_to_c | paste -sd' '), expected only DormoraConfig.dll"

printf '[Config]\r\nPW=%s\r\n' "$(digest secret2 | cut -c1-31)" >"$config"
set_password secret2 secret3 secret3
message_box "$damaged"
click 修改密码 取消
must gone 修改密码 3000
[ "$(stored)" = "$(digest secret2 | cut -c1-31)" ] || fail "a change over a damaged file was stored"
click "$MAIN" 退出
enter_password secret2
message_box "$damaged"
dormora_running || fail "Dormora.exe ended on a damaged file"
printf '[Config]\r\nPW=%s\r\n' "$(digest secret2)" >"$config"

must type 退出 right-of:密码: secret1
click 退出 确定
message_box "密码不正确!"
dormora_running || fail "Dormora.exe ended on the old password"
must type 退出 right-of:密码: secret2
click 退出 确定
expect_exit
