# Writes the notices of the third-party code that the static Qt links into
# the Windows programs, from the attribution records in Qt's own sources.
# Usage: cmake -DQT_SOURCE=<qtbase sources> -DOUT=<file> -P qt_notices.cmake
cmake_minimum_required(VERSION 3.25)

# The parts of qtbase that Core, Gui, Widgets and the Windows platform plugin
# are built from; network, SQL, D-Bus, JPEG, Vulkan and the other platforms'
# code are not in the build.
set(records
    src/corelib/kernel src/corelib/text src/corelib/tools
    src/gui/opengl src/gui/painting src/gui/text
    src/3rdparty/blake2 src/3rdparty/double-conversion src/3rdparty/easing
    src/3rdparty/freetype src/3rdparty/harfbuzz-ng src/3rdparty/icc src/3rdparty/libpng
    src/3rdparty/md4 src/3rdparty/md4c src/3rdparty/md5 src/3rdparty/pcre2 src/3rdparty/pixman
    src/3rdparty/rfc6234 src/3rdparty/sha1 src/3rdparty/sha3 src/3rdparty/tinycbor src/3rdparty/zlib)

set(rule "================================================================================")
set(text "")

function(append_entry dir json)
    foreach(key Name Version License Copyright Homepage)
        string(JSON ${key} ERROR_VARIABLE missing GET "${json}" ${key})
        if(missing)
            set(${key} "")
        endif()
    endforeach()
    set(title "${Name}")
    if(Version)
        string(APPEND title " ${Version}")
    endif()
    string(APPEND text "${rule}\n${title}\n")
    string(APPEND text "License: ${License}\n")
    if(Homepage)
        string(APPEND text "Home page: ${Homepage}\n")
    endif()
    if(Copyright)
        string(APPEND text "\n${Copyright}\n")
    endif()
    string(JSON file ERROR_VARIABLE missing GET "${json}" LicenseFile)
    if(NOT missing AND EXISTS "${dir}/${file}")
        file(READ "${dir}/${file}" licence)
        string(APPEND text "\n${licence}\n")
    endif()
    set(text "${text}" PARENT_SCOPE)
endfunction()

foreach(record ${records})
    set(dir "${QT_SOURCE}/${record}")
    if(NOT EXISTS "${dir}/qt_attribution.json")
        continue()
    endif()
    file(READ "${dir}/qt_attribution.json" json)
    string(JSON kind TYPE "${json}")
    if(kind STREQUAL "ARRAY")
        string(JSON count LENGTH "${json}")
        math(EXPR last "${count} - 1")
        foreach(i RANGE ${last})
            string(JSON entry GET "${json}" ${i})
            append_entry("${dir}" "${entry}")
        endforeach()
    else()
        append_entry("${dir}" "${json}")
    endif()
endforeach()
file(WRITE "${OUT}" "${text}")
