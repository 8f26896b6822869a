# The version the program reports (--version) comes from project(VERSION).
configure_file(${PROJECT_SOURCE_DIR}/src/app/version.h.in
               ${PROJECT_BINARY_DIR}/generated/app/version.h @ONLY)
target_include_directories(satranc_app PUBLIC ${PROJECT_BINARY_DIR}/generated)
