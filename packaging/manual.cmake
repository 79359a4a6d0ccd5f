# The manual pages, gzipped as Debian wants them (-9n: no name or time stamp inside, so
# the same page gives the same bytes), and the bash completion of tessaly-pac.
find_program(TESSALY_GZIP gzip REQUIRED)
foreach(page tessaly.1 tessaly-pac.1)
    set(source ${CMAKE_CURRENT_SOURCE_DIR}/man/${page})
    set(zipped ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.gz)
    add_custom_command(OUTPUT ${zipped}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
        COMMAND ${TESSALY_GZIP} -9n -c ${source} > ${zipped}
        DEPENDS ${source} VERBATIM)
    list(APPEND TESSALY_MAN_PAGES ${zipped})
endforeach()
add_custom_target(tessaly_man ALL DEPENDS ${TESSALY_MAN_PAGES})
install(FILES ${TESSALY_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES completion/tessaly-pac
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
