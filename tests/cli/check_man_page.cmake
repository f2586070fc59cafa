# The kilnwise-calc manual page: it renders without a groff warning, covers
# every command and option, and cmake --install puts it where man finds it.
# cmake -DMAN_PAGE=... -DBUILD_DIR=... -DPREFIX=... [-DGROFF=...] -P check_man_page.cmake

set(failures "")
macro(fail what)
    string(APPEND failures "\n  ${what}")
endmacro()

if(GROFF)
    # Plain ASCII without overstriking, so options read as typed.
    execute_process(COMMAND "${GROFF}" -man -Tascii -P-cbou -ww "${MAN_PAGE}"
        RESULT_VARIABLE result OUTPUT_VARIABLE rendered ERROR_VARIABLE warnings)
    if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
        fail("groff reports (status ${result}): ${warnings}")
    endif()
    foreach(text "kilnwise-calc batch" "kilnwise-calc setpoint" "kilnwise-calc table"
                 "kilnwise-calc calibrate" "kilnwise-calc oxygen" "--measured" "--unit" "--with" "CODATA 2018"
                 "--alloy" "--percent" "--temp" "--co" "--probe" "--format" "--separator" "--target"
                 "--csv" "--svg" "--help" "--version" "--follow" "EXIT STATUS" "EXAMPLES")
        string(FIND "${rendered}" "${text}" at)
        if(at EQUAL -1)
            fail("the rendered page lacks '${text}'")
        endif()
    endforeach()
else()
    message(STATUS "groff is not installed: rendering not checked")
endif()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    fail("cmake --install failed: ${result}")
else()
    set(installed "${PREFIX}/share/man/man1/kilnwise-calc.1")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${MAN_PAGE}" "${installed}" RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        fail("${installed} is missing or differs from the source")
    endif()
endif()

if(failures)
    message(FATAL_ERROR "manual page check failed:${failures}")
endif()
