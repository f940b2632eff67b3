#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/Files.h"

namespace {

namespace fs = std::filesystem;
using namespace kick;

fs::path MakeTempFolder() {
  std::string pattern = (fs::temp_directory_path() / "kickstand-files-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

// Sets an environment variable for the scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempFolder();
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override {
    Files::SetDataFolder({});
    Files::SetCacheFolder({});
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  size_t EntriesIn(const fs::path& folder) {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(folder)) ++n;
    return n;
  }
  fs::path dir_;
};

TEST_F(FilesTest, WriteAllText_ReadsBackExactBytes) {
  const std::string texts[] = {"", "{\n    \"Coins\": 5\n}", std::string("a\0b\xff", 4), std::string(100000, 'x')};
  fs::path file = dir_ / "SavedGame.json";
  for (const auto& text : texts) {
    ASSERT_TRUE(Files::WriteAllText(file, text));
    auto read = Files::ReadAllText(file);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, text);
  }
  // The temporary files are gone: only the target is left.
  EXPECT_EQ(EntriesIn(dir_), 1u);
}

TEST_F(FilesTest, WriteAllText_ReplacesLongerFileWhole) {
  fs::path file = dir_ / "f.txt";
  ASSERT_TRUE(Files::WriteAllText(file, "a long first version of the file"));
  ASSERT_TRUE(Files::WriteAllText(file, "short"));
  EXPECT_EQ(Files::ReadAllText(file).value_or(""), "short");
}

TEST_F(FilesTest, WriteAllText_FailsWithoutTouchingAnything) {
  // Missing parent folder: nothing gets created.
  EXPECT_FALSE(Files::WriteAllText(dir_ / "missing" / "f.txt", "x"));
  EXPECT_FALSE(Files::Exists(dir_ / "missing"));

  // A folder where the file should be: the folder stays, no temporary is left.
  fs::create_directory(dir_ / "taken");
  fs::path inside = dir_ / "taken" / "keep.txt";
  ASSERT_TRUE(Files::WriteAllText(inside, "kept"));
  EXPECT_FALSE(Files::WriteAllText(dir_ / "taken", "x"));
  EXPECT_EQ(Files::ReadAllText(inside).value_or(""), "kept");
  EXPECT_EQ(EntriesIn(dir_), 1u);

  EXPECT_FALSE(Files::WriteAllText({}, "x"));
}

TEST_F(FilesTest, WriteAllText_LeftoverTemporaryOfAnEarlierRunDoesNotBlockIt) {
  // A run killed mid-save leaves its temporary behind; a later run that gets
  // the same process id (containers start every run as the same one) must
  // still be able to save.
  fs::path file = dir_ / "SavedGame.json";
  for (int n = 0; n < 1024; ++n) {
    fs::path stale = file;
    stale += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n);
    std::ofstream(stale) << "half a fi";
  }
  ASSERT_TRUE(Files::WriteAllText(file, "whole"));
  EXPECT_EQ(Files::ReadAllText(file).value_or(""), "whole");
}

TEST_F(FilesTest, ReadAllText_NulloptWhenMissingOrAFolder) {
  EXPECT_FALSE(Files::ReadAllText(dir_ / "nothing.json").has_value());
  EXPECT_FALSE(Files::ReadAllText(dir_).has_value());
}

TEST_F(FilesTest, ReadAllText_FifoInTheFilesPlaceIsTurnedAwayAtOnce) {
  fs::path fifo = dir_ / "SavedGame.json";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(Files::ReadAllText(fifo).has_value());  // returns: no writer needed
}

TEST_F(FilesTest, LockFolder_IsExclusiveAgainstAnyOtherHolder) {
  // Another game's lock is another open of the folder: flock locks conflict
  // across open descriptions, in this process as in another.
  auto otherHolderCanLock = [](const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    bool locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (fd >= 0) ::close(fd);
    return locked;
  };
  std::string error;
  ASSERT_EQ(Files::LockFolder(dir_, error), Files::FolderLock::Held) << error;
  EXPECT_EQ(Files::LockFolder(dir_, error), Files::FolderLock::Held);  // ours already
  EXPECT_FALSE(otherHolderCanLock(dir_));

  // A folder another holder has locked is busy for us.
  fs::path other = dir_ / "other";
  fs::create_directory(other);
  int held = ::open(other.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(Files::LockFolder(other, error), Files::FolderLock::Busy);
  ::close(held);

  // Moving on to it lets the first folder go.
  ASSERT_EQ(Files::LockFolder(other, error), Files::FolderLock::Held);
  EXPECT_TRUE(otherHolderCanLock(dir_));
  EXPECT_EQ(Files::LockFolder(dir_ / "missing", error), Files::FolderLock::Unavailable);
  EXPECT_FALSE(error.empty());
}

TEST_F(FilesTest, DeleteAndExists_TrackTheFile) {
  fs::path file = dir_ / "f.txt";
  EXPECT_FALSE(Files::Exists(file));
  EXPECT_FALSE(Files::Delete(file));
  ASSERT_TRUE(Files::WriteAllText(file, "x"));
  EXPECT_TRUE(Files::Exists(file));
  EXPECT_TRUE(Files::Delete(file));
  EXPECT_FALSE(Files::Exists(file));
  // Folders are not files: left alone.
  EXPECT_FALSE(Files::Delete(dir_));
  EXPECT_TRUE(Files::Exists(dir_));
}

TEST_F(FilesTest, DataAndCacheFolder_OverrideIsCreatedOnUse) {
  Files::SetDataFolder(dir_ / "data" / "nested");
  Files::SetCacheFolder(dir_ / "cache");
  EXPECT_EQ(Files::DataFolder(), dir_ / "data" / "nested");
  EXPECT_EQ(Files::CacheFolder(), dir_ / "cache");
  EXPECT_TRUE(fs::is_directory(dir_ / "data" / "nested"));
  EXPECT_TRUE(fs::is_directory(dir_ / "cache"));
}

TEST_F(FilesTest, DataAndCacheFolder_DefaultFollowsXdgThenHome) {
  const std::string home = (dir_ / "home").string();
  const std::string xdg = (dir_ / "xdg").string();
  struct Case {
    const char* xdgValue;  // nullptr: unset
    fs::path expectedData;
    fs::path expectedCache;
  };
  const Case cases[] = {
      {xdg.c_str(), fs::path(xdg) / "kickstand", fs::path(xdg) / "kickstand"},
      {nullptr, fs::path(home) / ".local/share/kickstand", fs::path(home) / ".cache/kickstand"},
      {"", fs::path(home) / ".local/share/kickstand", fs::path(home) / ".cache/kickstand"},
      // A relative XDG path is invalid and ignored.
      {"relative/path", fs::path(home) / ".local/share/kickstand", fs::path(home) / ".cache/kickstand"},
  };
  ScopedEnv homeEnv("HOME", home.c_str());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xdgValue ? c.xdgValue : "(unset)");
    ScopedEnv dataEnv("XDG_DATA_HOME", c.xdgValue);
    ScopedEnv cacheEnv("XDG_CACHE_HOME", c.xdgValue);
    EXPECT_EQ(Files::DataFolder(), c.expectedData);
    EXPECT_EQ(Files::CacheFolder(), c.expectedCache);
    EXPECT_TRUE(fs::is_directory(c.expectedData));
  }
}

}  // namespace
