#include "platform/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <mutex>
#include <random>
#include <system_error>
#include <vector>

namespace kick {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAppFolder = "kickstand";

std::mutex& FolderMutex() {
  static std::mutex m;
  return m;
}
fs::path dataOverride;
fs::path cacheOverride;

fs::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // No HOME (a service account, a stripped environment): ask the user database.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return fs::current_path();
}

// XDG base directories: the variable counts only when it holds an absolute path.
fs::path XdgFolder(const char* variable, const char* fallbackUnderHome) {
  if (const char* value = std::getenv(variable); value && *value) {
    fs::path p(value);
    if (p.is_absolute()) return p / kAppFolder;
  }
  return HomeFolder() / fallbackUnderHome / kAppFolder;
}

fs::path Ensure(fs::path folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  return folder;
}

bool WriteFully(int fd, std::string_view text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Names this run's temporaries. The random part keeps a later run that gets
// the same process id (containers start every run as the same one) clear of
// the temporaries a killed run left behind.
// A forked child is a run of its own: its tag is made again under its own id.
const std::string& RunTag() {
  static std::mutex m;
  static pid_t owner = 0;
  static std::string run;
  std::lock_guard lock(m);
  if (owner != ::getpid()) {
    owner = ::getpid();
    run = std::to_string(owner) + "-" + std::to_string(std::random_device{}());
  }
  return run;
}

// The rename is only durable once the folder entry itself reached the disk.
void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

namespace Files {

fs::path DataFolder() {
  fs::path folder;
  {
    std::lock_guard lock(FolderMutex());
    folder = dataOverride;
  }
  if (folder.empty()) folder = XdgFolder("XDG_DATA_HOME", ".local/share");
  return Ensure(std::move(folder));
}

void SetDataFolder(const fs::path& folder) {
  std::lock_guard lock(FolderMutex());
  dataOverride = folder;
}

fs::path CacheFolder() {
  fs::path folder;
  {
    std::lock_guard lock(FolderMutex());
    folder = cacheOverride;
  }
  if (folder.empty()) folder = XdgFolder("XDG_CACHE_HOME", ".cache");
  return Ensure(std::move(folder));
}

void SetCacheFolder(const fs::path& folder) {
  std::lock_guard lock(FolderMutex());
  cacheOverride = folder;
}

std::optional<std::string> ReadAllText(const fs::path& file) {
  // Non-blocking, so a FIFO in the file's place opens at once and is turned
  // away below instead of waiting for a writer forever; a regular file reads
  // the same either way.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string text;
  text.reserve(static_cast<size_t>(info.st_size));
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

bool WriteAllText(const fs::path& file, std::string_view text) {
  if (file.empty() || !file.has_filename()) return false;
  const fs::path folder = file.parent_path();

  // Unique per process and call, so two threads saving different files (or the
  // same one) never share a temporary; a name that is taken anyway (a killed
  // run's) is skipped, never reused.
  const std::string& run = RunTag();
  static std::atomic<unsigned> counter{0};
  fs::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp = file;
    temp += ".tmp-" + run + "-" + std::to_string(counter.fetch_add(1));
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  bool ok = WriteFully(fd, text) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(temp.c_str(), file.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

bool Delete(const fs::path& file) {
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
  return ::unlink(file.c_str()) == 0;
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

int RemoveStaleTemporaries(const fs::path& file) {
  const std::string prefix = file.filename().string() + ".tmp-";
  const std::string mine = prefix + RunTag() + "-";
  std::error_code ec;
  fs::directory_iterator it(file.parent_path().empty() ? fs::path(".") : file.parent_path(), ec);
  if (ec) return 0;
  int removed = 0;
  for (const auto& entry : it) {
    std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0 || name.rfind(mine, 0) == 0) continue;
    if (!entry.is_regular_file(ec)) continue;
    if (::unlink(entry.path().c_str()) == 0) ++removed;
  }
  return removed;
}

int RemoveStaleTemporariesIn(const fs::path& folder) {
  const std::string mine = ".tmp-" + RunTag() + "-";
  std::error_code ec;
  fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
  if (ec) return 0;
  int removed = 0;
  for (const auto& entry : it) {
    std::string name = entry.path().filename().string();
    size_t at = name.rfind(".tmp-");
    // A temporary's name is <file>.tmp-<run>-<n>: something before the mark.
    if (at == std::string::npos || at == 0 || name.compare(at, mine.size(), mine) == 0) continue;
    if (!entry.is_regular_file(ec)) continue;
    if (::unlink(entry.path().c_str()) == 0) ++removed;
  }
  return removed;
}

FolderLock LockFolder(const fs::path& folder, std::string& error) {
  static std::mutex lockMutex;
  static int heldFd = -1;
  static fs::path heldFolder;
  std::lock_guard lock(lockMutex);
  std::error_code ec;
  fs::path canonical = fs::weakly_canonical(folder, ec);
  if (ec) canonical = folder;
  if (heldFd >= 0 && heldFolder == canonical) return FolderLock::Held;

  // The folder itself is locked (flock on its descriptor): nothing is created
  // in it, so a read-only folder can be locked too, and the lock ends with
  // the process however it ends.
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return FolderLock::Unavailable;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK) return FolderLock::Busy;
    error = std::strerror(why);
    return FolderLock::Unavailable;
  }
  if (heldFd >= 0) ::close(heldFd);
  heldFd = fd;
  heldFolder = canonical;
  return FolderLock::Held;
}

}  // namespace Files

}  // namespace kick
