# One rule for platform files: a concern that differs by platform lives in
# <stem>_windows.cpp and <stem>_posix.cpp beside each other, and this picks
# the one for the platform being built.
#
#   kilnwise_platform_sources(kilnwise_calc decimal_symbol)
function(kilnwise_platform_sources target)
    if(WIN32)
        set(suffix _windows.cpp)
    else()
        set(suffix _posix.cpp)
    endif()
    foreach(stem IN LISTS ARGN)
        target_sources(${target} PRIVATE ${stem}${suffix})
    endforeach()
endfunction()
