# Cross-building for 64-bit Windows with Debian's mingw-w64. The posix
# thread model, because the win32 one has no std::thread or std::mutex
# (which GoogleTest needs).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)

# Libraries and headers come from the cross tree and from the roots the
# caller adds (-DCMAKE_FIND_ROOT_PATH=<prefix of libraries built for
# Windows>), programs from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static: the exe and the tests need no DLL of the compiler's runtime
# (libstdc++, libgcc, winpthreads) beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
