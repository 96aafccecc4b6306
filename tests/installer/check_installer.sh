#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer under wine, as a user's machine would run it, in a
# wine prefix of its own whose home and Documents folder are the test's:
#   check_installer.sh WINE_RUN SETUP.EXE WORKBOOK PREFIX [/D=FOLDER]
# With /D=FOLDER it installs there instead of the default folder. The user's
# folders are those of a user whose name has Cyrillic letters and a space,
# and Documents is redirected (as to OneDrive) to another such folder. Each
# check prints its name; the first that fails ends the run.
set -Eeuo pipefail
# A step that fails without a word (a program run under wine that only
# answers a status) still says which it was.
trap 'echo "FAILED: line $LINENO: $BASH_COMMAND (status $?)" >&2' ERR
wine_run=$1 setup=$2 workbook=$3 prefix=$4 folder_option=${5:-}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

rm -rf "$prefix" "$prefix.home"
mkdir -p "$prefix.home"
# Wine links the prefix's Documents and Desktop to the Unix home: the test's.
export HOME=$prefix.home
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
run() { "$wine_run" "$prefix" "$@"; }
# Waits until every program of the prefix has ended (an uninstaller runs
# a copy of itself from the temporary folder and returns at once).
settle() { WINEPREFIX=$prefix "$wineserver" -w; }
fail() { echo "FAILED: $*" >&2; exit 1; }
check() { echo "ok: $*"; }
# The Unix path of a Windows path of the prefix.
unix_path() { run winepath -u "$1" 2>/dev/null | tr -d '\r'; }
# A value of the current user's Uninstall key, as reg.exe exports it.
uninstall_value() {
    local export="$prefix.home/uninstall.reg"
    rm -f "$export"
    run reg export 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kvarnel' \
        'Z:'"$(printf '%s' "$export" | tr / '\\')" /y >/dev/null 2>&1 || return 0
    iconv -f UTF-16 -t UTF-8 "$export" | tr -d '\r' | sed -n "s/^\"$1\"=//p"
}

run wineboot --init >/dev/null 2>&1 || true
settle
# A user whose name has a Cyrillic letter and a space: the user's folders
# are under that profile, and Documents is redirected to another name.
profile='C:\users\Пользователь Тест'
documents=$profile'\Мои документы'
shell_folder() {
    local name=$1 value=$2
    run reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders' \
        /v "$name" /t REG_EXPAND_SZ /d "$value" /f >/dev/null
    run reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders' \
        /v "$name" /t REG_SZ /d "$value" /f >/dev/null
    mkdir -p "$(unix_path "$value")"
}
shell_folder Personal "$documents"
shell_folder 'Local AppData' "$profile"'\AppData\Local'
shell_folder Programs "$profile"'\AppData\Roaming\Microsoft\Windows\Start Menu\Programs'
shell_folder Desktop "$profile"'\Desktop'
settle

if [ -n "$folder_option" ]; then
    install_dir=${folder_option#/D=}
else
    install_dir=$profile'\AppData\Local\Programs\Kvarnel'
fi
user_folder="$documents"'\Кварнел'

# As a user types it at a command prompt: /D= last, unquoted, spaces and
# all (the prompt hands the line on as it is; wine would quote an argument).
cp "$setup" "$(unix_path 'C:\')/kvarnel-setup.exe"
read -ra folder_words <<<"$folder_option"
install() {
    run cmd /c 'C:\kvarnel-setup.exe' /S "${folder_words[@]}"
    settle
}
install
program_dir=$(unix_path "$install_dir")
users_dir=$(unix_path "$user_folder")
for file in kvarnel.exe tv_z.xls README.txt LICENSE.txt uninstall.exe; do
    [ -f "$program_dir/$file" ] || fail "no $file in $install_dir"
done
check "the program, the workbook, the README and the licence are in $install_dir"
# Wine keeps the read-only attribute as a file without write permission.
case $(stat -c %A "$program_dir/tv_z.xls") in
*w*) fail "the program's own workbook is not read-only" ;;
esac
check "the program's own workbook, for a start from its folder, is read-only"
cmp -s "$workbook" "$users_dir/tv_z.xls" || fail "no copy of the workbook in $user_folder"
check "the user's folder in the redirected Documents has a copy of the workbook"

link=$(unix_path "$profile"'\AppData\Roaming\Microsoft\Windows\Start Menu\Programs\Кварнел.lnk')
[ -f "$link" ] || fail "no Start-menu entry Кварнел"
{ read -r working; read -r icon; } < <(python3 "$here/read_shortcut.py" "$link")
[ "$working" = "$user_folder" ] || fail "the Start-menu entry starts in '$working', not '$user_folder'"
[ "$icon" = "$install_dir\\kvarnel.exe" ] || fail "the Start-menu entry's icon is '$icon'"
check "the Start-menu entry Кварнел starts the program in the user's folder"
[ ! -e "$(unix_path "$profile"'\Desktop')/Кварнел.lnk" ] ||
    fail "a desktop shortcut that was not chosen"
check "no desktop shortcut unless chosen"

[ "$(uninstall_value DisplayName)" = '"Кварнел"' ] || fail "DisplayName: $(uninstall_value DisplayName)"
[ "$(uninstall_value DisplayVersion)" = "\"$(basename "$setup" | sed 's/^Kvarnel-//; s/-setup.exe$//')\"" ] ||
    fail "DisplayVersion: $(uninstall_value DisplayVersion)"
for name in DisplayIcon Publisher InstallLocation UninstallString QuietUninstallString; do
    [ -n "$(uninstall_value "$name")" ] || fail "no $name under the Uninstall key"
done
for name in NoModify NoRepair; do
    [ "$(uninstall_value "$name")" = dword:00000001 ] || fail "$name is not 1"
done
[ "$(uninstall_value EstimatedSize)" != dword:00000000 ] && [ -n "$(uninstall_value EstimatedSize)" ] ||
    fail "no EstimatedSize"
location=$(uninstall_value InstallLocation)
[ "$location" = "\"$(printf '%s' "$install_dir" | sed 's/\\/\\\\/g')\"" ] || fail "InstallLocation: $location"
check "Settings ▸ Apps finds it under the user's Uninstall key"

# Installed again over itself: the program is replaced, the user's edited
# workbook stays as the user left it.
printf 'the user’s own changes' >> "$users_dir/tv_z.xls"
cp "$users_dir/tv_z.xls" "$prefix.home/edited"
printf 'broken' > "$program_dir/kvarnel.exe"
install
cmp -s "$users_dir/tv_z.xls" "$prefix.home/edited" || fail "the update replaced the user's workbook"
[ "$(stat -c %s "$program_dir/kvarnel.exe")" -gt 1000 ] || fail "the update did not replace the program"
check "installed again, it replaces the program and keeps the user's workbook"

quiet=$(uninstall_value QuietUninstallString)
[ "$quiet" = "\"\\\"$(printf '%s' "$install_dir" | sed 's/\\/\\\\/g')\\\\uninstall.exe\\\" /S\"" ] ||
    fail "QuietUninstallString: $quiet"
run "$program_dir/uninstall.exe" /S
settle
[ ! -e "$program_dir" ] || fail "left in $install_dir: $(ls -A "$program_dir" | tr '\n' ' ')"
[ ! -e "$link" ] || fail "the Start-menu entry is left"
[ -z "$(uninstall_value DisplayName)" ] || fail "the Uninstall key is left"
cmp -s "$users_dir/tv_z.xls" "$prefix.home/edited" || fail "the uninstaller took the user's workbook"
check "uninstalled, nothing of it is left but the user's folder with the workbook"
rm -rf "$prefix" "$prefix.home"
