#!/usr/bin/python3
"""Types keys into GNOME's compositor (mutter) through its remote-desktop
interface on the session bus, as a remote-desktop client does: one session,
its virtual keyboard, each key pressed and released by its keysym.

  remote_keys.py KEYSYM...   (hexadecimal: 0x78 is x, 0xff0d Return)

The keyboard appears to the clients only once the session has started, so
it waits a second first; then a Shift (no key to the program) lets the
focused window take the keyboard before the first real key. Exit 1 when
the interface does not answer within ten seconds."""
import sys
import time

from gi.repository import Gio, GLib

NAME = "org.gnome.Mutter.RemoteDesktop"
SESSION = NAME + ".Session"


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)

    def call(path, interface, method, args=None):
        return bus.call_sync(NAME, path, interface, method, args, None,
                             Gio.DBusCallFlags.NONE, 5000, None)

    deadline = time.monotonic() + 10
    while True:
        try:
            path = call("/org/gnome/Mutter/RemoteDesktop", NAME, "CreateSession").unpack()[0]
            break
        except GLib.Error:
            if time.monotonic() > deadline:
                return 1
            time.sleep(0.1)
    call(path, SESSION, "Start")
    time.sleep(1)

    def key(keysym):
        for pressed in (True, False):
            call(path, SESSION, "NotifyKeyboardKeysym", GLib.Variant("(ub)", (keysym, pressed)))
        time.sleep(0.05)

    key(0xFFE1)  # Shift
    time.sleep(0.3)
    for word in sys.argv[1:]:
        key(int(word, 16))
    time.sleep(0.3)
    call(path, SESSION, "Stop")
    return 0


if __name__ == "__main__":
    sys.exit(main())
