// The fixture of the end-to-end tests: they skip, with the reason, on a
// machine without the X tools (a plain developer build still passes).
#pragma once

#include <gtest/gtest.h>

#include "e2e/x_server.h"

namespace e2e {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string missing = MissingTools();
    if (!missing.empty()) {
      GTEST_SKIP() << "the real-window tests need " << missing
                   << " (Debian: apt-get install xvfb xdotool x11-apps x11-xkb-utils)";
    }
  }
};

}  // namespace e2e
