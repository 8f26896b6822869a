# What the toolchain files for Debian's architectures share: the cross
# compilers named by the GNU triplet, and the libraries, headers and
# CMake packages of a multiarch system, which live in the triplet's
# folders under /usr (/usr/lib/<triplet>, /usr/include/<triplet>).
set(CMAKE_LIBRARY_ARCHITECTURE ${SATRANC_CROSS_TRIPLET})
set(CMAKE_C_COMPILER ${SATRANC_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${SATRANC_CROSS_TRIPLET}-g++)
set(CMAKE_STRIP ${SATRANC_CROSS_TRIPLET}-strip)
set(PKG_CONFIG_EXECUTABLE ${SATRANC_CROSS_TRIPLET}-pkg-config CACHE FILEPATH "")
# Only the architecture's own folders of the system are searched for
# libraries: the build machine's (/usr/lib/x86_64-linux-gnu) never.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_IGNORE_PATH /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu)
