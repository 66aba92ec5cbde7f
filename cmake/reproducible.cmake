# The package is the same, byte for byte, for the same commit: every time in it is the time
# of the last commit (SOURCE_DATE_EPOCH, which CPack puts on the members of its archives),
# also when cpack is started by hand without it.
configure_file(${CMAKE_CURRENT_LIST_DIR}/source_date_epoch.cmake.in
               ${CMAKE_BINARY_DIR}/package/source_date_epoch.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/package/source_date_epoch.cmake)
