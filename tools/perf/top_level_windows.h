// What the measuring tools need to find a program's window on an X server:
// the top-level windows there now (a new one is the program's), and an
// error handler that ignores the errors of windows that went away while
// they were looked at.
#pragma once

#include <X11/Xlib.h>

#include <set>

inline int IgnoreXError(Display*, XErrorEvent*) { return 0; }

inline std::set<Window> TopLevelWindows(Display* display) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  std::set<Window> result;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
    result.insert(children, children + count);
    if (children != nullptr) XFree(children);
  }
  return result;
}
