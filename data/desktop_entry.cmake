# Writes the menu entry data/veltrix.desktop.in to DESKTOP_ENTRY for programs
# installed in PREFIX/BINDIR (BINDIR relative or absolute), Exec naming the
# program by its full path.
cmake_path(ABSOLUTE_PATH PREFIX NORMALIZE)
cmake_path(ABSOLUTE_PATH BINDIR BASE_DIRECTORY "${PREFIX}" NORMALIZE)
cmake_path(APPEND BINDIR veltrix-fpu OUTPUT_VARIABLE VELTRIX_EXEC)
# A path with a blank or another reserved character is quoted, " ` $ and \ escaped
# inside the quotes; then the entry's own escapes: a backslash doubled, % as %%.
if(VELTRIX_EXEC MATCHES "[][ \t\n\"'\\<>~|&;$*?#()`]")
  string(REGEX REPLACE "([\"`$\\])" "\\\\\\1" VELTRIX_EXEC "${VELTRIX_EXEC}")
  set(VELTRIX_EXEC "\"${VELTRIX_EXEC}\"")
endif()
string(REPLACE "\\" "\\\\" VELTRIX_EXEC "${VELTRIX_EXEC}")
string(REPLACE "%" "%%" VELTRIX_EXEC "${VELTRIX_EXEC}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/veltrix.desktop.in" "${DESKTOP_ENTRY}" @ONLY)
