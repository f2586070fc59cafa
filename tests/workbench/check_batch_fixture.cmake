# kilnwise-calc batch on the fixture log writes the fixture's expected
# output, byte for byte. The workbench's window test compares its Save As
# with the same file, so that run under Wine it compares the Windows
# workbench with what the Linux command line writes.
#
#   cmake -DCALC=<kilnwise-calc> -DLOG=<log> -DEXPECTED=<output> -DOUT=<scratch file> -P check_batch_fixture.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${CALC} batch ${LOG}
    OUTPUT_FILE ${OUT} ERROR_VARIABLE err RESULT_VARIABLE status)
# 3: some rows failed, as the fixture has one that does.
if(NOT status EQUAL 3)
    message(FATAL_ERROR "kilnwise-calc batch ${LOG} ended with ${status}, want 3: ${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${EXPECTED} RESULT_VARIABLE differs)
if(differs)
    message(FATAL_ERROR "kilnwise-calc batch ${LOG} writes ${OUT}, which differs from ${EXPECTED}")
endif()
