# Installation and the Debian package.
#
#   <prefix>/bin/klw                   launcher: the menu entry's command
#   <prefix>/libexec/klw/klw           the program
#   <prefix>/bin/klw-liga              the league office's program (needs no program folder)
#   <prefix>/share/klw/                what each user's program folder starts with:
#                                      Datenbank/KLW.abs (fresh), MEKO/ and an
#                                      empty Adressbuch/ for the exported vCards
#   <prefix>/share/...                 menu entry, icons, manual page, package documents
#                                      (see package-files.cmake)
#
# The program looks for its database beside its executable, and nothing under the prefix
# may be writable by every user; so the launcher gives each user a program folder of their
# own and starts the program from there (see packaging/klw.in).
include(GNUInstallDirs)

set(KLW_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/klw)
set(KLW_TEMPLATE_DIR ${CMAKE_INSTALL_DATADIR}/klw)

# The launcher finds the program and the shipped folder relative to itself, so that any
# prefix works (cmake --install --prefix, the package's /usr).
file(RELATIVE_PATH KLW_LAUNCHER_TO_PROGRAM /${CMAKE_INSTALL_BINDIR} /${KLW_PROGRAM_DIR}/klw)
file(RELATIVE_PATH KLW_LAUNCHER_TO_TEMPLATE /${CMAKE_INSTALL_BINDIR} /${KLW_TEMPLATE_DIR})
configure_file(${CMAKE_SOURCE_DIR}/packaging/klw.in ${CMAKE_BINARY_DIR}/package/klw @ONLY)

install(TARGETS klw RUNTIME DESTINATION ${KLW_PROGRAM_DIR})
install(TARGETS klw-liga RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS ${CMAKE_BINARY_DIR}/package/klw DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${KLW_SHIPPED_DATABASE} DESTINATION ${KLW_TEMPLATE_DIR}/Datenbank)
install(DIRECTORY DESTINATION ${KLW_TEMPLATE_DIR}/MEKO)
install(DIRECTORY DESTINATION ${KLW_TEMPLATE_DIR}/Adressbuch)
include(${CMAKE_CURRENT_LIST_DIR}/package-files.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME klw)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${KLW_PACKAGE_REVISION})
set(CPACK_PACKAGE_VENDOR "MEKO e. V.")
set(CPACK_PACKAGE_CONTACT ${KLW_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "match report sheet for the MEKO darts league")
# CPack indents every line after the synopsis by one blank itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "The home team of a darts league match fills in, checks and prints the\nleague's match report sheet (Spielberichtsbogen) with it. Start it with the\ncommand klw or from the menu; each user gets a program folder of their own\nin ~/.local/share/klw with a copy of the shipped database.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Libraries the program links come from dpkg-shlibdeps. Fonts and printing are not linked:
# the sheet and the report are laid out for Liberation Sans and URW Bookman. Qt's own
# dialogs (file, colour, print, preview) speak German through Qt's translations.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-urw-base35")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "msmtp-mta")
include(${CMAKE_CURRENT_LIST_DIR}/reproducible.cmake)
include(CPack)
