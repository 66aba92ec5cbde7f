# What a Debian package carries beside the program: the copyright and changelog, the manual
# page, the menu entry with its AppStream metainfo and icons, the lintian overrides.
#
#   <prefix>/share/doc/klw/copyright, changelog.Debian.gz
#   <prefix>/share/man/man1/klw.1.gz, klw-liga.1.gz
#   <prefix>/share/applications/de.meko_dart.klw.desktop, de.meko_dart.klw.liga.desktop
#   <prefix>/share/metainfo/de.meko_dart.klw.metainfo.xml
#   <prefix>/share/icons/hicolor/{scalable,16x16,...,256x256}/apps/klw.{svg,png}
#   <prefix>/share/lintian/overrides/klw
#
# Nothing here carries the build's clock: the dates come from SOURCE_DATE_EPOCH or else the
# last commit, and gzip leaves out name and time (-n).
set(KLW_APP_ID de.meko_dart.klw)
set(KLW_PACKAGE_FILES ${CMAKE_BINARY_DIR}/package)

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(KLW_SOURCE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(
      COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      OUTPUT_VARIABLE KLW_SOURCE_EPOCH
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT KLW_SOURCE_EPOCH MATCHES "^[0-9]+$")
    message(FATAL_ERROR "Neither SOURCE_DATE_EPOCH nor the last commit gives the package's date")
  endif()
  # string(TIMESTAMP) reads the date from here instead of the clock.
  set(ENV{SOURCE_DATE_EPOCH} ${KLW_SOURCE_EPOCH})
endif()
string(TIMESTAMP KLW_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP KLW_RELEASE_DATE "%Y-%m-%d" UTC)
# The package's revision makes it a Debian package of the program (changelog.Debian.gz),
# not a native one; it counts up when only the packaging changes.
set(KLW_PACKAGE_REVISION 1)
set(KLW_PACKAGE_VERSION ${PROJECT_VERSION}-${KLW_PACKAGE_REVISION})
set(KLW_PACKAGE_CONTACT "KLW <software@meko-dart.example>")

find_program(GZIP gzip REQUIRED)
find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert is missing (package librsvg2-bin, see scripts/install-deps.sh)")
endif()

function(klw_gzip source output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${GZIP} -9n -c ${source} > ${output}
    DEPENDS ${source}
    VERBATIM)
endfunction()

configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${KLW_PACKAGE_FILES}/changelog.Debian @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/klw.1 ${KLW_PACKAGE_FILES}/klw.1 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/klw-liga.1 ${KLW_PACKAGE_FILES}/klw-liga.1 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${KLW_APP_ID}.metainfo.xml.in
               ${KLW_PACKAGE_FILES}/${KLW_APP_ID}.metainfo.xml @ONLY)
klw_gzip(${KLW_PACKAGE_FILES}/changelog.Debian ${KLW_PACKAGE_FILES}/changelog.Debian.gz)
klw_gzip(${KLW_PACKAGE_FILES}/klw.1 ${KLW_PACKAGE_FILES}/klw.1.gz)
klw_gzip(${KLW_PACKAGE_FILES}/klw-liga.1 ${KLW_PACKAGE_FILES}/klw-liga.1.gz)

set(KLW_ICON_SIZES 16 24 32 48 64 128 256)
set(KLW_ICONS)
foreach(size ${KLW_ICON_SIZES})
  set(icon ${KLW_PACKAGE_FILES}/icons/${size}x${size}/klw.png)
  # rsvg-convert writes no time into the PNG, so the icons are the same in every build.
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KLW_PACKAGE_FILES}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${icon} ${CMAKE_SOURCE_DIR}/packaging/klw.svg
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/klw.svg
    VERBATIM)
  list(APPEND KLW_ICONS ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(klw_package_files ALL DEPENDS ${KLW_PACKAGE_FILES}/changelog.Debian.gz ${KLW_PACKAGE_FILES}/klw.1.gz
                                                ${KLW_PACKAGE_FILES}/klw-liga.1.gz ${KLW_ICONS})

install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${KLW_PACKAGE_FILES}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/klw)
install(FILES ${KLW_PACKAGE_FILES}/klw.1.gz ${KLW_PACKAGE_FILES}/klw-liga.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${KLW_APP_ID}.desktop ${CMAKE_SOURCE_DIR}/packaging/${KLW_APP_ID}.liga.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KLW_PACKAGE_FILES}/${KLW_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/klw.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME klw)

# Bound at load time (-z now), a position-independent program; the compiler's .comment
# section is of no use in the installed program.
include(CheckPIESupported)
check_pie_supported()
find_program(OBJCOPY objcopy REQUIRED)
foreach(program klw klw-liga)
  set_property(TARGET ${program} PROPERTY POSITION_INDEPENDENT_CODE ON)
  target_link_options(${program} PRIVATE LINKER:-z,now)
  add_custom_command(
    TARGET ${program}
    POST_BUILD
    COMMAND ${OBJCOPY} --remove-section .comment $<TARGET_FILE:${program}>
    VERBATIM)
endforeach()
