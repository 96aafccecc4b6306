#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer under wine, as a user's machine would run it, in a
# wine prefix of its own whose home and Documents folder are the test's, on
# an X display (the program is started once):
#   check_installer.sh WINE_RUN SETUP.EXE WORKBOOK PROBE.EXE PREFIX [/D=FOLDER]
# With /D=FOLDER it installs there instead of the default folder. The user's
# folders are those of a user whose name has Cyrillic letters and a space,
# and Documents is redirected (as to OneDrive) to another such folder.
# PROBE.EXE is tests/installer/installer_probe.cpp. Each
# check prints its name; the first that fails ends the run.
set -Eeuo pipefail
# A step that fails without a word (a program run under wine that only
# answers a status) still says which it was.
trap 'echo "FAILED: line $LINENO: $BASH_COMMAND (status $?)" >&2' ERR
wine_run=$1 setup=$2 workbook=$3 probe=$4 prefix=$5 folder_option=${6:-}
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

# One publisher and one copyright notice: the program's version resource,
# the installer's and the Uninstall entry.
version_value() { run "$probe" version "$1" "$2" | tr -d '\r'; }
company=$(version_value "$install_dir"'\kvarnel.exe' CompanyName)
[ -n "$company" ] || fail "the program's version resource names no company"
[ "$(version_value 'C:\kvarnel-setup.exe' CompanyName)" = "$company" ] ||
    fail "the installer's company is '$(version_value 'C:\kvarnel-setup.exe' CompanyName)', the program's '$company'"
[ "$(uninstall_value Publisher)" = "\"$company\"" ] ||
    fail "the Uninstall entry's publisher is $(uninstall_value Publisher), the program's company '$company'"
copyright=$(version_value "$install_dir"'\kvarnel.exe' LegalCopyright)
case $copyright in
"© 2015–2027 $company. "?*) ;;
*) fail "the program's LegalCopyright is no copyright notice of '$company' with a licence: '$copyright'" ;;
esac
[ "$(version_value 'C:\kvarnel-setup.exe' LegalCopyright)" = "$copyright" ] ||
    fail "the installer's LegalCopyright is '$(version_value 'C:\kvarnel-setup.exe' LegalCopyright)'"
check "the program, the installer and the Uninstall entry name one publisher, '$company', and one copyright notice"

# While the program runs, neither setup nor the uninstaller changes
# anything, and silent, each fails; once it has ended, both go on.
# What either could change: the program's files, the user's workbook, the
# Start-menu entry, the Uninstall entry.
state() {
    find "$program_dir" "$users_dir" -printf '%P %s %T@ %m\n' | sort
    md5sum "$program_dir"/* "$users_dir/tv_z.xls" "$link"
    for name in DisplayName DisplayVersion Publisher InstallLocation UninstallString \
        QuietUninstallString EstimatedSize; do
        printf '%s=%s\n' "$name" "$(uninstall_value "$name")"
    done
}
state >"$prefix.home/before"
( cd "$users_dir" && exec "$wine_run" "$prefix" "$program_dir/kvarnel.exe" ) &
program=$!
run "$probe" wait-running || fail "the program did not start"
status=0
run "$probe" run 'C:\kvarnel-setup.exe' /S "${folder_words[@]}" || status=$?
[ "$status" = 2 ] || fail "setup ended with status $status while the program ran, not 2"
state | cmp -s - "$prefix.home/before" || fail "setup changed something while the program ran"
check "setup while the program runs: status $status, nothing changed"
# The uninstaller that Settings starts copies itself to the temporary
# folder, starts the copy and ends at once, with status 0, whatever the copy
# does: the copy's status is seen when it is run as the first one runs it
# (_?= the installation's folder, last and unquoted).
cp "$program_dir/uninstall.exe" "$(unix_path 'C:\')/kvarnel-uninstall.exe"
read -ra here_words <<<"_?=$install_dir"
status=0
run "$probe" run 'C:\kvarnel-uninstall.exe' /S "${here_words[@]}" || status=$?
[ "$status" = 2 ] || fail "the uninstaller ended with status $status while the program ran, not 2"
run "$program_dir/uninstall.exe" /S
run "$probe" wait-temporary || fail "the uninstaller's copy did not end"
state | cmp -s - "$prefix.home/before" || fail "the uninstaller changed something while the program ran"
check "the uninstaller while the program runs: status $status, nothing changed"
# Not silent, setup asks the user to close the program: Retry asks again
# while it runs, Cancel ends setup (status 2) with nothing changed.
(
    status=0
    run "$probe" run 'C:\kvarnel-setup.exe' || status=$?
    echo "$status" >"$prefix.home/asked"
) &
asking=$!
question=$(run "$probe" answer-box retry | tr -d '\r') || fail "setup did not ask to close the program"
case $question in
*Kvarnel*Retry* | *Кварнел*Повтор*) ;;
*) fail "setup's question does not say to close Kvarnel and retry: '$question'" ;;
esac
run "$probe" answer-box cancel >/dev/null || fail "setup did not ask again after Retry"
wait "$asking"
[ "$(cat "$prefix.home/asked")" = 2 ] || fail "setup cancelled ended with status $(cat "$prefix.home/asked")"
state | cmp -s - "$prefix.home/before" || fail "setup cancelled changed something"
check "setup asks to close the program ('$question'): Retry asks again while it runs, Cancel changes nothing"
run "$probe" close-running || fail "the program did not end"
wait "$program" || fail "the program ended with status $?"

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
# The registry's last readings started the prefix's server again, which
# writes the registry out when it ends: the prefix goes once it has.
settle
rm -rf "$prefix" "$prefix.home"
