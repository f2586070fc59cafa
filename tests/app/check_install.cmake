# Installs the build into a scratch prefix and checks that a Linux desktop
# finds the program: executable, manual page, desktop entry, AppStream
# metainfo with the release version, and the themed icons at their sizes.
# cmake -DBUILD_DIR=... -DPREFIX=... -DDESKTOP_ID=... -DVERSION=... [-DPROGRAM=... -DNAME=... -DEXEC=...]
#       -P check_install.cmake
# PROGRAM (default kilnwise) is the executable, NAME (default Kilnwise) the
# desktop entry's name, EXEC (default the program) its command line.

if(NOT DEFINED PROGRAM)
    set(PROGRAM kilnwise)
endif()
if(NOT DEFINED NAME)
    set(NAME Kilnwise)
endif()
if(NOT DEFINED EXEC)
    set(EXEC ${PROGRAM})
endif()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(failures "")
macro(fail what)
    string(APPEND failures "\n  ${what}")
endmacro()

set(desktop "${PREFIX}/share/applications/${DESKTOP_ID}.desktop")
set(metainfo "${PREFIX}/share/metainfo/${DESKTOP_ID}.metainfo.xml")
set(icons "${PREFIX}/share/icons/hicolor")

if(NOT EXISTS "${PREFIX}/bin/${PROGRAM}" OR IS_DIRECTORY "${PREFIX}/bin/${PROGRAM}")
    fail("the program bin/${PROGRAM} is not installed")
endif()

if(NOT EXISTS "${PREFIX}/share/man/man1/${PROGRAM}.1")
    fail("the manual page share/man/man1/${PROGRAM}.1 is not installed")
endif()

if(EXISTS "${desktop}")
    file(STRINGS "${desktop}" entry)
    foreach(line "[Desktop Entry]" "Type=Application" "Name=${NAME}" "Exec=${EXEC}" "Icon=${DESKTOP_ID}")
        list(FIND entry "${line}" at)
        if(at EQUAL -1)
            fail("desktop entry lacks the line '${line}'")
        endif()
    endforeach()
else()
    fail("no desktop entry ${desktop}")
endif()

if(EXISTS "${metainfo}")
    file(READ "${metainfo}" xml)
    foreach(element "<id>${DESKTOP_ID}</id>" "<release version=\"${VERSION}\""
                    "<launchable type=\"desktop-id\">${DESKTOP_ID}.desktop</launchable>" "<binary>${PROGRAM}</binary>")
        string(FIND "${xml}" "${element}" at)
        if(at EQUAL -1)
            fail("metainfo lacks ${element}")
        endif()
    endforeach()
else()
    fail("no metainfo ${metainfo}")
endif()

set(hex_16 00000010)
set(hex_32 00000020)
foreach(size 16 32)
    set(png "${icons}/${size}x${size}/apps/${DESKTOP_ID}.png")
    if(EXISTS "${png}")
        # The PNG header: width and height are the two big-endian 32-bit
        # numbers at byte 16.
        file(READ "${png}" header OFFSET 16 LIMIT 8 HEX)
        set(expected "${hex_${size}}${hex_${size}}")
        if(NOT header STREQUAL expected)
            fail("${png} is not ${size}x${size} (header ${header})")
        endif()
    else()
        fail("no icon ${png}")
    endif()
endforeach()
if(NOT EXISTS "${icons}/scalable/apps/${DESKTOP_ID}.svg")
    fail("no scalable icon")
endif()

if(failures)
    message(FATAL_ERROR "install check failed:${failures}")
endif()
message(STATUS "installed program, desktop entry, metainfo ${VERSION} and icons found under ${PREFIX}")
