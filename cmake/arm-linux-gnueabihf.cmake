# Cross-building for 32-bit ARM with hardware floating point (Debian's
# armhf) with Debian's cross toolchain (crossbuild-essential-armhf)
# against the armhf libraries installed beside this machine's
# (libsdl2-dev:armhf and the like).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(SATRANC_CROSS_TRIPLET arm-linux-gnueabihf)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
