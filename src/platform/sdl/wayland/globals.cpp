/*
 * Collects the compositor's globals and keeps a list of its outputs with their mode width, scale
 * and logical width. Start puts the registry on the caller's queue; the registry's events then
 * bind the globals, and the listeners set on each output fill in its record as that queue is
 * dispatched. An output's values arrive one event at a time, and the change callback runs at the
 * done events and when an output goes, so it can already run inside Start if it was set before.
 */
#include "platform/sdl/wayland/globals.h"

#include <algorithm>
#include <cstring>

#include "platform/sdl/wayland/connection.h"

namespace platform::sdl {

namespace {

template <typename T>
T* Bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface,
        std::uint32_t offered, std::uint32_t wanted) {
  // Binding a higher version than the compositor offers is a protocol error, which ends the
  // connection, so the lower of the two is taken: offered 6 and wanted 4 binds 4, offered 3 and
  // wanted 4 binds 3.
  return static_cast<T*>(wl_registry_bind(registry, name, &interface, std::min(offered, wanted)));
}

WaylandGlobals* Of(void* data) { return static_cast<WaylandGlobals*>(data); }

}  // namespace

const wl_registry_listener WaylandGlobals::registry_listener_ = {&WaylandGlobals::OnGlobal,
                                                                 &WaylandGlobals::OnGlobalRemove};

// clang-format off
const wl_output_listener WaylandGlobals::output_listener_ = {
    // geometry
    [](void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
       const char*, const char*, std::int32_t) {},
    // mode
    [](void* data, wl_output* output, std::uint32_t flags, std::int32_t width, std::int32_t,
       std::int32_t) {
      // An output may list modes it is not using; only the current one counts for the scale.
      if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
      if (WaylandOutput* const o = Of(data)->Find(output)) o->mode_width = width;
    },
    // done: the output's description is whole
    [](void* data, wl_output*) { Of(data)->Changed(); },
    // scale
    [](void* data, wl_output* output, std::int32_t factor) {
      if (WaylandOutput* const o = Of(data)->Find(output)) o->scale = std::max(factor, 1);
    },
    nullptr,  // name (version 4, not bound)
    nullptr,  // description (version 4, not bound)
};

const zxdg_output_v1_listener WaylandGlobals::xdg_output_listener_ = {
    // logical position
    [](void*, zxdg_output_v1*, std::int32_t, std::int32_t) {},
    // logical size
    [](void* data, zxdg_output_v1* xdg_output, std::int32_t width, std::int32_t) {
      // The event names only the xdg_output object, so the record is found by that pointer and not
      // through Find, which compares wl_output pointers.
      for (const auto& o : Of(data)->outputs) {
        if (o->xdg_output == xdg_output) o->logical_width = width;
      }
    },
    // done (before version 3; from then wl_output's done covers it)
    [](void* data, zxdg_output_v1*) { Of(data)->Changed(); },
    [](void*, zxdg_output_v1*, const char*) {},  // name
    [](void*, zxdg_output_v1*, const char*) {},  // description
};
// clang-format on

void WaylandGlobals::OnGlobal(void* data, wl_registry* registry, std::uint32_t name,
                              const char* interface, std::uint32_t version) {
  WaylandGlobals& g = *Of(data);
  const auto is = [interface](const wl_interface& i) {
    return std::strcmp(interface, i.name) == 0;
  };
  // The null checks keep the first global of each kind; a repeated one matches no branch and stays
  // unbound. Outputs have no such check, since each one gets its own record.
  if (is(wl_compositor_interface) && g.compositor == nullptr) {
    // Version 4 damages in buffer pixels.
    g.compositor_version = std::min(version, 4u);
    g.compositor = Bind<wl_compositor>(registry, name, wl_compositor_interface, version, 4);
  } else if (is(wl_subcompositor_interface) && g.subcompositor == nullptr) {
    g.subcompositor =
        Bind<wl_subcompositor>(registry, name, wl_subcompositor_interface, version, 1);
  } else if (is(wl_shm_interface) && g.shm == nullptr) {
    g.shm = Bind<wl_shm>(registry, name, wl_shm_interface, version, 1);
  } else if (is(wp_viewporter_interface) && g.viewporter == nullptr) {
    g.viewporter = Bind<wp_viewporter>(registry, name, wp_viewporter_interface, version, 1);
  } else if (is(wp_fractional_scale_manager_v1_interface) && g.fractional_scale == nullptr) {
    g.fractional_scale = Bind<wp_fractional_scale_manager_v1>(
        registry, name, wp_fractional_scale_manager_v1_interface, version, 1);
  } else if (is(zxdg_output_manager_v1_interface) && g.xdg_output_manager == nullptr) {
    g.xdg_output_manager =
        Bind<zxdg_output_manager_v1>(registry, name, zxdg_output_manager_v1_interface, version, 3);
    // The registry promises no order, so outputs may have been announced before this manager. They
    // were added without an xdg_output and get it here; later ones get it in AddOutput.
    for (const auto& o : g.outputs) g.WatchLogicalSize(*o);
  } else if (is(wl_output_interface)) {
    g.AddOutput(name, version);
  }
}

void WaylandGlobals::OnGlobalRemove(void* data, wl_registry* /*registry*/, std::uint32_t name) {
  WaylandGlobals& g = *Of(data);
  // A removal gives just the registry's number, whatever kind of global went. A number that
  // belongs to no output is ignored.
  const auto gone = std::find_if(g.outputs.begin(), g.outputs.end(),
                                 [name](const auto& o) { return o->name == name; });
  if (gone == g.outputs.end()) return;
  if ((*gone)->xdg_output != nullptr) zxdg_output_v1_destroy((*gone)->xdg_output);
  wl_output_destroy((*gone)->output);
  g.outputs.erase(gone);
  // Told after the erase, so that the callback sees the list without the output that went.
  g.Changed();
}

void WaylandGlobals::AddOutput(std::uint32_t name, std::uint32_t version) {
  auto output = std::make_unique<WaylandOutput>();
  output->name = name;
  // Version 2 tells the scale and when a description is whole.
  output->output = Bind<wl_output>(registry_, name, wl_output_interface, version, 2);
  // The output's events come with a later dispatch of the queue, when the record is already in the
  // list and Find can reach it.
  wl_output_add_listener(output->output, &output_listener_, this);
  WatchLogicalSize(*output);
  outputs.push_back(std::move(output));
}

void WaylandGlobals::WatchLogicalSize(WaylandOutput& output) {
  // Reached both when an output is added and when the manager is bound; whichever comes second
  // creates the xdg_output, and the second test keeps it from being made twice.
  if (xdg_output_manager == nullptr || output.xdg_output != nullptr) return;
  output.xdg_output = zxdg_output_manager_v1_get_xdg_output(xdg_output_manager, output.output);
  zxdg_output_v1_add_listener(output.xdg_output, &xdg_output_listener_, this);
}

void WaylandGlobals::Changed() const {
  if (on_output_change) on_output_change();
}

WaylandGlobals::~WaylandGlobals() {
  for (void* proxy :
       {static_cast<void*>(wrapper_), static_cast<void*>(registry_), static_cast<void*>(compositor),
        static_cast<void*>(subcompositor), static_cast<void*>(shm), static_cast<void*>(viewporter),
        static_cast<void*>(fractional_scale), static_cast<void*>(xdg_output_manager)}) {
    // Globals that were never bound are null here, which KeepWithTheConnection skips.
    KeepWithTheConnection(proxy);
  }
  for (const auto& o : outputs) {
    KeepWithTheConnection(o->output);
    KeepWithTheConnection(o->xdg_output);
  }
}

WaylandOutput* WaylandGlobals::Find(const wl_output* output) const {
  for (const auto& o : outputs) {
    if (o->output == output) return o.get();
  }
  // Null for an output not in the list; the mode and scale handlers then drop the event.
  return nullptr;
}

bool WaylandGlobals::Start(wl_display* display, wl_event_queue* queue) {
  wrapper_ = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
  if (wrapper_ == nullptr) return false;
  // The queue is set on a wrapper because setting it on the display itself would move SDL's
  // objects too. Objects inherit the queue of the proxy that makes them, so the registry and all
  // that is bound from it land on this one. It has to be set before the registry is requested, or
  // the first events could go to the default queue.
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper_), queue);
  registry_ = wl_display_get_registry(wrapper_);
  // The listeners hold this object's address, so it must stay in place while the queue is
  // dispatched.
  wl_registry_add_listener(registry_, &registry_listener_, this);
  // The first answer binds the globals, the second brings what the
  // outputs say of themselves.
  return wl_display_roundtrip_queue(display, queue) >= 0 &&
         wl_display_roundtrip_queue(display, queue) >= 0;
}

}  // namespace platform::sdl
