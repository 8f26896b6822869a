#include "platform/sdl/x11/key_backlog.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <malloc.h>

#include <SDL.h>

#include <algorithm>
#include <bitset>
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/sdl/x11/functions.h"
#include "platform/sdl/x11/named_keys.h"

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
using LookupKeySym = Bool (*)(::Display*, KeyCode, unsigned int, unsigned int*, KeySym*);

struct Backlog {
  ::Display* display = nullptr;
  WireToEvent previous_press = nullptr;
  WireToEvent previous_release = nullptr;
  PutBackEvent put_back = nullptr;
  LookupKeySym lookup = nullptr;  // null: every key goes to SDL
  // The key codes whose press went on as a named key and that are still
  // down, so that the next press of one is known as the key repeating.
  std::bitset<256> named_down;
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

// The SDL key of held press `key` when the keymap makes it a named key
// now (named_keys.h): such a press goes to the program as SDL's key event,
// not to SDL. Its release still goes to SDL, which lets go of a key it
// never saw pressed without a word.
std::optional<SDL_Keysym> NamedPress(const XKeyEvent& key) {
  if (backlog.lookup == nullptr || key.type != KeyPress) return std::nullopt;
  unsigned int consumed = 0;
  KeySym keysym = NoSymbol;
  if (backlog.lookup(backlog.display, static_cast<KeyCode>(key.keycode), key.state, &consumed,
                     &keysym) == False) {
    return std::nullopt;
  }
  return NamedKeyOfX11(keysym, key.state);
}

// Into SDL's queue behind the events of the keys before it, which SDL's
// last pump took.
void PushNamedKey(const XKeyEvent& key, const SDL_Keysym& named) {
  SDL_Event event{};
  event.key.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  const bool down = key.keycode < backlog.named_down.size() && backlog.named_down.test(key.keycode);
  event.key.repeat = down ? 1 : 0;
  event.key.keysym = named;
  if (key.keycode < backlog.named_down.size()) backlog.named_down.set(key.keycode);
  SDL_PushEvent(&event);
}

// Whether held key `i` is the release half of a key held down and
// repeating: a release and a press of the same key at the same moment, as
// a server without detectable auto-repeat shows it.
bool RepeatRelease(std::size_t i) {
  const auto& held = backlog.held;
  return held[i].type == KeyRelease && i + 1 < held.size() && held[i + 1].type == KeyPress &&
         held[i + 1].keycode == held[i].keycode;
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
  FindXFunction(XLibrary::kXlib, "XkbLookupKeySym", backlog.lookup);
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
  while (!KeyBacklogEmpty()) {
    const XKeyEvent& key = backlog.held[backlog.next];
    const auto named = NamedPress(key);
    if (!named) break;
    PushNamedKey(key, *named);
    ++backlog.next;
  }
  if (KeyBacklogEmpty()) {
    Release();
    return;
  }
  const std::size_t first = backlog.next;
  std::size_t end = std::min(first + kBatch, backlog.held.size());
  // SDL tells a key held down and repeating from one typed again only when
  // both halves of the pair are in the queue together.
  while (end < backlog.held.size() && RepeatRelease(end - 1)) ++end;
  // The batch ends before the next named key's press, which goes on once
  // SDL has taken the keys before it.
  for (std::size_t i = first + 1; i < end; ++i) {
    if (NamedPress(backlog.held[i])) {
      end = i;
      break;
    }
  }
  // Put back in front of the queue, so the last one first.
  for (std::size_t i = end; i-- > first;) {
    const XKeyEvent& key = backlog.held[i];
    if (key.type == KeyRelease && key.keycode < backlog.named_down.size() && !RepeatRelease(i)) {
      backlog.named_down.reset(key.keycode);
    }
    XEvent event{};
    event.xkey = key;
    backlog.put_back(backlog.display, &event);
  }
  backlog.next = end;
  if (KeyBacklogEmpty()) Release();
}

}  // namespace platform::sdl
