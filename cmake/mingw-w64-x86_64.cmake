# Cross-building for 64-bit Windows with Debian's MinGW-w64 (posix threads).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TB_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TB_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TB_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TB_MINGW}-windres)
# Libraries we built for Windows come first, then the cross compiler's own.
list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH} /usr/${TB_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
