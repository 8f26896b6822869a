// The frame and the icons as Windows makes them for the monitor's scaling.
// The functions that take a DPI came with Windows 10 (1607); they are
// looked up, so that the exe still starts where they are missing, with
// the frame and icon sizes of the system's own scaling.
#include "platform/sdl/win32/desktop.h"

#include <SDL_syswm.h>
#include <windows.h>

namespace platform::sdl {

namespace {

// SDL's style for a resizable window, which its frame is made for.
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW;
// The exe's icon resource (cmake/windows/satranc.rc.in).
constexpr WORD kIconResource = 1;
constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI

template <typename Function>
Function Find(const wchar_t* module, const char* name) {
  // Only a module already loaded: user32, and shcore, which SDL loads.
  const HMODULE handle = GetModuleHandleW(module);
  return handle != nullptr
             ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(handle, name)))
             : nullptr;
}

// The monitor's DPI, or 0 where Windows cannot tell it.
UINT MonitorDpi(HMONITOR monitor) {
  using GetDpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  const auto get_dpi = Find<GetDpiForMonitor>(L"shcore.dll", "GetDpiForMonitor");
  UINT x = 0;
  UINT y = 0;
  if (get_dpi == nullptr || get_dpi(monitor, kEffectiveDpi, &x, &y) != S_OK) return 0;
  return x;
}

// The size Windows wants for the metric (SM_CXICON, SM_CXSMICON) at `dpi`.
int MetricForDpi(int metric, UINT dpi) {
  using GetSystemMetricsForDpi = int(WINAPI*)(int, UINT);
  const auto for_dpi = Find<GetSystemMetricsForDpi>(L"user32.dll", "GetSystemMetricsForDpi");
  return for_dpi != nullptr && dpi != 0 ? for_dpi(metric, dpi) : GetSystemMetrics(metric);
}

HICON LoadProgramIcon(int size) {
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kIconResource),
                                       IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

}  // namespace

// As SDL sizes the window: the frame for the DPI of the monitor the window
// will be on.
FrameSize SystemFrame(const SDL_Rect& usable) {
  using AdjustWindowRectExForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  const auto adjust_for_dpi =
      Find<AdjustWindowRectExForDpi>(L"user32.dll", "AdjustWindowRectExForDpi");
  const POINT centre{usable.x + usable.w / 2, usable.y + usable.h / 2};
  const UINT dpi = MonitorDpi(MonitorFromPoint(centre, MONITOR_DEFAULTTONEAREST));
  RECT rect{0, 0, 0, 0};
  if (adjust_for_dpi == nullptr || dpi == 0 ||
      adjust_for_dpi(&rect, kWindowStyle, FALSE, 0, dpi) == 0) {
    rect = RECT{0, 0, 0, 0};
    AdjustWindowRectEx(&rect, kWindowStyle, FALSE, 0);
  }
  return {static_cast<int>(-rect.left), static_cast<int>(-rect.top), static_cast<int>(rect.right),
          static_cast<int>(rect.bottom)};
}

// SDL gives the window class the exe's first icon at the system's sizes;
// the window gets its icons at the sizes of its own monitor's scaling
// instead: the big one for the task bar and Alt+Tab, the small one for the
// title bar. Windows picks the nearest size in the exe's icon. They last
// as long as the process.
void SetWindowIcons(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WINDOWS) return;
  const HWND hwnd = info.info.win.window;
  using GetDpiForWindow = UINT(WINAPI*)(HWND);
  const auto get_dpi = Find<GetDpiForWindow>(L"user32.dll", "GetDpiForWindow");
  const UINT dpi = get_dpi != nullptr ? get_dpi(hwnd) : 0;
  static HICON big_icon = nullptr;
  static HICON small_icon = nullptr;
  if (big_icon == nullptr) big_icon = LoadProgramIcon(MetricForDpi(SM_CXICON, dpi));
  if (small_icon == nullptr) small_icon = LoadProgramIcon(MetricForDpi(SM_CXSMICON, dpi));
  if (big_icon != nullptr) {
    SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big_icon));
  }
  if (small_icon != nullptr) {
    SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon));
  }
}

}  // namespace platform::sdl
