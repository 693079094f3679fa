# `cpack -G DEB` in the build folder: the Debian package "squadlens" of what
# `cmake --install` puts in place, under /usr. The libraries it needs are
# found by dpkg-shlibdeps (Debian package dpkg-dev) in the built programs.
# Debian's checker, lintian, finds no error and no warning in it
# (scripts/check_install.sh runs it).

set(SQUADLENS_PACKAGE_MAINTAINER "Squadlens developers <squadlens@f-vantor.invalid>"
  CACHE STRING "Maintainer of the Debian package, as \"Name <address>\"")

# The package's revision: its version is <project version>-<revision>, that of
# a package of an upstream release, whose changelog is changelog.Debian.gz.
set(SQUADLENS_DEBIAN_REVISION 1)
set(SQUADLENS_DEBIAN_VERSION ${PROJECT_VERSION}-${SQUADLENS_DEBIAN_REVISION})

# Every package's documentation folder holds its copyright, in Debian's
# machine-readable format, and its changelog, gzipped with -9n (no name or
# time stamp inside, so the same bytes each time); both are installed by
# `cmake --install` too. The changelog is made here, when configuring, dated
# by the release.
set(SQUADLENS_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/squadlens)
execute_process(COMMAND date -u -R -d "${SQUADLENS_RELEASE_DATE}"
  OUTPUT_VARIABLE SQUADLENS_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
  COMMAND_ERROR_IS_FATAL ANY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.Debian.in
  ${CMAKE_BINARY_DIR}/debian/changelog.Debian @ONLY)
find_program(SQUADLENS_GZIP gzip REQUIRED)
execute_process(COMMAND ${SQUADLENS_GZIP} -9nc
  INPUT_FILE ${CMAKE_BINARY_DIR}/debian/changelog.Debian
  OUTPUT_FILE ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz
  COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright
  ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz
  DESTINATION ${SQUADLENS_DOC_DIR})
# The lintian tags that do not apply to this package, each with its reason.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME squadlens)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME squadlens)
set(CPACK_PACKAGE_VENDOR "Squadlens developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL https://www.f-vantor.ru)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "compare two snapshots of an F-Vantor football club's squad")
set(CPACK_PACKAGE_DESCRIPTION
  "Vantor Squadlens is a program for the manager of a club in the online football
manager game F-Vantor. It compares two snapshots of the club's squad, a team
file from the start of a period and one from its end: it pairs the players and
shows each player's skills at both dates with their progress, the change of
rating, market value and salary, the players who left and the newcomers, and
the squad's totals.

The package holds the window program, squadlens, and squadlens-report, which
runs the same comparison on the command line and writes it as text, TSV, CSV
or HTML. Team files are the game's .dat snapshots or .zip archives holding one.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageFolderModes.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${SQUADLENS_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SQUADLENS_PACKAGE_MAINTAINER}")
# A tool beside a game, not a game: Debian's section "games" is for games.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(NOT SQUADLENS_CORE_ONLY)
  # Not found by dpkg-shlibdeps: Qt loads its platform plugin (xcb, wayland)
  # at run time, the window's layout is measured in DejaVu Sans and Serif,
  # and Qt's own dialogs speak Russian through Qt's translations.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core, qt6-translations-l10n")
endif()

include(CPack)
