# Cross-building for 64-bit ARM (Debian's arm64) with Debian's cross
# toolchain (crossbuild-essential-arm64) against the arm64 libraries
# installed beside this machine's (libsdl2-dev:arm64 and the like).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(SATRANC_CROSS_TRIPLET aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
