#include "platform/sdl/wayland/picture_surface.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace platform::sdl {

namespace {

PictureSurface* Of(void* data) { return static_cast<PictureSurface*>(data); }

// The buffers that take turns: one the compositor shows, one to write.
constexpr std::size_t kBuffers = 2;

}  // namespace

// Later versions of wl_surface add events (the preferred buffer scale and
// transform) that newer headers name in the listener; the surface is made
// at a version before them, so they never come and stay null.
const wl_surface_listener PictureSurface::surface_listener_ = [] {
  wl_surface_listener listener{};
  // the surface is now (also) on the output
  listener.enter = [](void* data, wl_surface*, wl_output* output) {
    Of(data)->entered_.push_back(output);
    Of(data)->NoteScale();
  };
  listener.leave = [](void* data, wl_surface*, wl_output* output) {
    auto& entered = Of(data)->entered_;
    entered.erase(std::remove(entered.begin(), entered.end(), output), entered.end());
    Of(data)->NoteScale();
  };
  return listener;
}();

const wp_fractional_scale_v1_listener PictureSurface::fractional_listener_ = {
    [](void* data, wp_fractional_scale_v1*, std::uint32_t scale) {
      Of(data)->preferred_120_ = static_cast<int>(scale);
      Of(data)->NoteScale();
    },
};

bool PictureSurface::Start(const WaylandGlobals& globals, wl_display* display,
                           wl_event_queue* queue, wl_surface* parent, SDL_Window* window,
                           std::function<void()> scale_changed) {
  globals_ = &globals;
  display_ = display;
  queue_ = queue;
  parent_ = parent;
  window_ = window;
  scale_changed_ = std::move(scale_changed);
  for (std::size_t i = 0; i < palette_.size(); ++i) {
    palette_[i] = static_cast<std::uint32_t>(kPalette[i].r) << 16 |
                  static_cast<std::uint32_t>(kPalette[i].g) << 8 | kPalette[i].b;
  }
  // Whether memory can be shared at all (memfd); a window that could never
  // show a picture is not opened.
  if (ShmBuffer::Make(globals.shm, 1, 1) == nullptr) return false;
  surface_ = wl_compositor_create_surface(globals.compositor);
  wl_surface_add_listener(surface_, &surface_listener_, this);
  subsurface_ = wl_subcompositor_get_subsurface(globals.subcompositor, surface_, parent_);
  wl_subsurface_set_position(subsurface_, 0, 0);
  // Its pictures show when it commits them, not with SDL's surface.
  wl_subsurface_set_desync(subsurface_);
  // The pointer goes through it to SDL's surface, which sets the cursor and
  // which SDL's handlers know (they take no events naming another surface).
  wl_region* const nothing = wl_compositor_create_region(globals.compositor);
  wl_surface_set_input_region(surface_, nothing);
  wl_region_destroy(nothing);
  if (globals.viewporter != nullptr) {
    viewport_ = wp_viewporter_get_viewport(globals.viewporter, surface_);
  }
  if (globals.fractional_scale != nullptr && viewport_ != nullptr) {
    fractional_ =
        wp_fractional_scale_manager_v1_get_fractional_scale(globals.fractional_scale, surface_);
    wp_fractional_scale_v1_add_listener(fractional_, &fractional_listener_, this);
  }
  wl_display_flush(display_);
  return true;
}

void PictureSurface::Destroy() {
  buffers_.clear();
  if (fractional_ != nullptr) wp_fractional_scale_v1_destroy(fractional_);
  if (viewport_ != nullptr) wp_viewport_destroy(viewport_);
  if (subsurface_ != nullptr) wl_subsurface_destroy(subsurface_);
  if (surface_ != nullptr) wl_surface_destroy(surface_);
  parent_fill_.reset();
  fractional_ = nullptr;
  viewport_ = nullptr;
  subsurface_ = nullptr;
  surface_ = nullptr;
}

SurfaceScale PictureSurface::Scale() const {
  SurfaceScale scale;
  scale.viewporter = viewport_ != nullptr;
  scale.preferred_120 = preferred_120_;
  // The output it entered last; before it has entered any, the first one.
  const WaylandOutput* output = nullptr;
  for (auto e = entered_.rbegin(); e != entered_.rend() && output == nullptr; ++e) {
    output = globals_->Find(*e);
  }
  if (output == nullptr && !globals_->outputs.empty()) output = globals_->outputs.front().get();
  if (output != nullptr) {
    scale.mode_width = output->mode_width;
    scale.logical_width = output->logical_width;
    scale.output_scale = output->scale;
  }
  return scale;
}

void PictureSurface::NoteScale() {
  if (surface_ != nullptr && !(Scale() == scale_) && scale_changed_) scale_changed_();
}

bool PictureSurface::TargetSize(int& width, int& height) {
  SDL_GetWindowSize(window_, &logical_width_, &logical_height_);
  scale_ = Scale();
  fit_ = FitSurface(logical_width_, logical_height_, scale_);
  width = fit_.buffer_width;
  height = fit_.buffer_height;
  return true;
}

void PictureSurface::FillAround(int /*width*/, int /*height*/, const PixelRect& /*area*/) {
  fill_ = true;
}

ShmBuffer* PictureSurface::FreeBuffer(int width, int height) {
  std::erase_if(buffers_,
                [&](const auto& b) { return b->width() != width || b->height() != height; });
  for (;;) {
    for (const auto& b : buffers_) {
      if (!b->busy) return b.get();
    }
    if (buffers_.size() < kBuffers) {
      auto made = ShmBuffer::Make(globals_->shm, width, height);
      if (made == nullptr) return nullptr;
      buffers_.push_back(std::move(made));
      return buffers_.back().get();
    }
    // Both are with the compositor, which releases one once it has the
    // other: wait for that.
    if (wl_display_dispatch_queue(display_, queue_) < 0) return nullptr;
  }
}

void PictureSurface::FillBlackAround(const ShmBuffer& buffer, const PixelRect& area) const {
  const int width = buffer.width();
  for (int y = 0; y < buffer.height(); ++y) {
    std::uint32_t* const row = buffer.Row(y);
    if (y < area.y || y >= area.y + area.h) {
      std::fill_n(row, width, palette_[0]);
      continue;
    }
    std::fill_n(row, std::clamp(area.x, 0, width), palette_[0]);
    const int right = std::clamp(area.x + area.w, 0, width);
    std::fill_n(row + right, width - right, palette_[0]);
  }
}

bool PictureSurface::ShowRows(FrameScaler& scaler, const Picture& picture, int top, int bottom) {
  ShmBuffer* const buffer = FreeBuffer(fit_.buffer_width, fit_.buffer_height);
  if (buffer == nullptr) {
    if (wl_display_get_error(display_) == 0) {
      std::fprintf(stderr, "satranc: no memory shared with the compositor for a picture of %dx%d\n",
                   fit_.buffer_width, fit_.buffer_height);
    }
    return false;
  }
  const PixelRect& area = scaler.area();
  const bool whole = fill_ || buffer->whole;
  int first = top;
  int end = bottom;
  if (whole) {
    FillBlackAround(*buffer, area);
    first = 0;
    end = area.h;
  } else if (buffer->stale_top < buffer->stale_bottom) {
    first = std::min(first, buffer->stale_top);
    end = std::max(end, buffer->stale_bottom);
  }
  if (first < end && area.w > 0) {
    scaler.ConvertBand(picture, first, end, buffer->Row(area.y + first) + area.x, buffer->pitch());
  }
  for (const auto& other : buffers_) {
    if (other.get() == buffer) continue;
    if (fill_) {
      other->whole = true;
    } else if (top < bottom) {
      const bool none = other->stale_top >= other->stale_bottom;
      other->stale_top = none ? top : std::min(other->stale_top, top);
      other->stale_bottom = none ? bottom : std::max(other->stale_bottom, bottom);
    }
  }
  buffer->whole = false;
  buffer->stale_top = buffer->stale_bottom = 0;

  if (viewport_ != nullptr) {
    wp_viewport_set_destination(viewport_, fit_.viewport ? logical_width_ : -1,
                                fit_.viewport ? logical_height_ : -1);
  }
  wl_surface_set_buffer_scale(surface_, fit_.buffer_scale);
  if (logical_width_ != shown_logical_width_ || logical_height_ != shown_logical_height_) {
    shown_logical_width_ = logical_width_;
    shown_logical_height_ = logical_height_;
    wl_region* const opaque = wl_compositor_create_region(globals_->compositor);
    wl_region_add(opaque, 0, 0, logical_width_, logical_height_);
    wl_surface_set_opaque_region(surface_, opaque);
    wl_region_destroy(opaque);
  }
  wl_surface_attach(surface_, buffer->buffer(), 0, 0);
  if (whole || globals_->compositor_version < 4) {
    wl_surface_damage(surface_, 0, 0, INT32_MAX, INT32_MAX);
  } else {
    wl_surface_damage_buffer(surface_, 0, area.y + top, buffer->width(), bottom - top);
  }
  buffer->busy = true;
  wl_surface_commit(surface_);
  if (parent_fill_ == nullptr || parent_fill_->width() != logical_width_ ||
      parent_fill_->height() != logical_height_) {
    // Only now, with the picture's surface at its size: a compositor that
    // places the window by its first size (sway's floating windows) takes
    // it from SDL's surface as it maps.
    auto fill = ShmBuffer::Make(globals_->shm, logical_width_, logical_height_);
    if (fill != nullptr) {
      parent_fill_ = std::move(fill);
      wl_surface_attach(parent_, parent_fill_->buffer(), 0, 0);
      wl_surface_damage(parent_, 0, 0, INT32_MAX, INT32_MAX);
      wl_surface_commit(parent_);
    }
  }
  wl_display_flush(display_);
  fill_ = false;
  return true;
}

}  // namespace platform::sdl
