# Measuring how the program takes a backlog of keys typed while it was
# stopped (tools/perf/key_backlog.cpp): needs Xlib and its XTest library.
find_package(X11)
if(X11_FOUND AND X11_XTest_FOUND)
  add_executable(satranc-key-backlog tools/perf/key_backlog.cpp)
  target_include_directories(satranc-key-backlog PRIVATE ${X11_INCLUDE_DIR})
  target_link_libraries(satranc-key-backlog PRIVATE ${X11_LIBRARIES} ${X11_XTest_LIB})
endif()
