// A Wayland header outside the window's Wayland folder.
#include <wayland-client.h>
