/*
 * Starts other programs and follows them to their end. ChildProcess runs one in the background
 * with its output going to files, while RunCommand runs one to completion and gathers its standard
 * output through a pipe; both start it through Spawn, with the variables Environment builds.
 * ChildProcess collects a child's end once: Reap stores it as an ExitStatus, and the other methods
 * go by that, since the system may reuse a pid once it has been reaped.
 */
#include "e2e/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <utility>

extern char** environ;

namespace e2e {

Environment& Environment::Set(const std::string& name, const std::string& value) {
  changes_[name] = value;
  return *this;
}

Environment& Environment::Unset(const std::string& name) {
  changes_[name] = std::nullopt;
  return *this;
}

std::vector<std::string> Environment::Build() const {
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    // Inherited entries are dropped for set and unset names alike, so a replaced variable appears
    // only with its new value, added by the loop below.
    if (changes_.count(name) == 0) result.push_back(text);
  }
  for (const auto& [name, value] : changes_) {
    if (value) result.push_back(name + "=" + *value);
  }
  return result;
}

std::string ExitStatus::Describe() const {
  if (exited) return "exit code " + std::to_string(code);
  if (signaled) {
    return "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")" +
           (core_dumped ? ", core dumped" : "");
  }
  return "still running";
}

namespace {

// The result points into the strings' own buffers, so they must outlive it and stay unchanged.
// exec needs the closing null pointer.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> result;
  for (auto& s : strings) result.push_back(s.data());
  result.push_back(nullptr);
  return result;
}

int OpenOutput(const std::string& path) {
  const char* name = path.empty() ? "/dev/null" : path.c_str();
  // O_APPEND keeps writers of one file from overwriting each other. O_CLOEXEC closes this
  // descriptor at exec; the copies dup2 makes on 1 and 2 stay open.
  const int fd = ::open(name, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0)
    throw std::runtime_error("cannot open " + std::string(name) + ": " + std::strerror(errno));
  return fd;
}

// Forks and execs. The child dies with this process (PR_SET_PDEATHSIG), so
// a test killed by its deadline leaves no X server or program behind.
pid_t Spawn(const std::vector<std::string>& argv, const Environment& env, int out_fd, int err_fd) {
  // Everything that allocates is prepared before the fork, since the child of a process with
  // several threads may only make async-signal-safe calls until exec.
  std::vector<std::string> args = argv;
  std::vector<std::string> vars = env.Build();
  std::vector<char*> arg_ptrs = Pointers(args);
  std::vector<char*> var_ptrs = Pointers(vars);
  const int null_fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(null_fd);
    throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  }
  if (pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have died before prctl took effect, and then no signal would come; a changed
    // parent pid reveals that. _exit leaves the stdio buffers copied from the parent unflushed.
    if (::getppid() != parent) ::_exit(127);
    ::setpgid(0, 0);  // keys typed at a terminal never reach the children
    ::dup2(null_fd, 0);
    ::dup2(out_fd, 1);
    ::dup2(err_fd, 2);
    ::execvpe(arg_ptrs[0], arg_ptrs.data(), var_ptrs.data());
    ::_exit(127);
  }
  ::close(null_fd);
  return pid;
}

ExitStatus FromWaitStatus(int status) {
  ExitStatus result;
  if (WIFEXITED(status)) {
    result.exited = true;
    result.code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signaled = true;
    result.signal = WTERMSIG(status);
    result.core_dumped = WCOREDUMP(status);
  }
  return result;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const Environment& env,
                           const std::string& stdout_path, const std::string& stderr_path) {
  const int out_fd = OpenOutput(stdout_path);
  const int err_fd = OpenOutput(stderr_path);
  try {
    pid_ = Spawn(argv, env, out_fd, err_fd);
  } catch (...) {
    ::close(out_fd);
    ::close(err_fd);
    throw;
  }
  ::close(out_fd);
  ::close(err_fd);
}

// The source is left with pid -1, so its destructor neither kills nor reaps the child that moved.
ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), status_(std::move(other.status_)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    Kill();
    pid_ = std::exchange(other.pid_, -1);
    status_ = std::move(other.status_);
  }
  return *this;
}

ChildProcess::~ChildProcess() { Kill(); }

bool ChildProcess::Reap(bool block) {
  // True also when there is no child at all, so running() checks pid_ itself.
  if (pid_ < 0 || status_) return true;
  int status = 0;
  const pid_t done = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
  if (done == pid_) {
    status_ = FromWaitStatus(status);
    return true;
  }
  return false;
}

bool ChildProcess::running() { return pid_ >= 0 && !Reap(false); }

void ChildProcess::Signal(int signal_number) const {
  if (pid_ >= 0 && !status_) ::kill(pid_, signal_number);
}

std::optional<ExitStatus> ChildProcess::WaitFor(milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    // Reaping comes before the deadline check, so a timeout of 0 still notices a child that has
    // already ended.
    if (Reap(false)) return status_;
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(milliseconds(5));
  }
}

void ChildProcess::Kill() {
  if (pid_ < 0 || Reap(false)) return;
  ::kill(pid_, SIGKILL);
  Reap(true);
}

CommandResult RunCommand(const std::vector<std::string>& argv, const Environment& env,
                         milliseconds timeout, const std::string& stderr_path) {
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
    throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  }
  const int err_fd = OpenOutput(stderr_path);
  pid_t pid = -1;
  try {
    pid = Spawn(argv, env, pipe_fds[1], err_fd);
  } catch (...) {
    ::close(pipe_fds[0]);
    ::close(pipe_fds[1]);
    ::close(err_fd);
    throw;
  }
  ::close(pipe_fds[1]);
  ::close(err_fd);

  CommandResult result;
  const auto deadline = Clock::now() + timeout;
  char buffer[1 << 16];
  for (;;) {
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      result.timed_out = true;
      break;
    }
    pollfd pfd{pipe_fds[0], POLLIN, 0};
    const int ready = ::poll(&pfd, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    // A poll that ran out of time returns 0; the next round then finds the deadline passed and
    // sets timed_out.
    if (ready <= 0) continue;
    const ssize_t n = ::read(pipe_fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // The parent's own write end is closed by now, so read gives 0 once the last process holding
    // the writing side has closed it.
    if (n <= 0) break;
    result.out.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipe_fds[0]);
  // The kill must come before waitpid, which has no time limit here. Output read so far stays in
  // result.out.
  if (result.timed_out) ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  result.status = FromWaitStatus(status);
  return result;
}

bool OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string dirs = path;
  std::size_t start = 0;
  // With <= an empty last entry still counts: "/bin:" gives "/bin", then an empty name at position
  // 5, which is looked up as ".", the current directory.
  while (start <= dirs.size()) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string dir = dirs.substr(start, end - start);
    const std::string file = (dir.empty() ? "." : dir) + "/" + name;
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::access(file.c_str(), X_OK) == 0) {
      return true;
    }
    start = end + 1;
  }
  return false;
}

}  // namespace e2e
