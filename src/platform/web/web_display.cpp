#include "platform/web/web_display.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <bit>
#include <string_view>

#include "platform/display/scaling/frame_scaler.h"
#include "platform/display/seam/make_display.h"
#include "platform/web/web_keys.h"

// The page's side (web_library.js).
extern "C" {
void satranc_web_open();
void satranc_web_close();
// Puts `rows` rows of RGBA pixels, starting with picture row `first_row`,
// into the canvas.
void satranc_web_show(const std::uint32_t* rgba, int first_row, int rows);
// Sleeps until the page has handed in a key.
void satranc_web_wait();
}

namespace platform {

namespace {

// Keys handed in by the page and not yet taken by the program.
std::deque<Key> arrived;

char key_name[32];
int fit[4];

std::uint32_t Rgba(const Rgb& c) {
  static_assert(std::endian::native == std::endian::little);
  return c.r | (std::uint32_t{c.g} << 8) | (std::uint32_t{c.b} << 16) | 0xFF000000u;
}

}  // namespace

bool WebDisplay::Open() {
  if (open_) return true;
  satranc_web_open();
  shown_->fill(0xFF);  // no colour: the first Show sends everything
  open_ = true;
  return true;
}

void WebDisplay::Close() {
  if (!open_) return;
  open_ = false;
  satranc_web_close();
}

void WebDisplay::Show() {
  if (!open_) return;
  const Picture& picture = Screen();
  const auto [first, end] = ChangedRows(picture, *shown_);
  if (first == end) return;
  std::array<std::uint32_t, 16> colours{};
  std::transform(kPalette.begin(), kPalette.end(), colours.begin(), Rgba);
  const std::size_t from = static_cast<std::size_t>(first) * kScreenWidth;
  const std::size_t to = static_cast<std::size_t>(end) * kScreenWidth;
  for (std::size_t i = from; i < to; ++i) (*rgba_)[i] = colours[picture[i] & 15];
  std::copy(picture.begin() + static_cast<std::ptrdiff_t>(from),
            picture.begin() + static_cast<std::ptrdiff_t>(to),
            shown_->begin() + static_cast<std::ptrdiff_t>(from));
  satranc_web_show(rgba_->data() + from, first, end - first);
}

// The program draws only between its waits, so while it sleeps the canvas
// shows a whole picture; the page scales it without the program.
bool WebDisplay::ReadInput(std::deque<Key>& keys, bool wait) {
  for (;;) {
    const bool any = !arrived.empty();
    keys.insert(keys.end(), arrived.begin(), arrived.end());
    arrived.clear();
    if (any || !wait) return true;
    satranc_web_wait();
  }
}

std::unique_ptr<Display> MakeDisplay(const DisplayOptions&) {
  return std::make_unique<WebDisplay>();
}

}  // namespace platform

// Called by the page, also while the program sleeps.
extern "C" {

// Where the page writes KeyboardEvent.key (as UTF-8) before satranc_web_key.
EMSCRIPTEN_KEEPALIVE char* satranc_web_key_name() { return platform::key_name; }

// One keydown: `character` is the key's character, or 0 when the key is
// named in satranc_web_key_name(). Returns 0 to leave the key to the
// browser, 1 when its default action is to be prevented, 2 to switch full
// screen (prevented too).
EMSCRIPTEN_KEEPALIVE int satranc_web_key(int character, int modifiers) {
  platform::key_name[sizeof platform::key_name - 1] = '\0';
  const platform::web::KeyAction action = platform::web::ActionForKeyDown(
      {std::string_view(platform::key_name), static_cast<char32_t>(character),
       static_cast<unsigned>(modifiers)});
  if (action.key) platform::arrived.push_back(*action.key);
  if (action.toggle_fullscreen) return 2;
  return action.take ? 1 : 0;
}

// One character composed into the page's text field.
EMSCRIPTEN_KEEPALIVE void satranc_web_text(int character) {
  if (const auto key = platform::web::KeyForText(static_cast<char32_t>(character))) {
    platform::arrived.push_back(*key);
  }
}

// Where the picture goes in a box of width x height device pixels:
// x, y, width, height, by the window's rule (frame_scaler.h).
EMSCRIPTEN_KEEPALIVE int* satranc_web_fit(int width, int height) {
  const platform::PixelRect r = platform::FitPicture(width, height);
  platform::fit[0] = r.x;
  platform::fit[1] = r.y;
  platform::fit[2] = r.w;
  platform::fit[3] = r.h;
  return platform::fit;
}

}  // extern "C"
