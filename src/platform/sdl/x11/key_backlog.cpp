#include "platform/sdl/x11/key_backlog.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/sdl/x11/functions.h"

namespace platform::sdl {

namespace {

// Keys handed to SDL per pump: few enough that its look through Xlib's
// queue at each release stays short, enough that a backlog of tens of
// thousands takes a few thousand pumps.
constexpr std::size_t kBatch = 64;
// A held buffer larger than this is given back to the system once empty.
constexpr std::size_t kKeptCapacity = 4096;

using WireToEvent = Bool (*)(::Display*, XEvent*, xEvent*);
using SetWireToEvent = WireToEvent (*)(::Display*, int, WireToEvent);
using PutBackEvent = int (*)(::Display*, XEvent*);

struct Backlog {
  ::Display* display = nullptr;
  WireToEvent previous_press = nullptr;
  WireToEvent previous_release = nullptr;
  PutBackEvent put_back = nullptr;
  // The held keys in the order they came, from `next` on.
  std::vector<XKeyEvent> held;
  std::size_t next = 0;
};

Backlog backlog;

// Xlib's conversion of a key event off the wire, then aside instead of
// into its queue.
Bool TakeAside(::Display* display, XEvent* event, xEvent* wire) {
  const WireToEvent convert =
      (wire->u.u.type & 0x7F) == KeyPress ? backlog.previous_press : backlog.previous_release;
  if (convert(display, event, wire) == False) return False;
  if (display != backlog.display) return True;
  backlog.held.push_back(event->xkey);
  return False;
}

void Release() {
  backlog.held.clear();
  backlog.next = 0;
  if (backlog.held.capacity() > kKeptCapacity) {
    std::vector<XKeyEvent>().swap(backlog.held);
#ifdef __GLIBC__
    malloc_trim(0);  // the freed buffer back to the system, not kept for later
#endif
  }
}

}  // namespace

bool StartKeyBacklog(::Display* display) {
  ForgetKeyBacklog();
  SetWireToEvent set_wire_to_event = nullptr;
  PutBackEvent put_back = nullptr;
  if (display == nullptr ||
      !FindXFunction(XLibrary::kXlib, "XESetWireToEvent", set_wire_to_event) ||
      !FindXFunction(XLibrary::kXlib, "XPutBackEvent", put_back)) {
    return false;
  }
  backlog.display = display;
  backlog.put_back = put_back;
  backlog.previous_press = set_wire_to_event(display, KeyPress, TakeAside);
  backlog.previous_release = set_wire_to_event(display, KeyRelease, TakeAside);
  return true;
}

void StopKeyBacklog() {
  if (backlog.display == nullptr) return;
  SetWireToEvent set_wire_to_event = nullptr;
  if (FindXFunction(XLibrary::kXlib, "XESetWireToEvent", set_wire_to_event)) {
    set_wire_to_event(backlog.display, KeyPress, backlog.previous_press);
    set_wire_to_event(backlog.display, KeyRelease, backlog.previous_release);
  }
  ForgetKeyBacklog();
}

void ForgetKeyBacklog() {
  Release();
  backlog = {};
}

bool KeyBacklogEmpty() { return backlog.next >= backlog.held.size(); }

void ReleaseKeyBatch() {
  if (KeyBacklogEmpty()) return;
  const std::size_t first = backlog.next;
  std::size_t end = std::min(first + kBatch, backlog.held.size());
  // A release and a press of the same key at the same moment are how a
  // server without detectable auto-repeat shows a key held down; SDL tells
  // them apart only when both are in the queue together.
  while (end < backlog.held.size() && backlog.held[end - 1].type == KeyRelease &&
         backlog.held[end].type == KeyPress &&
         backlog.held[end].keycode == backlog.held[end - 1].keycode) {
    ++end;
  }
  // Put back in front of the queue, so the last one first.
  for (std::size_t i = end; i-- > first;) {
    XEvent event{};
    event.xkey = backlog.held[i];
    backlog.put_back(backlog.display, &event);
  }
  backlog.next = end;
  if (KeyBacklogEmpty()) Release();
}

}  // namespace platform::sdl
