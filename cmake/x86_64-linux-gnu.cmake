# Cross-building for 64-bit PCs (Debian's amd64) from another architecture
# with Debian's cross toolchain (crossbuild-essential-amd64) against the
# amd64 libraries installed beside the machine's own (libsdl2-dev:amd64
# and the like).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(SATRANC_CROSS_TRIPLET x86_64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
