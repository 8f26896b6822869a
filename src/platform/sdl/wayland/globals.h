// The compositor's globals the window's picture needs, bound on an event
// queue of the window's own (so that SDL's dispatching never runs them),
// and what each output says of its size and scale.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "fractional-scale-v1-client-protocol.h"
#include "viewporter-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"

namespace platform::sdl {

struct WaylandOutput {
  wl_output* output = nullptr;
  zxdg_output_v1* xdg_output = nullptr;
  std::uint32_t name = 0;  // the registry's name of the global
  int mode_width = 0;      // the current mode, device pixels
  int scale = 1;
  int logical_width = 0;  // xdg-output's logical size
};

class WaylandGlobals {
 public:
  WaylandGlobals() = default;
  WaylandGlobals(const WaylandGlobals&) = delete;
  WaylandGlobals& operator=(const WaylandGlobals&) = delete;
  // The proxies are left to the connection's end, never destroyed: the
  // compositor names our wl_output objects in the enter events of SDL's
  // surface too, and SDL 2.26 takes a destroyed one (which libwayland hands
  // on as null) without looking, and crashes; the event queue outlives them.
  // They stay with the connection (connection.h) when the globals go.
  ~WaylandGlobals();

  // Binds what the compositor offers on `queue` and waits for the outputs'
  // first description. False when the connection failed meanwhile.
  bool Start(wl_display* display, wl_event_queue* queue);

  // Called after an output has told a change of its mode or scale.
  std::function<void()> on_output_change;

  wl_compositor* compositor = nullptr;
  std::uint32_t compositor_version = 0;
  wl_subcompositor* subcompositor = nullptr;
  wl_shm* shm = nullptr;
  wp_viewporter* viewporter = nullptr;
  wp_fractional_scale_manager_v1* fractional_scale = nullptr;
  zxdg_output_manager_v1* xdg_output_manager = nullptr;
  std::vector<std::unique_ptr<WaylandOutput>> outputs;

  WaylandOutput* Find(const wl_output* output) const;

 private:
  static void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version);
  static void OnGlobalRemove(void* data, wl_registry* registry, std::uint32_t name);
  void AddOutput(std::uint32_t name, std::uint32_t version);
  void WatchLogicalSize(WaylandOutput& output);
  void Changed() const;

  wl_display* wrapper_ = nullptr;  // the display, its requests' objects on our queue
  wl_registry* registry_ = nullptr;
  static const wl_registry_listener registry_listener_;
  static const wl_output_listener output_listener_;
  static const zxdg_output_v1_listener xdg_output_listener_;
};

}  // namespace platform::sdl
