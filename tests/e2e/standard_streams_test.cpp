// The program's first act: each of the standard streams it was started
// without is opened on the null device, so that the display connection
// opened later cannot take its descriptor. Tried in a child process for
// each set of closed streams.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/process/standard_streams.h"

namespace {

// In the child: closes the streams of `closed` (bit n for descriptor n),
// opens them again as the program does, and exits with a bit set for each
// descriptor 0..2 that is not the null device, and bit 3 when the next
// file opened does not get a descriptor above the three.
[[noreturn]] void Child(unsigned closed) {
  alarm(10);  // a child that hangs is ended, and fails
  struct stat null_device {};
  const bool have_null = stat("/dev/null", &null_device) == 0;
  for (int fd = 0; fd <= 2; ++fd) {
    if (closed & (1u << fd)) close(fd);
  }
  platform::OpenClosedStandardStreams();
  int wrong = have_null ? 0 : 16;
  for (int fd = 0; fd <= 2; ++fd) {
    if (!(closed & (1u << fd))) continue;
    struct stat s {};
    if (fstat(fd, &s) != 0 || s.st_rdev != null_device.st_rdev) wrong |= 1 << fd;
  }
  if (open("/dev/null", O_RDONLY) <= 2) wrong |= 8;
  _exit(wrong);
}

TEST(StandardStreamsTest, EachClosedOneIsOpenedOnTheNullDevice) {
  const char* const kNames[] = {"standard input", "standard output", "standard error"};
  for (unsigned closed = 1; closed < 8; ++closed) {
    std::string which;
    for (int fd = 0; fd <= 2; ++fd) {
      if (closed & (1u << fd)) which += std::string(which.empty() ? "" : ", ") + kNames[fd];
    }
    SCOPED_TRACE("started without " + which);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) Child(closed);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "the child was ended by signal " << WTERMSIG(status);
    const int wrong = WEXITSTATUS(status);
    for (int fd = 0; fd <= 2; ++fd) {
      EXPECT_FALSE(wrong & (1 << fd)) << kNames[fd] << " is not open on the null device";
    }
    EXPECT_FALSE(wrong & 8) << "a file opened next took one of the descriptors 0, 1 and 2";
    EXPECT_FALSE(wrong & 16) << "no /dev/null to compare with";
  }
}

}  // namespace
