/*
 * Supplies the real environment and file system behind the look-ups, and the hash that tells
 * whether a file has changed. The file readers take regular files only and close their descriptor
 * on every path once it is open.
 */
#include "platform/sdl/unix/surroundings.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform::sdl {

std::uint64_t ContentHash(std::string_view bytes) {
  // The size goes into the start value because the last word is padded with zeros: "a" and "a"
  // followed by a zero byte give the same word but different hashes.
  std::uint64_t hash = 0x6a09e667f3bcc908u ^ bytes.size();
  const auto step = [&hash](std::uint64_t word) {
    hash ^= word;
    hash *= 0x9e3779b97f4a7c15u;
    hash ^= hash >> 29;
  };
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    // Words are taken in the machine's byte order, so a hash recorded under the other order does
    // not match.
    std::memcpy(&word, bytes.data() + i, 8);
    step(word);
  }
  // This step runs even with no bytes left: 20 bytes make two full words and one of 4 bytes plus
  // padding, 16 bytes make two and a zero word.
  std::uint64_t last = 0;
  std::memcpy(&last, bytes.data() + i, bytes.size() - i);
  step(last);
  return hash;
}

Surroundings ProcessSurroundings() {
  Surroundings s;
  s.variable = [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
  // A dangling link counts too: something was put there.
  s.exists = [](const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
  };
  // Plain reads: at every start this takes in some 600 KiB (compose_choice.h).
  s.read = [](const std::string& path, std::size_t limit) -> std::optional<std::string> {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info;
    std::optional<std::string> text;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
      text.emplace(std::min(static_cast<std::size_t>(info.st_size), limit), '\0');
      std::size_t done = 0;
      while (done < text->size()) {
        const ssize_t n = ::read(fd, text->data() + done, text->size() - done);
        // The file may have shrunk since fstat; the resize below then cuts the text to what was
        // read.
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
      }
      text->resize(done);
    }
    ::close(fd);
    return text;
  };
  // Hashed where it lies, mapped, without a copy.
  s.digest = [](const std::string& path) -> std::optional<FileDigest> {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info;
    std::optional<FileDigest> digest;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
      const auto size = static_cast<std::size_t>(info.st_size);
      // mmap refuses a length of zero, so an empty file gets its digest without a mapping.
      if (size == 0) {
        digest = FileDigest{0, ContentHash({})};
      } else if (void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
                 map != MAP_FAILED) {
        digest = FileDigest{size, ContentHash({static_cast<const char*>(map), size})};
        ::munmap(map, size);
      }
    }
    ::close(fd);
    return digest;
  };
  return s;
}

}  // namespace platform::sdl
