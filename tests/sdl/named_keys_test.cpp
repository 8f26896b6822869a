// The keys that make no text, read from X11's keymap as a key press gives
// them, come to the program as the keys they are: the same program keys as
// SDL's own key events would give.
#include "platform/sdl/x11/named_keys.h"

#include <gtest/gtest.h>

#include "platform/display/keys/pc_keyboard.h"
#include "platform/sdl/sdl_keys.h"

// Last: X11's headers define None and the like as macros.
#include <X11/X.h>
#include <X11/keysym.h>

namespace {

using platform::Key;
using platform::sdl::IsFullscreenToggle;
using platform::sdl::KeyForKeyDown;
using platform::sdl::NamedKeyOfX11;
namespace keyboard = platform::keyboard;

TEST(NamedKeysTest, EachNamedKeyIsTheProgramsKey) {
  const struct {
    const char* what;
    unsigned long keysym;
    unsigned int state;
    Key key;
  } cases[] = {
      {"Enter", XK_Return, 0, Key::Char(keyboard::kEnter)},
      {"the keypad's Enter", XK_KP_Enter, Mod2Mask, Key::Char(keyboard::kEnter)},
      {"Backspace", XK_BackSpace, 0, Key::Char(keyboard::kBackspace)},
      {"Esc", XK_Escape, 0, Key::Char(keyboard::kEsc)},
      {"Tab", XK_Tab, 0, Key::Char(keyboard::kTab)},
      {"Shift+Tab", XK_ISO_Left_Tab, ShiftMask, Key::Extended(keyboard::kShiftTab)},
      {"Ctrl+Pause", XK_Break, ControlMask, Key::Break()},
      {"F1", XK_F1, 0, Key::Extended(keyboard::kF1)},
      {"F10", XK_F10, 0, Key::Extended(keyboard::kF10)},
      {"F12", XK_F12, 0, Key::Extended(keyboard::kF12)},
      {"Up", XK_Up, 0, Key::Extended(keyboard::kUp)},
      {"the keypad's Left without NumLock", XK_KP_Left, 0, Key::Extended(keyboard::kLeft)},
      {"the keypad's Delete without NumLock", XK_KP_Delete, 0, Key::Extended(keyboard::kDelete)},
      {"Page Down", XK_Next, 0, Key::Extended(keyboard::kPageDown)},
      {"Ctrl+F", XK_f, ControlMask, Key::Char(6)},
      {"Ctrl+Shift+D", XK_D, ControlMask | ShiftMask, Key::Char(4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto named = NamedKeyOfX11(c.keysym, c.state);
    ASSERT_TRUE(named.has_value());
    EXPECT_FALSE(IsFullscreenToggle(*named));
    const auto key = KeyForKeyDown(*named);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(*key, c.key);
  }
}

TEST(NamedKeysTest, TextKeysAndTheToggleAreTold) {
  // Text comes from SDL's text input: letters without Ctrl, digits of the keypad with
  // NumLock, Turkish letters, a dead key, and a modifier alone are not
  // named keys.
  for (const unsigned long keysym :
       {XK_a, XK_KP_7, XK_scedilla, XK_idotless, XK_dead_circumflex, XK_Shift_L, XK_space}) {
    SCOPED_TRACE(keysym);
    EXPECT_FALSE(NamedKeyOfX11(keysym, 0).has_value());
  }
  // A Turkish letter with Ctrl is no control key.
  EXPECT_FALSE(NamedKeyOfX11(XK_scedilla, ControlMask).has_value());
  // Pause alone means nothing to the program; F11 and Alt+Enter switch to
  // full screen.
  const auto pause = NamedKeyOfX11(XK_Pause, 0);
  ASSERT_TRUE(pause.has_value());
  EXPECT_FALSE(KeyForKeyDown(*pause).has_value());
  const auto f11 = NamedKeyOfX11(XK_F11, 0);
  ASSERT_TRUE(f11.has_value());
  EXPECT_TRUE(IsFullscreenToggle(*f11));
  const auto alt_enter = NamedKeyOfX11(XK_Return, Mod1Mask);
  ASSERT_TRUE(alt_enter.has_value());
  EXPECT_TRUE(IsFullscreenToggle(*alt_enter));
}

}  // namespace
