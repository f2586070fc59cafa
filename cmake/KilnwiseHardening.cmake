# Debian's hardening flags, as dpkg-buildflags gives them for
# hardening=+all: stack protector, fortified C library calls, read-only
# relocations and immediate binding (PIE is the compiler's default here and
# is checked on the package's programs).
#
# The release build turns this on, since it is the build the Debian package
# is made from, so every test suite, the floating-point ones included, runs
# on the very code that is shipped.

option(KILNWISE_DEBIAN_HARDENING "Compile and link with Debian's hardening flags (dpkg-buildflags, hardening=+all)" OFF)

# The flags are Debian's for its own (ELF, glibc) programs: a build for
# another system, such as a cross-build for Windows from a preset that
# inherits the release one, goes without them.
if(KILNWISE_DEBIAN_HARDENING AND (CMAKE_CROSSCOMPILING OR NOT CMAKE_SYSTEM_NAME STREQUAL "Linux"))
    message(STATUS "Debian hardening: not applied to a build for ${CMAKE_SYSTEM_NAME}")
elseif(KILNWISE_DEBIAN_HARDENING)
    if(KILNWISE_SANITIZE)
        # Fortified calls and the sanitizers' interceptors do not mix.
        message(FATAL_ERROR "KILNWISE_DEBIAN_HARDENING and KILNWISE_SANITIZE exclude each other")
    endif()
    find_program(KILNWISE_DPKG_BUILDFLAGS dpkg-buildflags)
    if(NOT KILNWISE_DPKG_BUILDFLAGS)
        message(FATAL_ERROR "dpkg-buildflags not found: install dpkg-dev, or configure with -DKILNWISE_DEBIAN_HARDENING=OFF")
    endif()

    function(kilnwise_dpkg_buildflags kind out)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                ${KILNWISE_DPKG_BUILDFLAGS} --get ${kind}
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
            RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed: ${result}")
        endif()
        separate_arguments(flags UNIX_COMMAND "${flags}")
        # The optimisation level stays the build type's (-O2 in Release,
        # where the floating-point flag tests are proven), and debugging
        # information would only be stripped from the package again.
        list(FILTER flags EXCLUDE REGEX "^-O[0-9sgz]?$|^-g[0-9]?$")
        set(${out} "${flags}" PARENT_SCOPE)
    endfunction()

    kilnwise_dpkg_buildflags(CPPFLAGS hardening_cppflags)
    kilnwise_dpkg_buildflags(CXXFLAGS hardening_cxxflags)
    kilnwise_dpkg_buildflags(LDFLAGS hardening_ldflags)
    add_compile_options(${hardening_cppflags} ${hardening_cxxflags})
    add_link_options(${hardening_ldflags})
    message(STATUS "Debian hardening: ${hardening_cppflags} ${hardening_cxxflags} | ${hardening_ldflags}")
endif()
