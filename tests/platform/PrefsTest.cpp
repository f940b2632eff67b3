#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "KillLoop.h"
#include "platform/Log.h"
#include "platform/ContentFolder.h"
#include "platform/Prefs.h"

namespace {

namespace fs = std::filesystem;
using namespace kick;

// mkdtemp fills in the XXXXXX in place, so the pattern has to be a writable string and holds the
// real folder name afterwards. A failure gives an empty path, which SetUp checks for.
fs::path MakeTempFolder() {
  std::string pattern = (fs::temp_directory_path() / "kickstand-prefs-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

// Opening for both reading and writing keeps the bytes already there, so a test can damage the
// middle of a file. That mode fails on a missing file, and the second open, for writing alone,
// creates it.
void WriteBytes(const fs::path& file, const std::string& bytes, std::streamoff at = 0) {
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  if (!out) out.open(file, std::ios::binary | std::ios::out);
  out.seekp(at);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs `body` in a child process that cannot write what only the files' owner
// may (as an unprivileged user when the tests run as root, as in a container,
// where permissions would not stop it). Returns the child's exit code.
int RunUnprivileged(const std::function<int()>& body) {
  // The child leaves through _exit, so it never returns into the test runner and runs none of the
  // parent's exit handlers. Code 100 means the privileges could not be dropped.
  pid_t child = fork();
  if (child == 0) {
    // The group has to go first: once the user id is no longer root, setgid would be refused.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
    _exit(body());
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  // A child ended by a signal has no exit code and gives -1. An exit code keeps only its low 8
  // bits, so `body` should return small values.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempFolder();
    ASSERT_FALSE(dir_.empty());
    db_ = dir_ / "prefs.sqlite";
    // Several tests hold the file's lock from another connection on purpose;
    // a write need not wait the game's full two seconds to find it taken.
    Prefs::SetBusyTimeout(100);
    Prefs::OpenInMemory();
  }
  void TearDown() override {
    Prefs::Close();
    Prefs::SetBusyTimeout(2000);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Files whose name starts with "prefs.sqlite.corrupt-".
  std::vector<fs::path> MovedAside() {
    std::vector<fs::path> found;
    for (auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0) found.push_back(e.path());
    return found;
  }
  fs::path dir_;
  fs::path db_;
};

// A stored value is visible only through the getter of its own type. There is no conversion, not
// even between numbers: the int 7 read as a float gives the caller's default of -1.0.
TEST_F(PrefsTest, Get_AbsentOrOtherTypeReadsAsDefault) {
  Prefs::SetInt("i", 7);
  Prefs::SetFloat("f", 2.5f);
  Prefs::SetString("s", "text");

  EXPECT_EQ(Prefs::GetInt("absent"), 0);
  EXPECT_EQ(Prefs::GetInt("absent", 500), 500);
  EXPECT_EQ(Prefs::GetFloat("absent"), 0.0f);
  EXPECT_EQ(Prefs::GetString("absent"), "");

  EXPECT_EQ(Prefs::GetInt("i", -1), 7);
  EXPECT_EQ(Prefs::GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(Prefs::GetString("i", "d"), "d");
  EXPECT_EQ(Prefs::GetFloat("f", -1.0f), 2.5f);
  EXPECT_EQ(Prefs::GetInt("f", -1), -1);
  EXPECT_EQ(Prefs::GetString("s", "d"), "text");
  EXPECT_EQ(Prefs::GetInt("s", -1), -1);

  // Reading never creates a key.
  EXPECT_FALSE(Prefs::HasKey("absent"));
}

TEST_F(PrefsTest, Set_AnotherTypeReplacesTheValue) {
  Prefs::SetInt("k", 1);
  Prefs::SetString("k", "now a string");
  EXPECT_EQ(Prefs::GetInt("k", -1), -1);
  EXPECT_EQ(Prefs::GetString("k"), "now a string");
  // One entry, not two: the string took the place of the int instead of being kept beside it.
  ASSERT_EQ(Prefs::All().size(), 1u);
  EXPECT_EQ(Prefs::All()[0].type, PrefType::String);
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAll_RemoveValues) {
  Prefs::SetInt("a", 1);
  Prefs::SetInt("b", 2);
  Prefs::DeleteKey("a");
  // Deleting a key that does not exist is allowed and changes nothing.
  Prefs::DeleteKey("never there");
  EXPECT_FALSE(Prefs::HasKey("a"));
  EXPECT_TRUE(Prefs::HasKey("b"));
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("b"));
  EXPECT_TRUE(Prefs::All().empty());
}

TEST_F(PrefsTest, Open_ValuesSurviveCloseAndReopen) {
  // Keys are outside input: quotes and SQL must be stored as plain text.
  const std::string hostileKey = "x'); DROP TABLE prefs; --";
  // The length is given because the text holds a zero byte: 3 + 1 + 6 + 1 + 2 = 13 bytes. Without
  // it the string would end after "nul".
  const std::string binary("nul\0inside \xc3\xa9", 13);
  Prefs::Open(db_);
  Prefs::SetInt("TotalCoins", -5);
  Prefs::SetInt("Max", std::numeric_limits<int>::max());
  Prefs::SetFloat("pos_x0", 0.1f);
  // SQLite turns a NaN bound as a double into NULL, so this value does not survive a plain round
  // trip by itself. It also never equals itself, hence the isnan check below.
  Prefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  Prefs::SetFloat("inf", std::numeric_limits<float>::infinity());
  Prefs::SetString("PlayerName", "Rider");
  Prefs::SetString(hostileKey, binary);
  // A deletion has to reach the file just as a write does, or the key would be back after
  // reopening.
  Prefs::SetInt("gone", 1);
  Prefs::DeleteKey("gone");
  Prefs::Save();
  Prefs::Close();
  EXPECT_FALSE(Prefs::HasKey("TotalCoins"));  // closed: back to an empty store

  Prefs::Open(db_);
  EXPECT_EQ(Prefs::GetInt("TotalCoins"), -5);
  EXPECT_EQ(Prefs::GetInt("Max"), std::numeric_limits<int>::max());
  EXPECT_EQ(Prefs::GetFloat("pos_x0"), 0.1f);
  EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan")));
  EXPECT_EQ(Prefs::GetFloat("inf"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(Prefs::GetString("PlayerName"), "Rider");
  EXPECT_EQ(Prefs::GetString(hostileKey), binary);
  EXPECT_FALSE(Prefs::HasKey("gone"));

  auto all = Prefs::All();
  // Eight keys were written and "gone" was deleted, which leaves seven.
  ASSERT_EQ(all.size(), 7u);
  // Strictly ascending order means that the list is sorted by key and holds no key twice.
  for (size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1].key, all[i].key);

  Prefs::DeleteAll();
  Prefs::Close();
  Prefs::Open(db_);
  EXPECT_TRUE(Prefs::All().empty());
}

// The child calls neither Save nor Close, so the values can be found only if each Set had already
// handed its write to the system when it returned.
TEST_F(PrefsTest, Set_ValueIsOnDiskWhenTheProcessIsKilledRightAfter) {
  Prefs::OpenInMemory();  // the child must not inherit an open database
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Prefs::Open(db_);
    Prefs::SetInt("SelectedBus", 4);
    Prefs::SetString("NextFreeSpinTime", "2024-05-01 10:00:00");
    // SIGKILL cannot be caught, so no destructor or exit handler gets the chance to write anything
    // late.
    kill(getpid(), SIGKILL);
    _exit(1);  // not reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Proves that the child got as far as the kill and did not end in some other way first.
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  LogCapture log;
  Prefs::Open(db_);
  EXPECT_EQ(Prefs::GetInt("SelectedBus"), 4);
  EXPECT_EQ(Prefs::GetString("NextFreeSpinTime"), "2024-05-01 10:00:00");
  // What a killed process leaves behind must be recovered as a normal store, not taken for damage.
  EXPECT_FALSE(log.Contains("corrupt"));
}

TEST_F(PrefsTest, Open_CorruptFileIsMovedAsideAndAFreshStoreUsed) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
  };
  const Case cases[] = {
      {"not a database", [](const fs::path& f) { WriteBytes(f, std::string(2000, 'G') + "arbage"); }},
      {"wrong table layout",
       [](const fs::path& f) {
         // A sound database, but its prefs table is not ours.
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE prefs(x); INSERT INTO prefs VALUES (1);", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
      {"damaged pages",
       [](const fs::path& f) {
         Prefs::Open(f);
         for (int i = 0; i < 400; ++i) Prefs::SetString("key" + std::to_string(i), std::string(300, 'v'));
         Prefs::Close();
         // Keep the header and schema page, trash the table's pages.
         WriteBytes(f, std::string(4096 * 8, '\xab'), 4096);
       }},
      {"a header SQLite cannot read",
       [](const fs::path& f) {
         // A schema format number from no SQLite: "unsupported file format".
         Prefs::Open(f);
         Prefs::SetInt("Level", 3);
         Prefs::Close();
         WriteBytes(f, std::string("\0\0\0\x09", 4), 44);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
    c.damage(db_);

    LogCapture log;
    Prefs::Open(db_);
    auto aside = MovedAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(log.Count("Settings store was corrupt and has been moved aside: " + aside[0].string()), 1);
    // Nothing of these reads: the damaged pages hold the table's root.
    EXPECT_TRUE(Prefs::All().empty());

    // The fresh store is a working, persistent store.
    Prefs::SetInt("TotalCoins", 900);
    Prefs::Close();
    Prefs::Open(db_);
    EXPECT_EQ(Prefs::GetInt("TotalCoins"), 900);
    EXPECT_EQ(MovedAside().size(), 1u);
    Prefs::Close();
  }
}

// One damaged page of a well-filled store: every row that still reads goes
// into the new store, with its value, instead of a first run.
TEST_F(PrefsTest, Open_ADamagedPageKeepsEveryRowThatStillReads) {
  Prefs::Open(db_);
  Prefs::RunInTransaction([] {
    for (int i = 0; i < 600; ++i) Prefs::SetString("key" + std::to_string(1000 + i), std::string(200, char('a' + i % 26)));
  });
  Prefs::Close();
  const auto pages = fs::file_size(db_) / 4096;
  ASSERT_GT(pages, 20u);
  WriteBytes(db_, std::string(4096, '\x5a'), static_cast<std::streamoff>(pages / 2) * 4096);
  LogCapture log;
  Prefs::Open(db_);
  ASSERT_EQ(MovedAside().size(), 1u);
  const auto kept = Prefs::All();
  EXPECT_GT(kept.size(), 500u);
  EXPECT_LT(kept.size(), 600u);
  for (const auto& e : kept) EXPECT_EQ(e.stringValue, std::string(200, char('a' + (std::stoi(e.key.substr(3)) - 1000) % 26))) << e.key;
  EXPECT_TRUE(log.Contains(std::to_string(kept.size()) + " settings read from it were kept"));
  // They are on disk in the new store.
  Prefs::Close();
  Prefs::Open(db_);
  EXPECT_EQ(Prefs::All().size(), kept.size());
  EXPECT_EQ(MovedAside().size(), 1u);
}

// A store whose header SQLite will never write (a later format's write
// version) in a folder the game may write: set aside with its values, not
// announced as read-only at every start.
TEST_F(PrefsTest, Open_AStoreThatCanNeverBeWrittenIsSetAsideWithItsValues) {
  Prefs::Open(db_);
  Prefs::SetInt("TotalCoins", 1234);
  Prefs::SetString("PlayerName", "Ada");
  Prefs::Close();
  WriteBytes(db_, std::string(1, '\x03'), 18);  // the file format's write version
  {
    LogCapture log;
    Prefs::Open(db_);
    EXPECT_FALSE(log.Contains("read-only"));
    EXPECT_TRUE(log.Contains("2 settings read from it were kept"));
  }
  EXPECT_EQ(MovedAside().size(), 1u);
  EXPECT_FALSE(Prefs::IsReadOnly());
  EXPECT_EQ(Prefs::GetInt("TotalCoins"), 1234);
  Prefs::SetInt("TotalCoins", 99);
  Prefs::Close();
  LogCapture log;
  Prefs::Open(db_);
  EXPECT_EQ(Prefs::GetInt("TotalCoins"), 99);
  EXPECT_EQ(Prefs::GetString("PlayerName"), "Ada");
  EXPECT_FALSE(log.Contains("read-only"));
  EXPECT_FALSE(log.Contains("corrupt"));
  EXPECT_EQ(MovedAside().size(), 1u);
}

// Found by fuzzing: a table whose rows are out of key order passes SQLite's
// quick check, and there a value set for a key the file already held read
// back as the old one at the next start.
TEST_F(PrefsTest, Open_RowsOutOfKeyOrderAreDamage_AndAValueSetAfterwardsIsKept) {
  fs::copy_file(ContentFolder::Get().parent_path() / "fuzz/corpus/settings_store/keys_out_of_order.sqlite", db_,
                fs::copy_options::overwrite_existing);
  LogCapture log;
  Prefs::Open(db_);
  EXPECT_EQ(MovedAside().size(), 1u);
  EXPECT_TRUE(log.Contains("Settings store was corrupt and has been moved aside"));
  Prefs::SetInt("Laps", 7);
  Prefs::Close();
  Prefs::Open(db_);
  EXPECT_EQ(Prefs::GetInt("Laps"), 7);
  Prefs::Close();
}

// When a write fails, memory has the new value and the file the old one. The store has to remember
// that difference, or a repeated write of the same value would look unneeded and the file would
// stay behind.
TEST_F(PrefsTest, Set_RepeatedAfterAFailedWriteReachesTheDisk) {
  Prefs::Open(db_);
  Prefs::SetInt("Gone", 1);

  // Another program holds the database's write lock longer than the store
  // waits: these writes fail.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db_.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once. A plain BEGIN would take it only at the first
  // write, and the store's writes would get through.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    LogCapture log;
    Prefs::SetInt("TotalCoins", 900);
    Prefs::DeleteKey("Gone");
    EXPECT_TRUE(log.Contains("Settings store could not save a setting"));
  }
  // The running game keeps its value although the disk refused it.
  EXPECT_EQ(Prefs::GetInt("TotalCoins"), 900);
  sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // The game writes the same values again once the lock is gone: they must
  // not be skipped as unchanged, they are not on disk yet.
  Prefs::SetInt("TotalCoins", 900);
  // "Gone" is already absent from memory here, but its row is still in the file, so this call has
  // to delete it all the same.
  Prefs::DeleteKey("Gone");
  Prefs::Close();
  Prefs::Open(db_);
  EXPECT_EQ(Prefs::GetInt("TotalCoins"), 900);
  EXPECT_FALSE(Prefs::HasKey("Gone"));
}

TEST_F(PrefsTest, DeleteAllThatFailed_LaterWritesBringTheFileInLineWithMemory) {
  Prefs::Open(db_);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db_.c_str(), &other), SQLITE_OK);
  // ASSERT macros return from the function they stand in, so they need one that returns void. This
  // lambda does, and a failure inside it does not end the test by itself.
  auto lockOut = [&] { ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK); };
  auto letIn = [&] { sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr); };

  // A DeleteKey after the failed DeleteAll reaches the file, and so does the DeleteAll.
  Prefs::SetInt("a", 1);
  Prefs::SetInt("b", 2);
  lockOut();
  Prefs::DeleteAll();
  letIn();
  // The file still holds a and b while memory is empty. This is the first write that gets through,
  // and it must remove a as well, although nothing names a any more.
  Prefs::DeleteKey("b");
  Prefs::Close();
  Prefs::Open(db_);
  EXPECT_TRUE(Prefs::All().empty());

  // A write made while the file still cannot be written is kept for Save.
  Prefs::SetInt("a", 1);
  lockOut();
  Prefs::DeleteAll();
  Prefs::SetInt("c", 3);
  letIn();
  // Memory is {c=3} and the file is still {a=1}, since both the DeleteAll and the write of c were
  // locked out. Save has to apply both, leaving only c.
  Prefs::Save();
  sqlite3_close(other);
  Prefs::Close();
  Prefs::Open(db_);
  ASSERT_EQ(Prefs::All().size(), 1u);
  EXPECT_EQ(Prefs::GetInt("c"), 3);
}

// Opening a FIFO for reading alone waits until someone opens it for writing. Nobody does here, so
// a store that tried it would hang the test.
TEST_F(PrefsTest, Open_FifoInTheFilesPlaceNeverBlocks) {
  ASSERT_EQ(mkfifo(db_.c_str(), 0600), 0);
  LogCapture log;
  Prefs::Open(db_);  // returns: nothing is read from the FIFO
  EXPECT_TRUE(log.Contains("Settings store could not be opened"));
  Prefs::SetInt("TotalCoins", 3);
  EXPECT_EQ(Prefs::GetInt("TotalCoins"), 3);
}

// An unprivileged child opens a store that it can read but not save to. It must see the progress
// on disk, keep its own changes for the run, and report the problem once rather than at each
// write.
TEST_F(PrefsTest, Open_ReadOnlyFolderShowsTheProgressOnDisk_AndSaysOnceItCannotBeSaved) {
  struct Case {
    const char* name;
    bool killed;  // the last run was killed: its last write is still in the write-ahead log
    bool folderOnly;  // the files themselves stay writable
  };
  for (Case c : {Case{"closed", false, false}, Case{"killed", true, false}, Case{"folder only", false, true}}) {
    SCOPED_TRACE(c.name);
    for (auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
    Prefs::Open(db_);
    Prefs::SetInt("TotalCoins", 900);
    // In the killed case this first value is a decoy: the child below replaces it with "Rider", so
    // finding "Rider" later proves that the write-ahead log was read and not just the main file.
    Prefs::SetString("PlayerName", c.killed ? "Someone" : "Rider");
    Prefs::Close();
    if (c.killed) {
      // The store is closed at this point, so the child does not inherit an open SQLite
      // connection, which must not be carried across a fork.
      pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        Prefs::Open(db_);
        Prefs::SetString("PlayerName", "Rider");
        kill(getpid(), SIGKILL);
      }
      waitpid(child, nullptr, 0);
    }
    // 0444 makes the files read-only for everyone. In the other case 0666 lets even the
    // unprivileged user write them, so that only the folder stands in the way.
    if (!c.folderOnly)
      for (auto& e : fs::directory_iterator(dir_)) chmod(e.path().c_str(), 0444);
    else
      for (auto& e : fs::directory_iterator(dir_)) chmod(e.path().c_str(), 0666);
    // Without write permission on the folder, SQLite cannot create its log files beside the
    // database. The mode also lets the other user in, since mkdtemp gives access to the owner
    // alone.
    ASSERT_EQ(chmod(dir_.c_str(), 0555), 0);

    // A failed EXPECT in the child would not reach the parent's results, so each check sets its
    // own bit in the exit code: 1 for values read, 2 for values kept in the run, 4 for the single
    // message, 8 for failures per write. An exit code of 5 would mean that the first and third
    // failed.
    int failed = RunUnprivileged([&] {
      LogCapture log;
      Prefs::Open(db_);
      int bad = 0;
      if (Prefs::GetInt("TotalCoins") != 900 || Prefs::GetString("PlayerName") != "Rider") bad |= 1;
      Prefs::SetInt("TotalCoins", 950);  // kept for this run
      Prefs::RunInTransaction([] { Prefs::SetInt("Bike3", 1); });
      Prefs::DeleteKey("PlayerName");
      Prefs::Save();
      if (Prefs::GetInt("TotalCoins") != 950 || Prefs::GetInt("Bike3") != 1 || Prefs::HasKey("PlayerName")) bad |= 2;
      // Said once, at the start; never a failure per write.
      if (log.Count("progress cannot be saved") != 1) bad |= 4;
      if (log.Contains("could not save")) bad |= 8;
      return bad;
    });
    EXPECT_EQ(failed, 0);
    // Write permission has to come back before the next round or TearDown can delete anything in
    // the folder.
    chmod(dir_.c_str(), 0755);
    for (auto& e : fs::directory_iterator(dir_)) chmod(e.path().c_str(), 0644);
    Prefs::Open(db_);
    // 900 and not 950: the child's changes lived in its memory only.
    EXPECT_EQ(Prefs::GetInt("TotalCoins"), 900);
    // Being read-only is decided anew at each Open, so it ends once the permissions are back.
    EXPECT_FALSE(Prefs::IsReadOnly());
    Prefs::Close();
  }
}

TEST_F(PrefsTest, Open_UnopenablePathKeepsAWorkingMemoryStore) {
  // A folder cannot be opened as a database, but it is not a damaged store either, so it must be
  // left where it is and not moved aside.
  fs::create_directory(db_);  // a folder where the file should be
  LogCapture log;
  Prefs::Open(db_);
  EXPECT_TRUE(log.Contains("Settings store could not be opened"));
  EXPECT_FALSE(log.Contains("moved aside"));
  EXPECT_TRUE(fs::is_directory(db_));
  Prefs::SetInt("TotalCoins", 3);
  EXPECT_EQ(Prefs::GetInt("TotalCoins"), 3);
}

TEST_F(PrefsTest, RunInTransaction_WritesReachTheFileTogetherAndReadsSeeThem) {
  Prefs::Open(db_);
  Prefs::SetInt("TotalCoins", 500);
  Prefs::SetInt("Offer", 1);
  // The body reads and writes through the same static calls as any other code. 500 - 300 = 200 is
  // visible inside it at once, while the file gets the whole group at the commit, which is what
  // the returned true stands for.
  bool committed = Prefs::RunInTransaction([] {
    int coins = Prefs::GetInt("TotalCoins");
    Prefs::SetInt("TotalCoins", coins - 300);
    EXPECT_EQ(Prefs::GetInt("TotalCoins"), 200);  // reads inside see the debit
    Prefs::SetInt("Bike3", 1);
    Prefs::SetString("SelectedBikeName", "Scrambler");
    Prefs::DeleteKey("Offer");
    EXPECT_FALSE(Prefs::HasKey("Offer"));
  });
  EXPECT_TRUE(committed);
  Prefs::Close();
  Prefs::Open(db_);
  EXPECT_EQ(Prefs::GetInt("TotalCoins"), 200);
  EXPECT_EQ(Prefs::GetInt("Bike3"), 1);
  EXPECT_EQ(Prefs::GetString("SelectedBikeName"), "Scrambler");
  EXPECT_FALSE(Prefs::HasKey("Offer"));
}

// An exception in the body passes on to the caller after its writes are undone. The loop runs this
// on the memory store from SetUp first and then on a file, because the undo must work without a
// database too.
TEST_F(PrefsTest, RunInTransaction_ThrowUndoesEveryWriteInMemoryAndOnDisk) {
  for (bool onDisk : {false, true}) {
    SCOPED_TRACE(onDisk ? "file store" : "memory store");
    if (onDisk) Prefs::Open(db_);
    Prefs::DeleteAll();
    Prefs::SetInt("TotalCoins", 500);
    Prefs::SetString("Name", "Rider");
    EXPECT_THROW(Prefs::RunInTransaction([] {
                   Prefs::SetInt("TotalCoins", 200);
                   Prefs::SetInt("Bike3", 1);
                   Prefs::DeleteKey("Name");
                   // This wipes the values from before the transaction as well, so undoing only
                   // the keys set in the body would not be enough: 500 and "Rider" have to come
                   // back.
                   Prefs::DeleteAll();
                   Prefs::SetInt("After", 1);
                   throw std::runtime_error("unlock failed");
                 }),
                 std::runtime_error);
    EXPECT_EQ(Prefs::GetInt("TotalCoins"), 500);
    EXPECT_EQ(Prefs::GetString("Name"), "Rider");
    EXPECT_FALSE(Prefs::HasKey("Bike3"));
    EXPECT_FALSE(Prefs::HasKey("After"));

    // The store goes on working, one write at a time and in transactions.
    Prefs::SetInt("TotalCoins", 450);
    EXPECT_TRUE(Prefs::RunInTransaction([] { Prefs::SetInt("Bike4", 1); }));
    // Only the file store is reopened, since closing a memory store loses its contents.
    if (onDisk) {
      Prefs::Close();
      Prefs::Open(db_);
    }
    EXPECT_EQ(Prefs::GetInt("TotalCoins"), 450);
    EXPECT_EQ(Prefs::GetString("Name"), "Rider");
    EXPECT_FALSE(Prefs::HasKey("Bike3"));
    EXPECT_EQ(Prefs::GetInt("Bike4"), 1);
  }
}

TEST_F(PrefsTest, RunInTransaction_InnerThrowUndoesOnlyTheInnerWrites) {
  Prefs::Open(db_);
  Prefs::RunInTransaction([] {
    Prefs::SetInt("Outer", 1);
    try {
      // The inner transaction changes Outer from 1 to 2 and throws. The exception is caught inside
      // the outer body, so the outer transaction never sees it and can still commit, with Outer
      // back at 1.
      Prefs::RunInTransaction([] {
        Prefs::SetInt("Inner", 1);
        Prefs::SetInt("Outer", 2);
        throw std::runtime_error("inner");
      });
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Prefs::GetInt("Outer"), 1);
    // A later inner transaction still works after the failed one, and its write is saved along
    // with the outer commit.
    Prefs::RunInTransaction([] { Prefs::SetInt("Kept", 1); });
  });
  Prefs::Close();
  Prefs::Open(db_);
  EXPECT_EQ(Prefs::GetInt("Outer"), 1);
  EXPECT_FALSE(Prefs::HasKey("Inner"));
  EXPECT_EQ(Prefs::GetInt("Kept"), 1);
}

TEST_F(PrefsTest, RunInTransaction_KilledHalfWayLeavesNoneOfItsWrites) {
  Prefs::OpenInMemory();  // the child must not inherit an open database
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Prefs::Open(db_);
    Prefs::SetInt("TotalCoins", 500);
    Prefs::RunInTransaction([] {
      Prefs::SetInt("TotalCoins", 200);
      Prefs::SetInt("Bike3", 1);
      // The body never returns, so there is no commit. The 500 written before the transaction is
      // on disk, and the 200 must not be.
      kill(getpid(), SIGKILL);
    });
    _exit(1);  // not reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));

  Prefs::Open(db_);
  EXPECT_EQ(Prefs::GetInt("TotalCoins"), 500);
  EXPECT_FALSE(Prefs::HasKey("Bike3"));
}

TEST_F(PrefsTest, RunInTransaction_KilledAtRandomMomentsLeavesWholePurchasesOnly) {
  // A child buys bikes for 10 coins each, as fast as it can, until it is
  // killed; whenever that happens, coins and bikes on disk must agree.
  Prefs::OpenInMemory();
  int mostOwned = 0;
  kick::test::KillAtRandomMoments(
      6, 7, [&] { Prefs::Open(db_); },
      [] {
        Prefs::RunInTransaction([] {
          int owned = Prefs::GetInt("Owned");
          Prefs::SetInt("TotalCoins", Prefs::GetInt("TotalCoins", 100000) - 10);
          Prefs::SetInt("Bike" + std::to_string(owned), 1);
          Prefs::SetInt("Owned", owned + 1);
        });
      },
      [&](int round) {
        SCOPED_TRACE(round);
        Prefs::Open(db_);
        int owned = Prefs::GetInt("Owned");
        EXPECT_EQ(Prefs::GetInt("TotalCoins", 100000), 100000 - 10 * owned);
        EXPECT_TRUE(owned == 0 || Prefs::HasKey("Bike" + std::to_string(owned - 1)));
        EXPECT_FALSE(Prefs::HasKey("Bike" + std::to_string(owned)));
        mostOwned = std::max(mostOwned, owned);
        Prefs::OpenInMemory();
      });
  EXPECT_GT(mostOwned, 0);  // the kills did land among purchases
}

// Another program holds the file: nothing is lost and nothing waits for the
// lock again. Single writes and a purchase's group stay in memory, the game is
// told once, and all of it lands in one transaction when the file is free.
TEST_F(PrefsTest, HeldFile_WritesWaitInMemoryAndLandTogetherWhenItIsFree) {
  Prefs::Open(db_);
  Prefs::SetInt("TotalCoins", 500);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(db_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    LogCapture log;
    Prefs::SetString("PlayerName", "Ada");  // finds the file held
    bool kept = Prefs::RunInTransaction([] {
      Prefs::SetInt("TotalCoins", 200);
      Prefs::SetInt("Bike3", 1);
    });
    EXPECT_TRUE(kept);
    EXPECT_TRUE(Prefs::RunInTransaction([] { Prefs::SetInt("Bike4", 1); }));
    Prefs::DeleteKey("Gone");
    Prefs::Pump();  // still held: nothing changes
    EXPECT_EQ(log.Count("Settings store is held by another program"), 1);
  }
  EXPECT_EQ(Prefs::GetInt("TotalCoins"), 200);
  EXPECT_EQ(Prefs::GetInt("Bike3"), 1);
  // The file has none of it yet.
  sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
  auto onDisk = [&](const char* key) {
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(other, "SELECT value FROM prefs WHERE key = ?1;", -1, &q, nullptr);
    sqlite3_bind_text(q, 1, key, -1, SQLITE_STATIC);
    std::string v = sqlite3_step(q) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(q, 0)) : "-";
    sqlite3_finalize(q);
    return v;
  };
  EXPECT_EQ(onDisk("TotalCoins"), "500");
  EXPECT_EQ(onDisk("Bike3"), "-");
  sqlite3_close(other);

  // Free again: a later frame's retry writes everything kept.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  Prefs::Pump();
  Prefs::Close();
  Prefs::Open(db_);
  EXPECT_EQ(Prefs::GetInt("TotalCoins"), 200);
  EXPECT_EQ(Prefs::GetInt("Bike3"), 1);
  EXPECT_EQ(Prefs::GetInt("Bike4"), 1);
  EXPECT_EQ(Prefs::GetString("PlayerName"), "Ada");
}

// A retry killed at any moment writes the kept purchase whole or not at all.
TEST_F(PrefsTest, HeldFile_AKilledRetryLandsWholeOrNotAtAll) {
  Prefs::Open(db_);
  Prefs::SetInt("TotalCoins", 1000);
  Prefs::Close();
  test::KillAtRandomMoments(
      8, 20270107,
      [&] {
        Prefs::SetBusyTimeout(0);  // the kills land in the writes, not in waits
        Prefs::Open(db_);
      },
      [&] {
        sqlite3* other = nullptr;
        sqlite3_open(db_.c_str(), &other);
        sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
        Prefs::RunInTransaction([] {
          Prefs::SetInt("TotalCoins", 1000);
          Prefs::DeleteKey("Bike3");
        });
        Prefs::RunInTransaction([] {
          Prefs::SetInt("TotalCoins", 700);
          Prefs::SetInt("Bike3", 1);
        });
        sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        Prefs::Save();
      },
      [&](int round) {
        Prefs::Open(db_);
        int coins = Prefs::GetInt("TotalCoins");
        bool bike = Prefs::HasKey("Bike3");
        Prefs::Close();
        EXPECT_TRUE((coins == 1000 && !bike) || (coins == 700 && bike)) << "round " << round << ": " << coins;
      });
}

TEST_F(PrefsTest, Get_FromAnotherThreadWhileWritingIsSafe) {
  Prefs::Open(db_);
  std::atomic<bool> done{false};
  // The results are ignored, because what matters is that reads overlap with writes. The growing
  // string makes the writer replace text while the reader may be copying it.
  std::thread reader([&] {
    while (!done) {
      Prefs::GetInt("TotalCoins");
      Prefs::GetString("PlayerName");
      Prefs::HasKey("TotalCoins");
    }
  });
  for (int i = 0; i < 200; ++i) {
    Prefs::SetInt("TotalCoins", i);
    Prefs::SetString("PlayerName", std::string(static_cast<size_t>(i), 'r'));
  }
  // The reader loops until this is set, so join would never return without it.
  done = true;
  reader.join();
  EXPECT_EQ(Prefs::GetInt("TotalCoins"), 199);
}

}  // namespace
