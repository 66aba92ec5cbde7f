; The Windows installer of KLW: one user's installation into %LOCALAPPDATA%\Programs\KLW,
; no administrator needed. The program files are replaced on every update; the database
; (Datenbank\) and the folders MEKO\ and Adressbuch\ are the user's and are never
; replaced nor removed.
;
; Made by scripts/windows/make-installer.sh, which passes:
;   VERSION       the program's version, as shown (1.0.0.0)
;   VERSION4      the same with four numbers, for the version resource
;   OUTFILE       the installer to write
;   FILES_NSH     the generated list of the stage's files: macros ProgramFiles,
;                 DataFiles and RemoveProgramFiles

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; The installed files get the time of the installation, not the build's: the same stage
; makes the same installer.
SetDateSave off
RequestExecutionLevel user
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include ${FILES_NSH}

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\KLW"
!define UNINSTALLER "Deinstallieren.exe"

Name "KLW"
Caption "KLW ${VERSION} – Installation"
UninstallCaption "KLW – Deinstallation"
BrandingText "KLW ${VERSION} · MEKO e. V."
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\KLW"
; An update goes where the last installation went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show

!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TITLE "KLW ${VERSION} installieren"
!define MUI_WELCOMEPAGE_TEXT "Dieser Assistent installiert KLW, den Spielberichtsbogen des MEKO e. V., für Ihr Benutzerkonto. Administratorrechte sind dafür nicht nötig.$\r$\n$\r$\nIst KLW schon installiert, werden nur die Programmdateien erneuert. Ihre Datenbank (Datenbank\KLW.abs) und die Ordner MEKO und Adressbuch bleiben, wie sie sind.$\r$\n$\r$\nBitte beenden Sie KLW, bevor Sie fortfahren."
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\klw.exe"
!define MUI_FINISHPAGE_RUN_TEXT "KLW jetzt starten"
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "KLW wird aus dem unten genannten Ordner entfernt. Ihre Daten bleiben erhalten: die Datenbank (Datenbank\KLW.abs mit allen Sicherungen) und die Ordner MEKO und Adressbuch mit ihrem Inhalt werden nicht gelöscht."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "German"

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductName" "KLW"
VIAddVersionKey /LANG=${LANG_GERMAN} "CompanyName" "MEKO e. V."
VIAddVersionKey /LANG=${LANG_GERMAN} "LegalCopyright" "© 2026 MEKO e. V."
VIAddVersionKey /LANG=${LANG_GERMAN} "FileDescription" "Installation von KLW, dem Spielberichtsbogen des MEKO e. V."
VIAddVersionKey /LANG=${LANG_GERMAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductVersion" "${VERSION}"

; A running KLW keeps klw.exe open, so it could not be replaced or removed: the user is
; asked to end it. In silent mode the run ends with an error instead.
!macro EndedKlwCheck UN
Function ${UN}EnsureKlwEnded
  ${DoWhile} ${FileExists} "$INSTDIR\klw.exe"
    ClearErrors
    FileOpen $0 "$INSTDIR\klw.exe" a
    ${IfNot} ${Errors}
      FileClose $0
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "KLW läuft noch. Bitte beenden Sie KLW und wählen Sie dann „Wiederholen“." /SD IDCANCEL IDRETRY +2
    Abort "KLW läuft noch; es wurde nichts geändert."
  ${Loop}
FunctionEnd
!macroend
!insertmacro EndedKlwCheck ""
!insertmacro EndedKlwCheck "un."

Function .onInit
  SetShellVarContext current
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

Section "KLW"
  Call EnsureKlwEnded
  ; An update first lets the installed version's uninstaller remove that version's program
  ; files, so that none of them outlives it; it leaves the data as always.
  ${If} ${FileExists} "$INSTDIR\${UNINSTALLER}"
    ExecWait '"$INSTDIR\${UNINSTALLER}" /S _?=$INSTDIR'
  ${EndIf}
  !insertmacro ProgramFiles
  ; The shipped database and the data folders only where there are none yet.
  SetOverwrite off
  !insertmacro DataFiles
  SetOverwrite on
  ; Season data of the league office lying beside the installer goes along; KLW offers it
  ; at its next start when it is newer than the season data read last.
  ${If} ${FileExists} "$EXEDIR\*.klwsaison"
    CreateDirectory "$INSTDIR\Saisondaten"
    CopyFiles /SILENT "$EXEDIR\*.klwsaison" "$INSTDIR\Saisondaten"
  ${EndIf}

  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortCut "$SMPROGRAMS\KLW.lnk" "$INSTDIR\klw.exe" "" "$INSTDIR\klw.exe" 0 \
    SW_SHOWNORMAL "" "Spielberichtsbogen des MEKO e. V."
  CreateShortCut "$SMPROGRAMS\KLW Liga – Staffelleitung.lnk" "$INSTDIR\klw-liga.exe" "" "$INSTDIR\klw-liga.exe" 0 \
    SW_SHOWNORMAL "" "Tabelle und Rangliste einer Saison aus den Spielberichten"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "KLW – Spielberichtsbogen"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "MEKO e. V."
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\klw.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ; What the folder takes now, the user's data included.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  Call un.EnsureKlwEnded
  !insertmacro RemoveProgramFiles
  Delete "$SMPROGRAMS\KLW.lnk"
  Delete "$SMPROGRAMS\KLW Liga – Staffelleitung.lnk"
  Delete "$INSTDIR\${UNINSTALLER}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; Stays while the user's data is in it.
  RMDir "$INSTDIR"
  DetailPrint "Ihre Daten in $INSTDIR (Datenbank, MEKO, Adressbuch) bleiben erhalten."
SectionEnd
