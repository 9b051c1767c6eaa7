# Cross-compiles for 64-bit Windows (x64) with Debian's posix-thread MinGW-w64 g++.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MINGW_TARGET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
