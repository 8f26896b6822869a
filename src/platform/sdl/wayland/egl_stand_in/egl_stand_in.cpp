// An EGL that draws nothing, for SDL 2's Wayland driver.
//
// SDL 2 gives every Wayland window an EGL surface, whether or not anything
// is ever drawn with GL: it loads the system's libGL and libEGL, and Mesa's
// start behind them maps its driver and LLVM, some 55 MiB, for a window that
// shows its picture from shared memory (../picture_surface.h). The window
// points SDL at this library instead (SDL_VIDEO_GL_DRIVER and
// SDL_VIDEO_EGL_DRIVER, unless the user has set them): it answers what SDL
// asks while making the window (a display, one configuration, a window
// surface) and refuses contexts, so that nothing is ever drawn through it.
// The types and values are EGL 1.5's own; no EGL header is
// needed.
#include <cstdint>

namespace {

using EGLBoolean = unsigned int;
using EGLint = std::int32_t;
using EGLenum = unsigned int;
using Handle = void*;

constexpr EGLint kSuccess = 0x3000;
constexpr EGLint kVendor = 0x3053;
constexpr EGLint kVersion = 0x3054;
constexpr EGLint kClientApis = 0x308D;
constexpr EGLenum kOpenGlEsApi = 0x30A0;
constexpr EGLint kRedSize = 0x3024;
constexpr EGLint kGreenSize = 0x3023;
constexpr EGLint kBlueSize = 0x3022;
constexpr EGLint kBufferSize = 0x3020;

int display_token;
int config_token;
int surface_token;

}  // namespace

extern "C" {

__attribute__((visibility("default"))) Handle eglGetDisplay(Handle /*native*/) {
  return &display_token;
}
__attribute__((visibility("default"))) Handle eglGetPlatformDisplay(EGLenum, Handle,
                                                                    const std::intptr_t*) {
  return &display_token;
}
__attribute__((visibility("default"))) EGLBoolean eglInitialize(Handle, EGLint* major,
                                                                EGLint* minor) {
  if (major != nullptr) *major = 1;
  if (minor != nullptr) *minor = 5;
  return 1;
}
__attribute__((visibility("default"))) EGLBoolean eglTerminate(Handle) { return 1; }
__attribute__((visibility("default"))) void* eglGetProcAddress(const char*) { return nullptr; }
__attribute__((visibility("default"))) EGLBoolean eglChooseConfig(Handle, const EGLint*,
                                                                  Handle* configs, EGLint size,
                                                                  EGLint* count) {
  if (configs != nullptr && size > 0) configs[0] = &config_token;
  if (count != nullptr) *count = 1;
  return 1;
}
__attribute__((visibility("default"))) EGLBoolean eglGetConfigAttrib(Handle, Handle,
                                                                     EGLint attribute,
                                                                     EGLint* value) {
  if (value == nullptr) return 0;
  switch (attribute) {
    case kRedSize:
    case kGreenSize:
    case kBlueSize: *value = 8; break;
    case kBufferSize: *value = 32; break;
    default: *value = 0; break;
  }
  return 1;
}
// No context, so nothing can be drawn.
__attribute__((visibility("default"))) Handle eglCreateContext(Handle, Handle, Handle,
                                                               const EGLint*) {
  return nullptr;
}
__attribute__((visibility("default"))) EGLBoolean eglDestroyContext(Handle, Handle) { return 1; }
__attribute__((visibility("default"))) Handle eglCreatePbufferSurface(Handle, Handle,
                                                                      const EGLint*) {
  return nullptr;
}
__attribute__((visibility("default"))) Handle eglCreateWindowSurface(Handle, Handle, Handle,
                                                                     const EGLint*) {
  return &surface_token;
}
__attribute__((visibility("default"))) EGLBoolean eglDestroySurface(Handle, Handle) { return 1; }
__attribute__((visibility("default"))) EGLBoolean eglMakeCurrent(Handle, Handle, Handle, Handle) {
  return 1;
}
__attribute__((visibility("default"))) EGLBoolean eglSwapBuffers(Handle, Handle) { return 0; }
__attribute__((visibility("default"))) EGLBoolean eglSwapInterval(Handle, EGLint) { return 1; }
__attribute__((visibility("default"))) EGLBoolean eglWaitNative(EGLint) { return 1; }
__attribute__((visibility("default"))) EGLBoolean eglWaitGL() { return 1; }
__attribute__((visibility("default"))) EGLBoolean eglBindAPI(EGLenum) { return 1; }
__attribute__((visibility("default"))) EGLenum eglQueryAPI() { return kOpenGlEsApi; }
__attribute__((visibility("default"))) const char* eglQueryString(Handle, EGLint name) {
  switch (name) {
    case kVendor: return "satranc";
    case kVersion: return "1.5 satranc";
    case kClientApis: return "OpenGL_ES";
    default: return "";  // no extensions
  }
}
__attribute__((visibility("default"))) EGLint eglGetError() { return kSuccess; }

// The rest of EGL 1.5, for an SDL that looks for more than SDL 2.26 does.
__attribute__((visibility("default"))) EGLBoolean eglGetConfigs(Handle, Handle* configs,
                                                                EGLint size, EGLint* count) {
  return eglChooseConfig(nullptr, nullptr, configs, size, count);
}
__attribute__((visibility("default"))) Handle eglCreatePlatformWindowSurface(Handle, Handle, Handle,
                                                                             const std::intptr_t*) {
  return &surface_token;
}
__attribute__((visibility("default"))) Handle eglCreatePixmapSurface(Handle, Handle, Handle,
                                                                     const EGLint*) {
  return nullptr;
}
__attribute__((visibility("default"))) EGLBoolean eglQuerySurface(Handle, Handle, EGLint,
                                                                  EGLint* value) {
  if (value != nullptr) *value = 0;
  return 1;
}
__attribute__((visibility("default"))) EGLBoolean eglQueryContext(Handle, Handle, EGLint, EGLint*) {
  return 0;
}
__attribute__((visibility("default"))) EGLBoolean eglSurfaceAttrib(Handle, Handle, EGLint, EGLint) {
  return 1;
}
__attribute__((visibility("default"))) Handle eglGetCurrentContext() { return nullptr; }
__attribute__((visibility("default"))) Handle eglGetCurrentDisplay() { return nullptr; }
__attribute__((visibility("default"))) Handle eglGetCurrentSurface(EGLint) { return nullptr; }
__attribute__((visibility("default"))) EGLBoolean eglReleaseThread() { return 1; }
__attribute__((visibility("default"))) EGLBoolean eglWaitClient() { return 1; }

}  // extern "C"
