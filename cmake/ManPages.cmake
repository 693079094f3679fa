# The manual pages of the installed programs, squadlens(1) and
# squadlens-report(1), made at build time by help2man (Debian package
# help2man) from each program's --help and --version, with the SEE ALSO
# section from packaging/<program>.h2m. They are dated by the release day
# (SOURCE_DATE_EPOCH, which help2man reads), not by the day of the build, and
# gzipped with -9n (no name or time stamp inside), so that building again
# makes the same bytes; they are installed into share/man/man1.
#
#   squadlens_man_page(TARGET "what it does, for the NAME section" [HELP_OPTION])
#
# HELP_OPTION is what asks the program for its help, --help unless given:
# the report tool's help is Russian by default, and its page is made from the
# English one ("--lang=en --help").
#
# The pages are in the default target ("all"); alone, they are the target
# man_pages.
find_program(SQUADLENS_HELP2MAN help2man REQUIRED)
find_program(SQUADLENS_GZIP gzip REQUIRED)

execute_process(COMMAND date -u -d "${SQUADLENS_RELEASE_DATE}" +%s
  OUTPUT_VARIABLE SQUADLENS_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)

add_custom_target(man_pages ALL)

function(squadlens_man_page target name)
  set(help_option --help)
  if(ARGC GREATER 2)
    set(help_option "${ARGV2}")
  endif()
  set(folder ${CMAKE_BINARY_DIR}/man)
  set(page ${folder}/${target}.1)
  set(include ${CMAKE_SOURCE_DIR}/packaging/${target}.h2m)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${SQUADLENS_RELEASE_EPOCH} LC_ALL=C.UTF-8
      ${SQUADLENS_HELP2MAN} --no-info --section=1 --name=${name} --include=${include} "--help-option=${help_option}"
        --output=${page} $<TARGET_FILE:${target}>
    COMMAND ${SQUADLENS_GZIP} -9nf ${page}
    DEPENDS ${target} ${include}
    COMMENT "Making the manual page ${target}.1.gz with help2man"
    VERBATIM)
  add_custom_target(man_page_${target} DEPENDS ${page}.gz)
  add_dependencies(man_pages man_page_${target})
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
