// A stand-in window manager for the end-to-end tests. Xvfb has no window
// manager, and full screen on X11 is a request to one: the program asks
// for _NET_WM_STATE_FULLSCREEN with a client message to the root window,
// and the window manager makes the window cover the screen (and gives it
// back its old place when asked again). This one does just that, the way
// any EWMH window manager does, and otherwise lets every window map and
// configure itself as it asks: no frames, no placement, no focus policy.
// Each request it serves is a line on standard error, for a test to show
// when a window did not end up where it should.
//
//   satranc_e2e_wm    (on $DISPLAY; writes "ready" once it manages the screen)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstdio>
#include <map>

namespace {

struct Place {
  int x, y;
  unsigned width, height;
};

bool redirect_refused = false;

int IgnoreErrors(Display*, XErrorEvent* error) {
  // Windows may be gone by the time a request about them is served.
  if (error->request_code == X_ChangeWindowAttributes && error->error_code == BadAccess) {
    redirect_refused = true;  // another window manager runs
  }
  return 0;
}

class StandInWm {
 public:
  explicit StandInWm(Display* display)
      : display_(display),
        root_(DefaultRootWindow(display)),
        wm_state_(XInternAtom(display, "_NET_WM_STATE", False)),
        fullscreen_(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False)) {}

  bool Start() {
    XSelectInput(display_, root_, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(display_, False);
    if (redirect_refused) return false;
    Advertise();
    XSync(display_, False);
    return true;
  }

  void Run() {
    for (;;) {
      XEvent event;
      XNextEvent(display_, &event);
      switch (event.type) {
        case MapRequest: XMapWindow(display_, event.xmaprequest.window); break;
        case ConfigureRequest: PassOn(event.xconfigurerequest); break;
        case ClientMessage:
          if (event.xclient.message_type == wm_state_) ChangeState(event.xclient);
          break;
        case DestroyNotify: saved_.erase(event.xdestroywindow.window); break;
        default: break;
      }
    }
  }

 private:
  // What a client looks for to know an EWMH window manager runs.
  void Advertise() {
    const Window check = XCreateSimpleWindow(display_, root_, -1, -1, 1, 1, 0, 0, 0);
    const Atom supporting = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
    XChangeProperty(display_, root_, supporting, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&check), 1);
    XChangeProperty(display_, check, supporting, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&check), 1);
    const char name[] = "satranc-e2e-wm";
    XChangeProperty(display_, check, XInternAtom(display_, "_NET_WM_NAME", False),
                    XInternAtom(display_, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(name), sizeof name - 1);
    const Atom supported[] = {wm_state_, fullscreen_};
    XChangeProperty(display_, root_, XInternAtom(display_, "_NET_SUPPORTED", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(supported), 2);
  }

  void PassOn(const XConfigureRequestEvent& request) {
    std::fprintf(stderr, "configure 0x%lx (mask 0x%lx): %d,%d %dx%d\n", request.window,
                 request.value_mask, request.x, request.y, request.width, request.height);
    XWindowChanges changes{};
    changes.x = request.x;
    changes.y = request.y;
    changes.width = request.width;
    changes.height = request.height;
    changes.border_width = request.border_width;
    changes.sibling = request.above;
    changes.stack_mode = request.detail;
    XConfigureWindow(display_, request.window, static_cast<unsigned>(request.value_mask), &changes);
  }

  // _NET_WM_STATE: data.l[0] is 0 remove, 1 add, 2 toggle; l[1] and l[2]
  // the states concerned.
  void ChangeState(const XClientMessageEvent& message) {
    const long action = message.data.l[0];
    if (static_cast<Atom>(message.data.l[1]) != fullscreen_ &&
        static_cast<Atom>(message.data.l[2]) != fullscreen_) {
      return;
    }
    const Window window = message.window;
    const bool is_full = saved_.count(window) != 0;
    const bool want_full = action == 1 || (action == 2 && !is_full);
    std::fprintf(stderr, "full screen 0x%lx: %s while %s\n", window,
                 action == 0   ? "remove"
                 : action == 1 ? "add"
                               : "toggle",
                 is_full ? "full" : "not full");
    if (want_full && !is_full) {
      Window root_return;
      Window child;
      Place place{};
      unsigned border = 0;
      unsigned depth = 0;
      if (XGetGeometry(display_, window, &root_return, &place.x, &place.y, &place.width,
                       &place.height, &border, &depth) == 0) {
        return;
      }
      XTranslateCoordinates(display_, window, root_, 0, 0, &place.x, &place.y, &child);
      saved_[window] = place;
      const int screen = DefaultScreen(display_);
      XMoveResizeWindow(display_, window, 0, 0,
                        static_cast<unsigned>(DisplayWidth(display_, screen)),
                        static_cast<unsigned>(DisplayHeight(display_, screen)));
      XChangeProperty(display_, window, wm_state_, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(&fullscreen_), 1);
      std::fprintf(stderr, "  full, from %d,%d %ux%u\n", place.x, place.y, place.width,
                   place.height);
    } else if (!want_full && is_full) {
      const Place place = saved_[window];
      saved_.erase(window);
      XMoveResizeWindow(display_, window, place.x, place.y, place.width, place.height);
      XChangeProperty(display_, window, wm_state_, XA_ATOM, 32, PropModeReplace, nullptr, 0);
      std::fprintf(stderr, "  back to %d,%d %ux%u\n", place.x, place.y, place.width, place.height);
    }
    XFlush(display_);
  }

  Display* display_;
  Window root_;
  Atom wm_state_;
  Atom fullscreen_;
  std::map<Window, Place> saved_;  // the windows in full screen, and where they were
};

}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("satranc_e2e_wm: cannot open the display\n", stderr);
    return 1;
  }
  XSetErrorHandler(IgnoreErrors);
  StandInWm wm(display);
  if (!wm.Start()) {
    std::fputs("satranc_e2e_wm: another window manager runs\n", stderr);
    return 1;
  }
  std::puts("ready");
  std::fflush(stdout);
  wm.Run();
}
