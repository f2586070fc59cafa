# Runs inside cpack on the staged tree of the Debian package, before it is
# archived: adds Debian's copyright file and changelogs and compresses the
# manual pages and changelogs as Debian's policy wants (gzip -9, no name or
# time stamp in the header, so the package is reproducible).

set(share "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share")
if(NOT IS_DIRECTORY "${share}")
    message(FATAL_ERROR "no staged ${share}: the install rules put nothing under share/")
endif()
find_program(gzip_program gzip REQUIRED)

function(gzip_in_place file)
    execute_process(COMMAND "${gzip_program}" -9nf "${file}" RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "gzip ${file} failed: ${result}")
    endif()
endfunction()

set(docs "${share}/doc/${CPACK_PACKAGE_NAME}")
file(MAKE_DIRECTORY "${docs}")
file(CHMOD "${share}/doc" "${docs}" PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
foreach(pair "packaging/debian/copyright:copyright"
             "packaging/debian/changelog:changelog.Debian"
             "CHANGELOG:changelog")
    string(REPLACE ":" ";" pair "${pair}")
    list(GET pair 0 from)
    list(GET pair 1 to)
    file(COPY_FILE "${CPACK_KILNWISE_SOURCE_DIR}/${from}" "${docs}/${to}")
    file(CHMOD "${docs}/${to}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
gzip_in_place("${docs}/changelog.Debian")
gzip_in_place("${docs}/changelog")

file(GLOB_RECURSE pages "${share}/man/*")
foreach(page IN LISTS pages)
    if(NOT page MATCHES "\\.gz$")
        gzip_in_place("${page}")
    endif()
endforeach()
