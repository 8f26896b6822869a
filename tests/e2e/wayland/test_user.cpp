/*
 * Lets a suite started as root run its compositor and tools as an ordinary user. Get finds or
 * makes that user once per process; Run puts a switch of user before a command line, Call makes a
 * check under that user in a forked child, and Reachable uses Call and Own to give the user files
 * it can read. Without switch_, commands stay as they are and checks run in this process.
 */
#include "e2e/wayland/test_user.h"

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <thread>

#include "e2e/child_process.h"

namespace e2e {

namespace {

// The system user the suites share when run as root.
constexpr const char* kUserName = "satranc-tests";

}  // namespace

const TestUser& TestUser::Get() {
  static const TestUser user = [] {
    TestUser u;
    if (::geteuid() != 0) return u;
    // Suites started side by side may make the user at the same moment:
    // one of them wins the password file's lock, the others find the user
    // on a later look.
    for (int attempt = 0; attempt < 20; ++attempt) {
      if (const passwd* entry = ::getpwnam(kUserName)) {
        u.switch_ = true;
        u.uid_ = entry->pw_uid;
        u.gid_ = entry->pw_gid;
        return u;
      }
      RunCommand({"useradd", "--system", "--user-group", "--no-create-home", "--home-dir",
                  "/nonexistent", "--shell", "/usr/sbin/nologin", kUserName},
                 Environment(), milliseconds(20000));
      if (::getpwnam(kUserName) == nullptr) std::this_thread::sleep_for(milliseconds(200));
    }
    throw std::runtime_error(std::string("no user ") + kUserName +
                             " for the compositor could be made (useradd)");
  }();
  return user;
}

std::vector<std::string> TestUser::Run(const std::vector<std::string>& argv) const {
  if (!switch_) return argv;
  // setpriv replaces itself with the command, so the caller's child is the program itself. A
  // change of credentials can clear the parent death signal; "keep" restores it.
  std::vector<std::string> command{"setpriv",
                                   "--reuid=" + std::to_string(uid_),
                                   "--regid=" + std::to_string(gid_),
                                   "--clear-groups",
                                   "--pdeathsig=keep",
                                   "--"};
  command.insert(command.end(), argv.begin(), argv.end());
  return command;
}

// In the forked child, what f writes to memory is lost; only its yes or no comes back, as the exit
// code.
bool TestUser::Call(const std::function<bool()>& f) const {
  if (!switch_) return f();
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    // Groups go first: after setuid the process is no longer root and may not change them.
    if (::setgroups(0, nullptr) != 0 || ::setgid(gid_) != 0 || ::setuid(uid_) != 0) ::_exit(2);
    ::_exit(f() ? 0 : 1);
  }
  int status = 0;
  const auto deadline = Clock::now() + milliseconds(10000);
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    // A check that hangs counts as no; the child is killed, then waited for so that no zombie
    // stays.
    if (Clock::now() >= deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(milliseconds(5));
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string TestUser::Reachable(const std::string& file, const std::string& dir) const {
  // access judges by the real user id, which setuid called as root changes too.
  if (Call([&] { return ::access(file.c_str(), R_OK) == 0; })) {
    return file;
  }
  const std::filesystem::path source(file);
  std::string copy;
  // The file's own name stands first because the first copy made is the path returned; the other
  // two go beside it if they lie beside the source.
  for (const std::string& name :
       {source.filename().string(), std::string("libsatranc-egl-stand-in.so"),
        std::string("satranc.compose")}) {
    const std::filesystem::path from = source.parent_path() / name;
    if (!std::filesystem::exists(from)) continue;
    const std::filesystem::path to = std::filesystem::path(dir) / name;
    // A second call with the same directory may find the companions there already.
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    Own(to.string());
    if (copy.empty()) copy = to.string();
  }
  return copy;
}

void TestUser::Own(const std::string& path) const {
  // Only this one path changes hands, not what a directory holds.
  if (switch_ && ::chown(path.c_str(), uid_, gid_) != 0) {
    throw std::runtime_error("cannot give " + path + " to the test user");
  }
}

}  // namespace e2e
