# The version resource goes into every program that links the core (the program and its
# tests), so each of them reads the same record from its own file.
configure_file(src/platform/windows/klw.rc.in ${CMAKE_BINARY_DIR}/generated/klw.rc @ONLY)
target_sources(klw_core INTERFACE ${CMAKE_BINARY_DIR}/generated/klw.rc)
target_sources(klw_core PRIVATE
  src/platform/windows/version_record.cpp
  src/platform/windows/fresh_database.cpp
  src/platform/windows/charset_mlang.cpp)
target_link_libraries(klw_core PUBLIC ole32 oleaut32 uuid)
target_link_libraries(klw_core PUBLIC version)
target_sources(klw_gui PRIVATE src/platform/windows/taskbar_title.cpp)
