#include "platform/sdl/desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

#include "platform/picture.h"
#include "platform/program_icon.h"
#include "platform/sdl/x11_functions.h"
#include "platform/sdl/x11_window.h"

namespace platform::sdl {

namespace {

// The sizes the window offers: what title bars, task bars and window
// switchers show at common scalings. Larger ones come from the desktop
// files' icons, which the desktop finds by the window's class.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128};

}  // namespace

// A window manager's frame is known only once it has framed the window,
// and where it puts the frame is its own choice: room for the borders and
// title bar of common ones (8x48 in all), split evenly, so that the
// contents are centred in the usable area, as SDL would centre them on the
// whole screen.
FrameSize DesktopFrame(const SDL_Rect& /*usable*/) { return {4, 24, 4, 24}; }

// _NET_WM_ICON holds every size, each as its width, its height and its
// pixels as 0xAARRGGBB, each a 32-bit item (a long, as Xlib passes
// them). SDL would set one size only.
void SetProgramIcon(SDL_Window* window) {
  const X11Handles x11 = X11HandlesOf(window);
  Atom (*intern_atom)(::Display*, const char*, Bool) = nullptr;
  int (*change_property)(::Display*, Window, Atom, Atom, int, int, const unsigned char*, int) =
      nullptr;
  if (x11.display == nullptr || !FindXFunction(XLibrary::kXlib, "XInternAtom", intern_atom) ||
      !FindXFunction(XLibrary::kXlib, "XChangeProperty", change_property)) {
    return;
  }
  std::vector<unsigned long> items;
  for (const int size : kIconSizes) {
    const IconImage icon = ProgramIcon(size);
    items.push_back(static_cast<unsigned long>(size));
    items.push_back(static_cast<unsigned long>(size));
    for (const std::uint8_t index : icon.pixels) {
      const Rgb rgb = kPalette[index];
      items.push_back(0xFF000000ul | static_cast<unsigned long>(rgb.r) << 16 |
                      static_cast<unsigned long>(rgb.g) << 8 | rgb.b);
    }
  }
  const Atom property = intern_atom(x11.display, "_NET_WM_ICON", False);
  change_property(x11.display, x11.window, property, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(items.data()),
                  static_cast<int>(items.size()));
}

}  // namespace platform::sdl
