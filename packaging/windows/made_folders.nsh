; The folders setup makes above the install folder go again with it.
;
; The user's own programs folder (%LOCALAPPDATA%\Programs) does not exist on a
; fresh account, and /D= may name a folder several levels below one that
; does. Setup records the topmost folder it had to make; uninstalling removes
; the install folder's parents up to that one, each only if it is empty, so
; that nothing another program put there goes.
;
;   Call FindFoldersToMake       ; $MadeFolders.Top: topmost parent of
;                                ; $INSTDIR that does not exist, or ""
;   Call [un.]RemoveMadeFolders  ; $MadeFolders.Below: the install folder,
;                                ; $MadeFolders.Top: as recorded

!include LogicLib.nsh
!include FileFunc.nsh

Var MadeFolders.Top
Var MadeFolders.Below

Function FindFoldersToMake
    Push $0
    StrCpy $MadeFolders.Top ""
    StrCpy $0 $INSTDIR
    ${Do}
        ${GetParent} $0 $0
        ${If} $0 == ""
        ${OrIf} ${FileExists} "$0\*.*"
            ${Break}
        ${EndIf}
        StrCpy $MadeFolders.Top $0
    ${Loop}
    Pop $0
FunctionEnd

!macro MADE_FOLDERS_REMOVE_FUNCTION UN
Function ${UN}RemoveMadeFolders
    Push $0
    Push $1
    ; Only a parent of the install folder: the record could be stale.
    StrLen $0 $MadeFolders.Top
    StrCpy $1 $MadeFolders.Below $0
    IntOp $0 $0 + 1
    StrCpy $0 $MadeFolders.Below 1 $0
    ${If} $MadeFolders.Top == ""
    ${OrIf} $1 != $MadeFolders.Top
    ${OrIf} $0 != "\"
        Goto done
    ${EndIf}
    StrCpy $0 $MadeFolders.Below
    ${Do}
        ${GetParent} $0 $0
        ClearErrors
        RMDir $0 ; only when empty
        ${If} ${Errors}
        ${OrIf} $0 == $MadeFolders.Top
            ${Break}
        ${EndIf}
    ${Loop}
    done:
    Pop $1
    Pop $0
FunctionEnd
!macroend
