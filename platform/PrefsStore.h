// PrefsStore: the SQLite file behind Prefs. It keeps every value in memory
// and mirrors each write to the file (one transaction per write or group),
// keeps what could not be written for a retry, and reads what still reads
// from a damaged file. Only Prefs uses it; SQLite stays behind it.
#pragma once

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/Prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kick::prefs_detail {

namespace fs = std::filesystem;

// How long a write waits for another program's lock on the file before it
// counts as failed (and is kept for a retry).
extern std::atomic<int> busyTimeoutMs;

struct Value {
  PrefType type = PrefType::Int;
  int intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;

  bool operator==(const Value& other) const {
    if (type != other.type) return false;
    switch (type) {
      case PrefType::Int: return intValue == other.intValue;
      // Bitwise, so that NaN equals NaN and 0.0 differs from -0.0.
      case PrefType::Float: return std::memcmp(&floatValue, &other.floatValue, sizeof(float)) == 0;
      case PrefType::String: return stringValue == other.stringValue;
    }
    return false;
  }
};

enum class OpenResult { Ok, Corrupt, Failed };

class Store {
 public:
  ~Store() { CloseLocked(); }

  // Every write takes `writes` first; a transaction holds it from begin to
  // end, so another thread's write cannot slip into it. `mutex` guards the
  // values and is never held while game code runs.
  std::recursive_mutex writes;
  std::mutex mutex;
  std::unordered_map<std::string, Value> values;
  // Keys whose last write or delete did not reach the file: the same write
  // again is not "unchanged", it is the retry.
  std::unordered_set<std::string> unsaved;

  // Opens the file and loads every value. On failure the database is closed
  // again and `error` says why.
  OpenResult TryOpen(const fs::path& file, std::string& error);

  // For a file that cannot be opened for writing (a read-only data folder or
  // file): its values are read, so a returning player keeps seeing the
  // progress on disk, and writes stay in memory. A database in WAL mode needs
  // its shared-memory file beside it; where that cannot be made, the file is
  // read as it stands (immutable), without the log of a run killed last time.
  OpenResult TryOpenReadOnly(const fs::path& file, std::string& error);

  // Reads every row of a damaged file that still reads into `values`: the
  // table from its first key on up to the first damaged page, and from its
  // last key back down to the last one. Never writes to the file. Returns
  // how many rows were read.
  size_t Rescue(const fs::path& file);

  bool ReadOnly() const { return db_ && readOnly_; }

  // Whether a DeleteAll has not reached the file yet: until it has, the file
  // holds keys that memory no longer has, and every later write must bring
  // the whole file back in line with memory, not just its own key.
  bool PendingDeleteAll() const { return pendingDeleteAll_; }
  void SetPendingDeleteAll(bool pending) { pendingDeleteAll_ = pending; }

  void CloseLocked();

  bool HasDatabase() const { return db_ != nullptr; }

  // Whether the last Write, Erase or EraseAll failed to reach the file.
  bool LastRunFailed() const { return lastRunFailed_; }

  // Notes whether `key` is on disk as it is in memory after a write or delete.
  void Track(const std::string& key);
  bool Unsaved(const std::string& key) const { return !unsaved.empty() && unsaved.count(key) > 0; }

  // Writes one value; returns the error text the first time a write fails.
  std::string Write(const std::string& key, const Value& value);

  std::string Erase(const std::string& key);

  std::string EraseAll();

  // Makes the file hold exactly what memory holds, in one transaction (after
  // a DeleteAll that failed). Clears the pending flag and the unsaved keys on
  // success; returns the error text the first time it fails.
  std::string Resync();

  // Writes again what did not reach the file (the game may never write those
  // keys again, and then they would be lost at the next start), all of it in
  // one transaction: a group kept while the file was held lands whole. Unless
  // `wait`, a file still held is not waited for: the next try comes later.
  std::string RetryUnsaved(bool wait);

  // Whether writes wait in memory for the file, which another program holds:
  // they go to it together at the next retry, and meanwhile no write waits
  // for the lock.
  bool Held() const { return db_ && !readOnly_ && held_; }
  bool RetryDue() const { return Held() && std::chrono::steady_clock::now() >= retryAt_; }
  // Keeps a write or delete of `key` for the next retry.
  void KeepForRetry(const std::string& key) { unsaved.insert(key); }
  // The once-a-run word that the file is held; empty after the first.
  std::string HeldMessage();
  bool KeptForRetry() const { return keptForRetry_; }

  void Checkpoint();

  // What a transaction level puts back when it is undone.
  struct Snapshot {
    std::unordered_map<std::string, Value> values;
    std::unordered_set<std::string> unsaved;
    bool pendingDeleteAll = false;
  };

  int Depth() const { return depth_; }

  // Opens a transaction level: the outermost one takes the write lock at once
  // (BEGIN IMMEDIATE), so no write inside can fail on a busy database half
  // way through; an inner one is a savepoint.
  Snapshot Begin();

  // Closes the innermost level. `keep` is false when the writes threw. Returns
  // the error to log when the outermost level could not be committed.
  std::string End(Snapshot& snapshot, bool keep);

  bool TransactionFailed() const { return txFailed_; }

 private:
  OpenResult LoadAll(sqlite3_stmt* select, std::string& error);

  // The path as a URI path: everything but unreserved characters and '/' escaped.
  static std::string UriPath(const fs::path& file);

  // A failure outside a statement (begin, commit): noted like a failed write.
  std::string RunFailed();

  OpenResult Fail(int rc, std::string& error, bool corrupt = false);

  // The full check, not the quick one: a table whose rows are out of key
  // order passes the quick check, and there the upsert of a key misses the
  // row it should replace, so a value set now reads back as the old one at
  // the next start. The store is a few pages; the full check costs nothing.
  OpenResult IntegrityCheck(std::string& error);

  bool Prepare(const char* sql, sqlite3_stmt** statement);

  void LoadRow(sqlite3_stmt* select);

  void Restore(Snapshot& snapshot);

  void FailTransaction();

  // Outside a transaction each statement runs in autocommit mode: one write,
  // one commit. Inside one, a failed statement fails the whole transaction;
  // nothing more goes to the file until it has been rolled back.
  std::string Run(sqlite3_stmt* statement);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* eraseAll_ = nullptr;
  bool failureLogged_ = false;
  bool lastRunFailed_ = false;
  bool readOnly_ = false;
  bool pendingDeleteAll_ = false;
  int depth_ = 0;
  bool txFailed_ = false;
  bool txHeld_ = false;       // the transaction failed because the file is held
  bool keptForRetry_ = false; // the last transaction was kept in memory for the retry
  bool held_ = false;
  bool heldLogged_ = false;
  std::chrono::steady_clock::time_point retryAt_{};
  static constexpr std::chrono::milliseconds kRetryEvery{1000};
  std::string txError_;
};

// The one store of the process.
Store& TheStore();

}  // namespace kick::prefs_detail
