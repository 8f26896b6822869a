// The EGL that draws nothing, which SDL 2's Wayland driver loads in place of
// the system's GL: SDL refuses a library that lacks any function it loads,
// and would then bring up the system's GL after all.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct Library {
  void* handle = dlopen(SATRANC_EGL_STAND_IN_FILE, RTLD_NOW | RTLD_LOCAL);
  ~Library() {
    if (handle != nullptr) dlclose(handle);
  }
};

TEST(EglStandInTest, HasEveryFunctionSdlLoadsAndMakesNoContext) {
  Library library;
  ASSERT_NE(library.handle, nullptr) << dlerror();
  // The functions SDL 2.26 requires of an EGL library (SDL_egl.c).
  for (const char* name : {"eglGetDisplay",
                           "eglInitialize",
                           "eglTerminate",
                           "eglGetProcAddress",
                           "eglChooseConfig",
                           "eglGetConfigAttrib",
                           "eglCreateContext",
                           "eglDestroyContext",
                           "eglCreatePbufferSurface",
                           "eglCreateWindowSurface",
                           "eglDestroySurface",
                           "eglMakeCurrent",
                           "eglSwapBuffers",
                           "eglSwapInterval",
                           "eglWaitNative",
                           "eglWaitGL",
                           "eglBindAPI",
                           "eglQueryAPI",
                           "eglQueryString",
                           "eglGetError"}) {
    EXPECT_NE(dlsym(library.handle, name), nullptr) << name;
  }
  using CreateContext = void* (*)(void*, void*, void*, const std::int32_t*);
  using CreateWindowSurface = void* (*)(void*, void*, void*, const std::int32_t*);
  using QueryString = const char* (*)(void*, std::int32_t);
  const auto create_context =
      reinterpret_cast<CreateContext>(dlsym(library.handle, "eglCreateContext"));
  const auto create_surface =
      reinterpret_cast<CreateWindowSurface>(dlsym(library.handle, "eglCreateWindowSurface"));
  const auto query_string = reinterpret_cast<QueryString>(dlsym(library.handle, "eglQueryString"));
  ASSERT_NE(create_context, nullptr);
  ASSERT_NE(create_surface, nullptr);
  ASSERT_NE(query_string, nullptr);
  EXPECT_EQ(create_context(nullptr, nullptr, nullptr, nullptr), nullptr);  // nothing can draw
  EXPECT_NE(create_surface(nullptr, nullptr, nullptr, nullptr), nullptr);  // SDL's window opens
  EXPECT_STREQ(query_string(nullptr, 0x3054), "1.5 satranc");  // EGL_VERSION, as SDL parses it
  EXPECT_STREQ(query_string(nullptr, 0x3055), "");             // EGL_EXTENSIONS: none
}

}  // namespace
