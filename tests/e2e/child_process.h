// Child processes for the end-to-end suite: the X server, the program under
// test and the X tools that type into it and photograph it. Every wait has
// a deadline, so a hung child fails the test instead of hanging the suite.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The environment of a child: this process's own, with some variables
// replaced (a value) or removed (no value).
class Environment {
 public:
  Environment& Set(const std::string& name, const std::string& value);
  Environment& Unset(const std::string& name);
  std::vector<std::string> Build() const;

 private:
  std::map<std::string, std::optional<std::string>> changes_;
};

// How a child ended.
struct ExitStatus {
  bool exited = false;  // by exit() or return from main, with `code`
  int code = -1;
  bool signaled = false;  // killed by `signal`
  int signal = 0;
  bool core_dumped = false;

  std::string Describe() const;
};

class ChildProcess {
 public:
  ChildProcess() = default;
  // Starts argv[0] (looked up on PATH) with standard input from /dev/null
  // and standard output and error appended to the given files ("" =
  // /dev/null). Throws std::runtime_error when it cannot be started.
  ChildProcess(const std::vector<std::string>& argv, const Environment& env,
               const std::string& stdout_path, const std::string& stderr_path);
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  // A child still running is killed and reaped.
  ~ChildProcess();

  pid_t pid() const { return pid_; }
  bool running();
  void Signal(int signal_number) const;
  // Waits until the child ends or the deadline passes (then empty).
  std::optional<ExitStatus> WaitFor(milliseconds timeout);
  // SIGKILL and reap, if still running.
  void Kill();

 private:
  bool Reap(bool block);
  pid_t pid_ = -1;
  std::optional<ExitStatus> status_;
};

struct CommandResult {
  ExitStatus status;
  std::string out;  // everything the command wrote on standard output
  bool timed_out = false;
  bool ok() const { return !timed_out && status.exited && status.code == 0; }
};

// Runs a command to its end, collecting its standard output; standard
// error goes to `stderr_path`. A command still running at the deadline is
// killed and reported as timed out.
CommandResult RunCommand(const std::vector<std::string>& argv, const Environment& env,
                         milliseconds timeout, const std::string& stderr_path = "");

// True when `name` is an executable file in a directory of PATH.
bool OnPath(const std::string& name);

}  // namespace e2e
