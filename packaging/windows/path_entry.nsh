; Adding a folder to PATH and taking it out again, leaving every other
; character of PATH as it was.
;
; NSIS has no PATH editing of its own, and its strings hold at most
; NSIS_MAX_STRLEN characters (1024 in Debian's makensis): a longer PATH would
; come back from ReadRegStr empty or cut, and writing that back would wipe or
; cut it. So the length and type are asked of Windows first (RegGetValueW),
; and a PATH that does not fit is refused, never cut.
;
; The PATH edited is the one of the install scope: HKCU\Environment for one
; user, the machine's Session Manager environment for all users. SHCTX (set
; by SetShellVarContext) selects the root; PathEntry.Scope tells the native
; call the same ("CurrentUser" or "AllUsers").
;
;   Call PathEntryPlan      ; can $PathEntry.Folder be appended? Result:
;                           ; append | present, nothing written
;   Call PathEntryAppend    ; append it; Result: added | present
;   Call un.PathEntryRemove ; remove one entry equal to it; removed | absent
; Each sets $PathEntry.Error to a sentence on failure, "" on success.
; "present": the folder was on PATH already; the caller records nothing, so
; that the uninstaller leaves the user's own entry alone.
; PathEntry.Created is 1 when Append created the value, which Remove then
; deletes again once it would be empty.
;
; Entries are compared as Windows compares folders: without regard to case,
; and with or without one trailing backslash.

!include LogicLib.nsh
!include WinMessages.nsh

!define PATH_ENTRY_USER_KEY "Environment"
!define PATH_ENTRY_MACHINE_KEY "SYSTEM\CurrentControlSet\Control\Session Manager\Environment"
; The longest PATH written, so that it can be read back whole: with its
; terminator it takes NSIS_MAX_STRLEN - 1 characters. A value that takes
; NSIS_MAX_STRLEN or more is not read, as one stored without a terminator
; could then not be told from one cut short.
!define /math PATH_ENTRY_MAX_CHARS ${NSIS_MAX_STRLEN} - 2
!define /math PATH_ENTRY_MAX_STORED ${NSIS_MAX_STRLEN} - 1
!define PATH_ENTRY_REG_SZ 1
!define PATH_ENTRY_REG_EXPAND_SZ 2

Var PathEntry.Scope
Var PathEntry.Folder
Var PathEntry.Result
Var PathEntry.Error
Var PathEntry.Created
Var PathEntry.Type
Var PathEntry.Value
Var PathEntry.Rest
Var PathEntry.Item

; Reads PATH into PathEntry.Value and PathEntry.Type (0 when there is no
; PATH value). Sets PathEntry.Error when it cannot be read whole.
!macro PATH_ENTRY_READ_FUNCTION UN
Function ${UN}PathEntryRead
    Push $0
    Push $1
    Push $2
    Push $3
    StrCpy $PathEntry.Error ""
    StrCpy $PathEntry.Value ""
    StrCpy $PathEntry.Type 0
    ${If} $PathEntry.Scope == "AllUsers"
        StrCpy $3 0x80000002 ; HKEY_LOCAL_MACHINE
        StrCpy $0 "${PATH_ENTRY_MACHINE_KEY}"
    ${Else}
        StrCpy $3 0x80000001 ; HKEY_CURRENT_USER
        StrCpy $0 "${PATH_ENTRY_USER_KEY}"
    ${EndIf}
    ; RRF_RT_ANY | RRF_NOEXPAND: any type, %VARIABLES% as written. With no
    ; buffer, the call gives the type and the size in bytes, terminator included.
    System::Call 'advapi32::RegGetValueW(p $3, w r0, w "Path", i 0x1000ffff, *i 0 r1, p 0, *i 0 r2) i .r3'
    ${If} $3 = 2 ; ERROR_FILE_NOT_FOUND: no PATH value (or key) yet
        Goto done
    ${ElseIf} $3 <> 0
        StrCpy $PathEntry.Error "PATH cannot be read (Windows error $3)."
        Goto done
    ${ElseIf} $1 <> ${PATH_ENTRY_REG_SZ}
    ${AndIf} $1 <> ${PATH_ENTRY_REG_EXPAND_SZ}
        StrCpy $PathEntry.Error "PATH is not a text value (registry type $1)."
        Goto done
    ${EndIf}
    IntOp $2 $2 / 2 ; characters, with the terminator if one is stored
    ${If} $2 > ${PATH_ENTRY_MAX_STORED}
        IntOp $2 $2 - 1
        StrCpy $PathEntry.Error "PATH is $2 characters long; setup edits at most ${PATH_ENTRY_MAX_CHARS} and will not cut it."
        Goto done
    ${EndIf}
    ClearErrors
    ReadRegStr $PathEntry.Value SHCTX "$0" "Path"
    ${If} ${Errors}
        StrCpy $PathEntry.Error "PATH cannot be read."
        Goto done
    ${EndIf}
    StrCpy $PathEntry.Type $1
    done:
    Pop $3
    Pop $2
    Pop $1
    Pop $0
FunctionEnd
!macroend

; Writes PathEntry.Value back with the type PATH had (REG_EXPAND_SZ for a new
; value, as Windows' own), and tells running programs.
!macro PATH_ENTRY_WRITE_FUNCTION UN
Function ${UN}PathEntryWrite
    Push $0
    ${If} $PathEntry.Scope == "AllUsers"
        StrCpy $0 "${PATH_ENTRY_MACHINE_KEY}"
    ${Else}
        StrCpy $0 "${PATH_ENTRY_USER_KEY}"
    ${EndIf}
    ClearErrors
    ${If} $PathEntry.Type = ${PATH_ENTRY_REG_SZ}
        WriteRegStr SHCTX "$0" "Path" "$PathEntry.Value"
    ${Else}
        WriteRegExpandStr SHCTX "$0" "Path" "$PathEntry.Value"
    ${EndIf}
    ${If} ${Errors}
        StrCpy $PathEntry.Error "PATH cannot be written."
    ${EndIf}
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
    Pop $0
FunctionEnd
!macroend

; Takes the first entry off PathEntry.Rest into PathEntry.Item; PathEntry.Rest
; is then what follows its semicolon, or the error flag is set after the last.
!macro PATH_ENTRY_NEXT_FUNCTION UN
Function ${UN}PathEntryNext
    Push $0
    Push $1
    Push $2
    StrLen $2 $PathEntry.Rest
    StrCpy $0 0
    ${Do}
        ${If} $0 >= $2
            StrCpy $PathEntry.Item $PathEntry.Rest
            StrCpy $PathEntry.Rest ""
            SetErrors
            ${Break}
        ${EndIf}
        StrCpy $1 $PathEntry.Rest 1 $0
        ${If} $1 == ";"
            StrCpy $PathEntry.Item $PathEntry.Rest $0
            IntOp $0 $0 + 1
            StrCpy $PathEntry.Rest $PathEntry.Rest "" $0
            ClearErrors
            ${Break}
        ${EndIf}
        IntOp $0 $0 + 1
    ${Loop}
    Pop $2
    Pop $1
    Pop $0
FunctionEnd
!macroend

; Sets $0 to 1 when PathEntry.Item names PathEntry.Folder, else 0.
!macro PATH_ENTRY_SAME_FUNCTION UN
Function ${UN}PathEntrySame
    Push $1
    Push $2
    StrCpy $1 $PathEntry.Item
    StrCpy $2 $1 1 -1
    ${If} $2 == "\"
        StrCpy $1 $1 -1
    ${EndIf}
    StrCpy $2 $PathEntry.Folder 1 -1
    ${If} $2 == "\"
        StrCpy $2 $PathEntry.Folder -1
    ${Else}
        StrCpy $2 $PathEntry.Folder
    ${EndIf}
    StrCpy $0 0
    ${If} $1 != "" ; StrCmp ignores case, as Windows does for folders
    ${AndIf} $1 == $2
        StrCpy $0 1
    ${EndIf}
    Pop $2
    Pop $1
FunctionEnd
!macroend

!macro PATH_ENTRY_INSTALL_FUNCTIONS
!insertmacro PATH_ENTRY_READ_FUNCTION ""
!insertmacro PATH_ENTRY_WRITE_FUNCTION ""
!insertmacro PATH_ENTRY_NEXT_FUNCTION ""
!insertmacro PATH_ENTRY_SAME_FUNCTION ""

; Result "present" when the folder is on PATH already, "append" when it can
; be added, with PathEntry.Value the new PATH; Error says why not.
Function PathEntryPlan
    Push $0
    Push $1
    Push $2
    StrCpy $PathEntry.Result ""
    StrCpy $PathEntry.Created 0
    Call PathEntryRead
    ${If} $PathEntry.Error != ""
        Goto done
    ${EndIf}
    StrCpy $PathEntry.Rest $PathEntry.Value
    ${Do}
        Call PathEntryNext
        StrCpy $1 0
        IfErrors 0 +2
            StrCpy $1 1 ; that was the last entry
        Call PathEntrySame
        ${If} $0 = 1
            StrCpy $PathEntry.Result present
            Goto done
        ${EndIf}
    ${LoopUntil} $1 = 1
    ${If} $PathEntry.Type = 0
        StrCpy $PathEntry.Created 1
        StrCpy $2 $PathEntry.Folder
    ${ElseIf} $PathEntry.Value == ""
        StrCpy $2 $PathEntry.Folder
    ${Else}
        ; A PATH that ends in a separator keeps ending in one, so that the
        ; uninstaller's removal gives back exactly the PATH found here.
        StrCpy $1 $PathEntry.Value 1 -1
        ${If} $1 == ";"
            StrCpy $2 "$PathEntry.Folder;"
        ${Else}
            StrCpy $2 ";$PathEntry.Folder"
        ${EndIf}
    ${EndIf}
    StrLen $0 $PathEntry.Value
    StrLen $1 $2
    IntOp $0 $0 + $1
    ${If} $0 > ${PATH_ENTRY_MAX_CHARS}
        StrCpy $PathEntry.Error "PATH would be $0 characters long with $PathEntry.Folder; setup edits at most ${PATH_ENTRY_MAX_CHARS} and will not cut it."
        Goto done
    ${EndIf}
    StrCpy $PathEntry.Value "$PathEntry.Value$2"
    StrCpy $PathEntry.Result append
    done:
    Pop $2
    Pop $1
    Pop $0
FunctionEnd

Function PathEntryAppend
    Call PathEntryPlan
    ${If} $PathEntry.Result == append
        ${If} $PathEntry.Type = 0
            StrCpy $PathEntry.Type ${PATH_ENTRY_REG_EXPAND_SZ}
        ${EndIf}
        Call PathEntryWrite
        ${If} $PathEntry.Error == ""
            StrCpy $PathEntry.Result added
        ${EndIf}
    ${EndIf}
FunctionEnd
!macroend

!macro PATH_ENTRY_UNINSTALL_FUNCTIONS
!insertmacro PATH_ENTRY_READ_FUNCTION un.
!insertmacro PATH_ENTRY_WRITE_FUNCTION un.
!insertmacro PATH_ENTRY_NEXT_FUNCTION un.
!insertmacro PATH_ENTRY_SAME_FUNCTION un.

; Splitting at every ";" and joining what is kept with ";" gives back every
; other entry, empty ones included, exactly as it was.
Function un.PathEntryRemove
    Push $0
    Push $1
    Push $2
    Push $3
    StrCpy $PathEntry.Result absent
    Call un.PathEntryRead
    ${If} $PathEntry.Error != ""
    ${OrIf} $PathEntry.Type = 0
        Goto done
    ${EndIf}
    StrCpy $PathEntry.Rest $PathEntry.Value
    StrCpy $2 "" ; the new PATH
    StrCpy $1 0 ; entries kept in it
    ${Do}
        Call un.PathEntryNext
        StrCpy $3 0
        IfErrors 0 +2
            StrCpy $3 1 ; that was the last entry
        Call un.PathEntrySame
        ${If} $0 = 1
        ${AndIf} $PathEntry.Result == absent
            StrCpy $PathEntry.Result removed
        ${ElseIf} $1 = 0
            StrCpy $2 $PathEntry.Item
            IntOp $1 $1 + 1
        ${Else}
            StrCpy $2 "$2;$PathEntry.Item"
            IntOp $1 $1 + 1
        ${EndIf}
    ${LoopUntil} $3 = 1
    ${If} $PathEntry.Result == removed
        ${If} $2 == ""
        ${AndIf} $PathEntry.Created = 1
            ${If} $PathEntry.Scope == "AllUsers"
                DeleteRegValue SHCTX "${PATH_ENTRY_MACHINE_KEY}" "Path"
            ${Else}
                DeleteRegValue SHCTX "${PATH_ENTRY_USER_KEY}" "Path"
            ${EndIf}
            SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
        ${Else}
            StrCpy $PathEntry.Value $2
            Call un.PathEntryWrite
        ${EndIf}
    ${EndIf}
    done:
    Pop $3
    Pop $2
    Pop $1
    Pop $0
FunctionEnd
!macroend
