; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer of Kvarnel, for makensis (Debian's nsis):
;   makensis -DVERSION=1.0 -DVERSION_QUAD=1.0.0.0 -DPROGRAM=kvarnel.exe -DWORKBOOK=tv_z.xls
;       -DREADME=README.txt -DLICENCE=LICENSE.txt -DICON=kvarnel.ico -DNAMES=Names.nsh
;       -DOUTFILE=Kvarnel-1.0-setup.exe Kvarnel.nsi
; NAMES is the file that defines PUBLISHER and COPYRIGHT, the texts the
; program's version resource carries too (written by CMake).
;
; It installs for the current user, without administrator rights, into
; %LOCALAPPDATA%\Programs\Kvarnel (or a folder the user chooses, or /D=...),
; makes the Start-menu entry «Кварнел» (and, if chosen, one on the desktop)
; that starts the program in the folder «Кварнел» of the user's Documents
; folder, and copies the shipped workbook there unless one is there already:
; the user's workbook is never overwritten, by an update either, and is left
; where it is by the uninstaller. /S installs and uninstalls silently.
; Neither setup nor the uninstaller goes on while Kvarnel runs (the mutex
; the program holds): they ask the user to close it; silent, they end with
; status 2 and change nothing.

; The program is x86-64, and so is its installer (which wine64 runs as well).
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "${NAMES}"

!define NAME_RU "Кварнел"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kvarnel"
; The user's own folder, in the Documents known folder (which may be
; redirected, to OneDrive for one): $DOCUMENTS asks the shell for it.
!define USER_FOLDER "$DOCUMENTS\${NAME_RU}"
; Held by every running kvarnel.exe (app/windows/RunningMutex.h).
!define RUNNING_MUTEX "Local\Kvarnel.Running"

Name "${NAME_RU}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Kvarnel"
; An earlier installation's folder is offered again.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${NAME_RU} ${VERSION}"

VIProductVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=0 "ProductName" "Kvarnel"
VIAddVersionKey /LANG=0 "FileDescription" "Kvarnel ${VERSION} setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${COPYRIGHT}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartFromTheUsersFolder

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
; The label before the folder is short enough for its place in English too
; ("Uninstalling from:" needs two lines there and shows one).
!define MUI_UNCONFIRMPAGE_TEXT_LOCATION "$(UninstallingFrom)"
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one for a system in neither; otherwise the
; system's language decides.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"

; The components' names are short, so that each fits the components list
; in bold (the first) beside its box at every resolution; what each installs
; is its description beside the list.
LangString SectionProgram ${LANG_ENGLISH} "Kvarnel, workbook"
LangString SectionProgram ${LANG_RUSSIAN} "Кварнел и таблица"
LangString SectionDesktop ${LANG_ENGLISH} "Desktop shortcut"
LangString SectionDesktop ${LANG_RUSSIAN} "Ярлык на столе"
LangString DescriptionProgram ${LANG_ENGLISH} "The program, its workbook tv_z.xls and the Start-menu entry. Your own copy of the workbook goes into the folder «${NAME_RU}» in Documents."
LangString DescriptionProgram ${LANG_RUSSIAN} "Программа, её таблица tv_z.xls и значок в меню «Пуск». Ваша копия таблицы — в папке «${NAME_RU}» в документах."
LangString DescriptionDesktop ${LANG_ENGLISH} "A shortcut «${NAME_RU}» on the desktop, which starts the program as the Start-menu entry does."
LangString DescriptionDesktop ${LANG_RUSSIAN} "Значок «${NAME_RU}» на рабочем столе; он запускает программу так же, как меню «Пуск»."
LangString UninstallingFrom ${LANG_ENGLISH} "Removing from:"
LangString UninstallingFrom ${LANG_RUSSIAN} "Удаление из:"
LangString CloseKvarnel ${LANG_ENGLISH} "Kvarnel is running. Close it, then press Retry (Cancel changes nothing)."
LangString CloseKvarnel ${LANG_RUSSIAN} "Кварнел запущен. Закройте его и нажмите «Повтор» («Отмена» ничего не изменит)."
LangString FolderKept ${LANG_ENGLISH} "Your folder $\"${USER_FOLDER}$\" with your workbook tv_z.xls is kept. Delete it yourself if you no longer need it."
LangString FolderKept ${LANG_RUSSIAN} "Ваша папка «${USER_FOLDER}» с вашей таблицей tv_z.xls оставлена. Если она больше не нужна, удалите её сами."

; The shortcut's working folder is the folder current when it is made.
!macro Shortcut LINK
    SetOutPath "${USER_FOLDER}"
    CreateShortCut "${LINK}" "$INSTDIR\kvarnel.exe" "" "$INSTDIR\kvarnel.exe" 0 \
        SW_SHOWNORMAL "" "${NAME_RU}"
!macroend

Section "!$(SectionProgram)" SectionProgram
    SectionIn RO
    ; Asked again here: the program may have been started since setup began.
    Call WaitUntilNotRunning
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    ; Replaced by an update; the copy here is the shipped one, read-only, for
    ; the program started from this folder.
    SetFileAttributes "$INSTDIR\tv_z.xls" NORMAL
    File "/oname=kvarnel.exe" "${PROGRAM}"
    File "/oname=tv_z.xls" "${WORKBOOK}"
    SetFileAttributes "$INSTDIR\tv_z.xls" READONLY
    File "/oname=README.txt" "${README}"
    File "/oname=LICENSE.txt" "${LICENCE}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; The user's own copy of the workbook, made once and never replaced.
    CreateDirectory "${USER_FOLDER}"
    ${IfNot} ${FileExists} "${USER_FOLDER}\tv_z.xls"
        CopyFiles /SILENT "$INSTDIR\tv_z.xls" "${USER_FOLDER}\tv_z.xls"
        SetFileAttributes "${USER_FOLDER}\tv_z.xls" NORMAL
    ${EndIf}

    !insertmacro Shortcut "$SMPROGRAMS\${NAME_RU}.lnk"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME_RU}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$\"$INSTDIR\kvarnel.exe$\",0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\uninstall.exe$\""
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\uninstall.exe$\" /S"
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section /o "$(SectionDesktop)" SectionDesktop
    SetShellVarContext current
    !insertmacro Shortcut "$DESKTOP\${NAME_RU}.lnk"
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionProgram} "$(DescriptionProgram)"
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionDesktop} "$(DescriptionDesktop)"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; While a Kvarnel runs (its mutex can be opened), the user is asked to
; close it and retry; Cancel, or a silent run, ends with status 2 before
; anything is changed. A program that stays running is neither replaced
; (its file cannot be) nor left behind by a "successful" uninstall.
!macro WaitUntilNotRunning UN
Function ${UN}WaitUntilNotRunning
    again:
    ; SYNCHRONIZE access: enough to see that it exists.
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MUTEX}") p .r0'
    ${If} $0 P<> 0
        System::Call 'kernel32::CloseHandle(p r0)'
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(CloseKvarnel)" /SD IDCANCEL IDRETRY again
        SetErrorLevel 2
        Quit
    ${EndIf}
FunctionEnd
!macroend
!insertmacro WaitUntilNotRunning ""
!insertmacro WaitUntilNotRunning "un."

Function .onInit
    Call WaitUntilNotRunning
FunctionEnd

Function un.onInit
    Call un.WaitUntilNotRunning
FunctionEnd

Function StartFromTheUsersFolder
    SetOutPath "${USER_FOLDER}"
    Exec "$\"$INSTDIR\kvarnel.exe$\""
FunctionEnd

Section "Uninstall"
    Call un.WaitUntilNotRunning
    SetShellVarContext current
    Delete "$SMPROGRAMS\${NAME_RU}.lnk"
    Delete "$DESKTOP\${NAME_RU}.lnk"
    Delete "$INSTDIR\kvarnel.exe"
    SetFileAttributes "$INSTDIR\tv_z.xls" NORMAL
    Delete "$INSTDIR\tv_z.xls"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\uninstall.exe"
    ; Only if empty: nothing the user put there is removed.
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ; The user's folder and workbook stay, and the user is told so.
    MessageBox MB_OK|MB_ICONINFORMATION "$(FolderKept)" /SD IDOK
SectionEnd
