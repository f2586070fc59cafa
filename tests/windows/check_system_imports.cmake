# Fails unless every DLL the executable EXE imports comes with Windows itself:
# no C or C++ run time of the compiler, no thread library, no Qt.
# Usage: cmake -DOBJDUMP=<objdump> -DEXE=<file.exe> -P check_system_imports.cmake
cmake_minimum_required(VERSION 3.25)

set(system_dlls
    advapi32 authz bcrypt cfgmgr32 comctl32 comdlg32 crypt32 d2d1 d3d9 d3d11 d3d12 dcomp
    dnsapi dwmapi dwrite dxgi gdi32 hid imm32 iphlpapi kernel32 mpr msvcrt netapi32 ntdll
    ole32 oleaut32 opengl32 powrprof propsys rpcrt4 secur32 setupapi shcore shell32 shlwapi
    synchronization user32 userenv uxtheme version winhttp wininet winmm winspool ws2_32
    wtsapi32)

execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${OBJDUMP} could not read ${EXE}")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" lines "${dump}")
if(NOT lines)
    message(FATAL_ERROR "no imported DLL found in ${EXE}: not a PE executable?")
endif()
set(foreign "")
foreach(line ${lines})
    string(REGEX REPLACE "DLL Name: " "" dll "${line}")
    string(TOLOWER "${dll}" name)
    string(REGEX REPLACE "\\.dll$" "" name "${name}")
    message(STATUS "imports ${dll}")
    if(NOT name IN_LIST system_dlls AND NOT name MATCHES "^api-ms-win-")
        list(APPEND foreign ${dll})
    endif()
endforeach()
if(foreign)
    message(FATAL_ERROR "${EXE} imports DLLs that do not come with Windows: ${foreign}")
endif()
