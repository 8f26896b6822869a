// Keeping a backlog of keys cheap to take, however long it is.
//
// Keys typed while the program could not read them (stopped, or busy) wait
// in the X server and arrive all at once. SDL's X11 event pump reads every
// event the connection holds into Xlib's queue, and for each key release it
// looks through that whole queue for a press of the same key a moment
// later (its test for a key held down and repeating): with the backlog in
// the queue each release costs a walk over all of it, the backlog as a
// whole its size squared. And it moves all of them into its own queue at
// once, which holds at most 65535 events (three for a typed letter: press,
// text, release), dropping the rest without a word.
//
// So the key events are taken aside as Xlib reads them off the
// connection, before they reach its queue, and are handed to SDL a few
// dozen at a time, each batch taken to the end before the next: Xlib's
// queue stays short, every release's look costs the batch at most, and
// SDL's queue never fills. The order of the keys is kept; other events
// (the window's exposure, a close request) go to SDL as they come, which
// may pass keys still held: none of them depends on the keys before it.
// Every key release still reaches SDL, so it knows which modifiers are
// down.
//
// The presses of the keys that make no text (Enter, Esc, Tab, the F-keys,
// the cursor keys, letters with Ctrl: named_keys.h) are read from Xlib's keymap as it is now
// and go on as SDL key events of their own, in their place among the
// others, instead of through SDL, which may not know their key codes
// after a keymap change.
#pragma once

#include "platform/sdl/x11/window.h"

namespace platform::sdl {

// Starts taking the key events of `display` aside. False when Xlib's
// functions for it are not found; the keys then go to SDL as before.
bool StartKeyBacklog(::Display* display);
// Gives Xlib its own handling of key events back (while the connection is
// alive) and drops the keys still held.
void StopKeyBacklog();
// Drops everything without talking to Xlib (the connection is gone).
void ForgetKeyBacklog();

// True when no key is held back.
bool KeyBacklogEmpty();
// Puts the next few held keys into Xlib's queue, where SDL's next pump
// finds them.
void ReleaseKeyBatch();

}  // namespace platform::sdl
