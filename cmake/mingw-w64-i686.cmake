# Cross-compiles for 32-bit Windows (x86) with Debian's posix-thread MinGW-w64 g++: the exe for 32-bit Windows,
# which runs on 64-bit Windows too.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(MINGW_TARGET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
