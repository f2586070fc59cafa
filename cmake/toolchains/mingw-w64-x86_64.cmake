# Cross compilation for 64-bit Windows with Debian's MinGW-w64 (posix threads).
# Used both for the static Qt build and for Kilnwise itself.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KILNWISE_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${KILNWISE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KILNWISE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${KILNWISE_MINGW_TRIPLE}-windres)
set(CMAKE_AR           ${KILNWISE_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB       ${KILNWISE_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

# Headers, libraries and CMake packages come from the MinGW sysroot (and from
# prefixes appended by callers, such as the static Qt); programs run on the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${KILNWISE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The static Qt for this target lives in its own prefix outside the sysroot.
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KILNWISE_QT_PREFIX)
if(KILNWISE_QT_PREFIX)
    list(APPEND CMAKE_FIND_ROOT_PATH ${KILNWISE_QT_PREFIX})
    list(APPEND CMAKE_PREFIX_PATH ${KILNWISE_QT_PREFIX})
endif()
