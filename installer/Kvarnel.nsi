; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer of Kvarnel, for makensis (Debian's nsis):
;   makensis -DVERSION=1.0 -DVERSION_QUAD=1.0.0.0 -DPROGRAM=kvarnel.exe -DWORKBOOK=tv_z.xls
;       -DREADME=README.txt -DLICENCE=LICENSE.txt -DICON=kvarnel.ico
;       -DOUTFILE=Kvarnel-1.0-setup.exe Kvarnel.nsi
;
; It installs for the current user, without administrator rights, into
; %LOCALAPPDATA%\Programs\Kvarnel (or a folder the user chooses, or /D=...),
; makes the Start-menu entry «Кварнел» (and, if chosen, one on the desktop)
; that starts the program in the folder «Кварнел» of the user's Documents
; folder, and copies the shipped workbook there unless one is there already:
; the user's workbook is never overwritten, by an update either, and is left
; where it is by the uninstaller. /S installs and uninstalls silently.

; The program is x86-64, and so is its installer (which wine64 runs as well).
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define NAME_RU "Кварнел"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kvarnel"
; The user's own folder, in the Documents known folder (which may be
; redirected, to OneDrive for one): $DOCUMENTS asks the shell for it.
!define USER_FOLDER "$DOCUMENTS\${NAME_RU}"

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
VIAddVersionKey /LANG=0 "CompanyName" "Kvarnel developers"
VIAddVersionKey /LANG=0 "LegalCopyright" "GNU General Public License, version 3 or later"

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
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one for a system in neither; otherwise the
; system's language decides.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"

LangString SectionProgram ${LANG_ENGLISH} "Kvarnel and its workbook"
LangString SectionProgram ${LANG_RUSSIAN} "Кварнел и его таблица"
LangString SectionDesktop ${LANG_ENGLISH} "A shortcut on the desktop"
LangString SectionDesktop ${LANG_RUSSIAN} "Ярлык на рабочем столе"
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
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Kvarnel developers"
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

Function StartFromTheUsersFolder
    SetOutPath "${USER_FOLDER}"
    Exec "$\"$INSTDIR\kvarnel.exe$\""
FunctionEnd

Section "Uninstall"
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
