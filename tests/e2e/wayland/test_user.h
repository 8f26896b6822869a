// Who runs the compositor and the program. A Wayland compositor refuses to
// run as root, so a suite run as root runs them as a system user of its
// own (made the first time); run as anyone else, they run as that user.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace e2e {

class TestUser {
 public:
  // The user for this process: throws std::runtime_error when root cannot
  // find or make one.
  static const TestUser& Get();

  // `argv` run as the user: through setpriv when this process is root
  // (keeping the parent-death signal, so the child still ends with the
  // test), else unchanged.
  std::vector<std::string> Run(const std::vector<std::string>& argv) const;
  // Calls `f` as the user: in a child process that becomes the user when
  // this process is root (as an X client of the user's XWayland, which
  // admits only its user), else here. False when `f` returned false or
  // did not return within ten seconds.
  bool Call(const std::function<bool()>& f) const;
  // `file` as the user may read and run it: itself where the user can, else
  // a copy in `dir` (a build tree may be closed to others), with the files
  // a build keeps beside the program that it looks for there (its EGL
  // stand-in and compose table).
  std::string Reachable(const std::string& file, const std::string& dir) const;
  // Makes `path` the user's (nothing to do unless root).
  void Own(const std::string& path) const;

 private:
  bool switch_ = false;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
};

}  // namespace e2e
