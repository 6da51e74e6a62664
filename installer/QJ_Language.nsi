; The Windows installer: QJ_Language.dll (registered), the VB6 IDE's add-in
; (registered with the IDE), Babelbox.exe with its Start-menu entry and the
; ".lan" files opened by it, qjlang.exe and the documentation, all 32-bit
; (VB6 and its IDE are). For the current user without administrator rights
; (the default without them, or /CurrentUser), or for every user with them
; (the default with them, or /AllUsers). The uninstaller removes all of it
; and leaves the user's files and settings: the language files, Babelbox.ini
; and the add-in's config.ini beside the programs, the settings in the
; registry.
;   makensis -DBIN=<folder of the 32-bit build's programs> -DDOCS=<docs> -DOUTFILE=<setup.exe> -DVERSION=x.y.z
Unicode true
SetCompressor /SOLID lzma

!ifndef VERSION
  !define VERSION 0.0.0
!endif
!define PRODUCT "QJ_Language"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define PROGID "Babelbox.LanguageFile"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
; The uninstaller finds where the installation went (the machine's key first).
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallMode"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_WELCOME
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\Babelbox.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Babelbox"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "FileDescription" "${PRODUCT} setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" ""

Var RegisterFlags  ; regsvr32's switches for this installation's mode

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

; The registration switches: a per-user installation registers the classes
; for the current user only, even when run with administrator rights.
!macro RegisterFlagsOfMode
  ${If} $MultiUser.InstallMode == "CurrentUser"
    StrCpy $RegisterFlags "/n /i:user"
  ${Else}
    StrCpy $RegisterFlags ""
  ${EndIf}
!macroend

; regsvr32 (the 32-bit one: the installer is 32-bit, so $SYSDIR is SysWOW64
; on 64-bit Windows) on a DLL; a failure stops the installation.
!macro Register DLL
  ExecWait '"$SYSDIR\regsvr32.exe" /s $RegisterFlags "$INSTDIR\${DLL}"' $0
  ${If} $0 != 0
    MessageBox MB_ICONSTOP|MB_OK "${DLL} could not be registered (regsvr32 ended with $0)." /SD IDOK
    SetErrorLevel 3
    Abort "${DLL} could not be registered"
  ${EndIf}
!macroend

Section "Install"
  !insertmacro RegisterFlagsOfMode
  SetOutPath "$INSTDIR"
  File "${BIN}\QJ_Language.dll"
  File "${BIN}\QJ_Language_AddIn.dll"
  File "${BIN}\Babelbox.exe"
  File "${BIN}\qjlang.exe"
  ; The compiler's runtime the 32-bit programs and QJ_Language.dll share.
  File "${BIN}\libgcc_s_dw2-1.dll"
  File "${BIN}\libstdc++-6.dll"
  File "${BIN}\libwinpthread-1.dll"
  ; As a text file: Notepad opens it on every Windows, a .md file may have no program.
  SetOutPath "$INSTDIR\docs"
  File "/oname=windows.txt" "${DOCS}\windows.md"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  ; Written before the registrations, so that a failed one still leaves an
  ; uninstaller that takes everything away.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} ${VERSION} (Babelbox, the VB6 add-in)"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Babelbox.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallMode" $MultiUser.InstallMode
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S /$MultiUser.InstallMode'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1

  !insertmacro Register "QJ_Language.dll"
  !insertmacro Register "QJ_Language_AddIn.dll"

  ; ".lan" opened by Babelbox.exe: its own file type, offered under "Open
  ; with"; the default only where no other program has it.
  WriteRegStr SHCTX "Software\Classes\${PROGID}" "" "Language file"
  WriteRegStr SHCTX "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\Babelbox.exe,0"
  WriteRegStr SHCTX "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\Babelbox.exe" "%1"'
  WriteRegStr SHCTX "Software\Classes\.lan\OpenWithProgids" "${PROGID}" ""
  ReadRegStr $0 SHCTX "Software\Classes\.lan" ""
  ${If} $0 == ""
    WriteRegStr SHCTX "Software\Classes\.lan" "" "${PROGID}"
  ${EndIf}
  WriteRegStr SHCTX "Software\Classes\Applications\Babelbox.exe\shell\open\command" "" '"$INSTDIR\Babelbox.exe" "%1"'
  WriteRegStr SHCTX "Software\Classes\Applications\Babelbox.exe\SupportedTypes" ".lan" ""
  ; SHCNE_ASSOCCHANGED: Explorer shows the new file type at once.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\Babelbox.lnk" "$INSTDIR\Babelbox.exe" "" "$INSTDIR\Babelbox.exe" 0
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\Using QJ_Language on Windows.lnk" "$INSTDIR\docs\windows.txt"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\Uninstall ${PRODUCT}.lnk" "$INSTDIR\Uninstall.exe" "/$MultiUser.InstallMode"
SectionEnd

!macro Unregister DLL
  ${If} ${FileExists} "$INSTDIR\${DLL}"
    ExecWait '"$SYSDIR\regsvr32.exe" /s /u $RegisterFlags "$INSTDIR\${DLL}"' $0
    ${If} $0 != 0
      DetailPrint "${DLL} could not be unregistered (regsvr32 ended with $0)"
      SetErrorLevel 3
    ${EndIf}
  ${EndIf}
!macroend

Section "Uninstall"
  !insertmacro RegisterFlagsOfMode
  !insertmacro Unregister "QJ_Language_AddIn.dll"
  !insertmacro Unregister "QJ_Language.dll"

  DeleteRegKey SHCTX "Software\Classes\${PROGID}"
  DeleteRegValue SHCTX "Software\Classes\.lan\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty SHCTX "Software\Classes\.lan\OpenWithProgids"
  ReadRegStr $0 SHCTX "Software\Classes\.lan" ""
  ${If} $0 == "${PROGID}"
    DeleteRegValue SHCTX "Software\Classes\.lan" ""
  ${EndIf}
  DeleteRegKey /ifempty SHCTX "Software\Classes\.lan"
  DeleteRegKey SHCTX "Software\Classes\Applications\Babelbox.exe"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  Delete "$SMPROGRAMS\${PRODUCT}\Babelbox.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\Using QJ_Language on Windows.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\Uninstall ${PRODUCT}.lnk"
  RMDir "$SMPROGRAMS\${PRODUCT}"

  ; The files this installer put there, by name: what the user keeps beside
  ; them (Babelbox.ini, config.ini, language files) stays, and so does the
  ; folder then.
  Delete "$INSTDIR\QJ_Language.dll"
  Delete "$INSTDIR\QJ_Language_AddIn.dll"
  Delete "$INSTDIR\Babelbox.exe"
  Delete "$INSTDIR\qjlang.exe"
  Delete "$INSTDIR\libgcc_s_dw2-1.dll"
  Delete "$INSTDIR\libstdc++-6.dll"
  Delete "$INSTDIR\libwinpthread-1.dll"
  Delete "$INSTDIR\docs\windows.txt"
  RMDir "$INSTDIR\docs"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"

  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
