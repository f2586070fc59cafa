# Windows builds. Only MinGW-w64 keeps long double as the x87 80-bit type that
# every result of this program is computed in.

if(MSVC)
    message(FATAL_ERROR
        "Kilnwise cannot be built with MSVC: its long double is the 64-bit double, "
        "and every Kilnwise result is computed in x87 80-bit extended precision. "
        "Build for Windows with MinGW-w64 instead (scripts/build-windows.sh, or the "
        "'windows' CMake preset).")
endif()

if(NOT WIN32)
    return()
endif()

if(CMAKE_CROSSCOMPILING AND KILNWISE_BUILD_UI AND NOT KILNWISE_QT_PREFIX)
    message(FATAL_ERROR
        "The Windows window program needs the static Qt for MinGW-w64: set KILNWISE_QT_PREFIX "
        "to it (scripts/windows/static-qt.sh builds it and --prefix prints where), or build "
        "everything with scripts/build-windows.sh. -DKILNWISE_BUILD_UI=OFF builds the "
        "command line alone.")
endif()

add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX)
# Each program carries its C and C++ run time and its thread library, so that
# it needs no DLL beyond those every Windows installation has.
add_link_options(-static)
