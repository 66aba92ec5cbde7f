# The version resource goes into every program that links the core (the program and its
# tests), so each of them reads the same record from its own file.
# The program's icon, made from the same picture as the Linux menu entry's icons.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(IMAGEMAGICK_CONVERT convert REQUIRED)
set(KLW_ICO ${CMAKE_BINARY_DIR}/generated/klw.ico)
add_custom_command(
  OUTPUT ${KLW_ICO}
  COMMAND ${RSVG_CONVERT} --width=256 --height=256 --output=${CMAKE_BINARY_DIR}/generated/klw-256.png
          ${CMAKE_SOURCE_DIR}/packaging/klw.svg
  COMMAND ${IMAGEMAGICK_CONVERT} ${CMAKE_BINARY_DIR}/generated/klw-256.png -define icon:auto-resize=256,48,32,16
          ${KLW_ICO}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/klw.svg
  VERBATIM)
configure_file(src/platform/windows/klw.rc.in ${CMAKE_BINARY_DIR}/generated/klw.rc @ONLY)
add_custom_target(klw_icon DEPENDS ${KLW_ICO})
add_dependencies(klw_core klw_icon)
target_sources(klw_core INTERFACE ${CMAKE_BINARY_DIR}/generated/klw.rc)
target_sources(klw_core PRIVATE
  src/platform/windows/version_record.cpp
  src/platform/windows/fresh_database.cpp
  src/platform/windows/charset_mlang.cpp
  src/platform/windows/console_answer.cpp)
target_link_libraries(klw_core PUBLIC ole32 oleaut32 uuid)
target_link_libraries(klw_core PUBLIC version)
target_sources(klw_gui PRIVATE src/platform/windows/taskbar_title.cpp)

target_sources(klw_engines PRIVATE src/platform/windows/file_system_win32.cpp src/platform/windows/locked_file_win32.cpp)
target_sources(klw_gui PRIVATE src/platform/windows/print_queue_spooler.cpp)
target_link_libraries(klw_gui PUBLIC winspool)
