#include "platform/sdl/x11/icon.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

#include "platform/display/picture/picture.h"
#include "platform/display/icon/program_icon.h"
#include "platform/sdl/x11/functions.h"

namespace platform::sdl {

namespace {

// The sizes the window offers: what title bars, task bars and window
// switchers show at common scalings. Larger ones come from the desktop
// files' icons, which the desktop finds by the window's class.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128};

}  // namespace

// _NET_WM_ICON holds every size, each as its width, its height and its
// pixels as 0xAARRGGBB, each a 32-bit item (a long, as Xlib passes
// them). SDL would set one size only.
void SetX11Icon(const X11Handles& x11) {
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
