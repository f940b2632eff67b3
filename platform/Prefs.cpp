#include "platform/Prefs.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

#include <algorithm>
#include <chrono>
#include <atomic>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "platform/Log.h"

namespace kick {

namespace fs = std::filesystem;

namespace {

// How long a write waits for another program's lock on the file before it
// counts as failed (and is kept for a retry).
std::atomic<int> busyTimeoutMs{2000};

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

// The type column's values; they are on disk, never renumber them.
int TypeCode(PrefType type) {
  switch (type) {
    case PrefType::Int: return 0;
    case PrefType::Float: return 1;
    case PrefType::String: return 2;
  }
  return 0;
}

std::optional<PrefType> TypeFromCode(sqlite3_int64 code) {
  switch (code) {
    case 0: return PrefType::Int;
    case 1: return PrefType::Float;
    case 2: return PrefType::String;
    default: return std::nullopt;
  }
}

enum class OpenResult { Ok, Corrupt, Failed };

// Another connection (another program) holds the file's lock.
bool IsHeldCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool IsCorruptCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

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
  OpenResult TryOpen(const fs::path& file, std::string& error) {
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return Fail(rc, error);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs.load());

    // The journal pragma is the first statement that reads the file header, so
    // a file that is not a database shows up here. WAL with NORMAL sync keeps a
    // committed write across a process kill; only a power loss may drop the last one.
    // A plain error from a file opened for writing is a header or schema
    // SQLite cannot read ("unsupported file format"): damaged, not busy, and
    // kept as it is it would lose every setting of every later run.
    rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, error, (rc & 0xff) == SQLITE_ERROR);

    if (OpenResult r = IntegrityCheck(error); r != OpenResult::Ok) return r;

    rc = sqlite3_exec(db_,
                      "CREATE TABLE IF NOT EXISTS prefs ("
                      "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, error, (rc & 0xff) == SQLITE_ERROR);

    // A table of that name with another layout fails to prepare here: the
    // upsert needs `key` to be unique, the select needs all three columns.
    sqlite3_stmt* select = nullptr;
    if (!Prepare("SELECT key, type, value FROM prefs;", &select) ||
        !Prepare("INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                 "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value;",
                 &upsert_) ||
        !Prepare("DELETE FROM prefs WHERE key = ?1;", &erase_) || !Prepare("DELETE FROM prefs;", &eraseAll_)) {
      sqlite3_finalize(select);
      error = sqlite3_errmsg(db_);
      CloseLocked();
      return OpenResult::Corrupt;
    }

    if (OpenResult r = LoadAll(select, error); r != OpenResult::Ok) return r;
    failureLogged_ = false;
    // SQLite opens a file it may not write read-only without a word; every
    // write would then fail. Known now, it is a read-only store.
    readOnly_ = sqlite3_db_readonly(db_, "main") == 1;
    if (readOnly_) error = "the file cannot be written";
    return OpenResult::Ok;
  }

  // For a file that cannot be opened for writing (a read-only data folder or
  // file): its values are read, so a returning player keeps seeing the
  // progress on disk, and writes stay in memory. A database in WAL mode needs
  // its shared-memory file beside it; where that cannot be made, the file is
  // read as it stands (immutable), without the log of a run killed last time.
  OpenResult TryOpenReadOnly(const fs::path& file, std::string& error) {
    OpenResult result = OpenResult::Failed;
    for (const char* mode : {"mode=ro", "immutable=1"}) {
      std::string uri = "file:" + UriPath(file) + "?" + mode;
      int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
      if (rc != SQLITE_OK) {
        result = Fail(rc, error);
        continue;
      }
      sqlite3_extended_result_codes(db_, 1);
      sqlite3_busy_timeout(db_, busyTimeoutMs.load());
      if (result = IntegrityCheck(error); result != OpenResult::Ok) continue;
      sqlite3_stmt* select = nullptr;
      if (!Prepare("SELECT key, type, value FROM prefs;", &select)) {
        error = sqlite3_errmsg(db_);
        CloseLocked();
        return OpenResult::Corrupt;
      }
      if (result = LoadAll(select, error); result != OpenResult::Ok) continue;
      readOnly_ = true;
      return OpenResult::Ok;
    }
    return result;
  }

  // Reads every row of a damaged file that still reads into `values`: the
  // table from its first key on up to the first damaged page, and from its
  // last key back down to the last one. Never writes to the file. Returns
  // how many rows were read.
  size_t Rescue(const fs::path& file) {
    values.clear();
    // Without a log beside it the file is read as it stands, leaving nothing
    // behind; with one, read-only through the log, which holds the last writes.
    fs::path wal = file;
    wal += "-wal";
    std::error_code ec;
    const bool hasLog = fs::exists(wal, ec);
    for (const char* mode : {hasLog ? "mode=ro" : "immutable=1", "immutable=1"}) {
      std::string uri = "file:" + UriPath(file) + "?" + mode;
      if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr) !=
          SQLITE_OK) {
        CloseLocked();
        continue;
      }
      sqlite3_busy_timeout(db_, busyTimeoutMs.load());
      bool read = false;
      for (const char* sql : {"SELECT key, type, value FROM prefs ORDER BY key ASC;",
                              "SELECT key, type, value FROM prefs ORDER BY key DESC;"}) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &select, nullptr) != SQLITE_OK) break;
        read = true;
        while (sqlite3_step(select) == SQLITE_ROW) {
          auto keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
          std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
          if (values.count(key)) break;  // the backward scan met the forward one
          LoadRow(select);
        }
        sqlite3_finalize(select);
      }
      CloseLocked();
      if (read) break;
    }
    return values.size();
  }

  bool ReadOnly() const { return db_ && readOnly_; }

  // Whether a DeleteAll has not reached the file yet: until it has, the file
  // holds keys that memory no longer has, and every later write must bring
  // the whole file back in line with memory, not just its own key.
  bool PendingDeleteAll() const { return pendingDeleteAll_; }
  void SetPendingDeleteAll(bool pending) { pendingDeleteAll_ = pending; }

  void CloseLocked() {
    readOnly_ = false;
    pendingDeleteAll_ = false;
    held_ = false;
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    sqlite3_finalize(eraseAll_);
    upsert_ = erase_ = eraseAll_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
  }

  bool HasDatabase() const { return db_ != nullptr; }

  // Whether the last Write, Erase or EraseAll failed to reach the file.
  bool LastRunFailed() const { return lastRunFailed_; }

  // Notes whether `key` is on disk as it is in memory after a write or delete.
  void Track(const std::string& key) {
    if (lastRunFailed_) unsaved.insert(key);
    else if (!unsaved.empty()) unsaved.erase(key);
  }
  bool Unsaved(const std::string& key) const { return !unsaved.empty() && unsaved.count(key) > 0; }

  // Writes one value; returns the error text the first time a write fails.
  std::string Write(const std::string& key, const Value& value) {
    lastRunFailed_ = false;
    if (!db_ || readOnly_) return {};
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, TypeCode(value.type));
    switch (value.type) {
      case PrefType::Int: sqlite3_bind_int(upsert_, 3, value.intValue); break;
      // SQLite keeps NaN as NULL; loading turns NULL back into NaN.
      case PrefType::Float: sqlite3_bind_double(upsert_, 3, value.floatValue); break;
      case PrefType::String:
        sqlite3_bind_text(upsert_, 3, value.stringValue.data(), static_cast<int>(value.stringValue.size()),
                          SQLITE_STATIC);
        break;
    }
    return Run(upsert_);
  }

  std::string Erase(const std::string& key) {
    lastRunFailed_ = false;
    if (!db_ || readOnly_) return {};
    sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return Run(erase_);
  }

  std::string EraseAll() {
    lastRunFailed_ = false;
    if (!db_ || readOnly_) return {};
    return Run(eraseAll_);
  }

  // Makes the file hold exactly what memory holds, in one transaction (after
  // a DeleteAll that failed). Clears the pending flag and the unsaved keys on
  // success; returns the error text the first time it fails.
  std::string Resync() {
    lastRunFailed_ = false;
    if (!db_ || readOnly_) return {};
    const bool outer = depth_ == 0;
    if (outer && sqlite3_exec(db_, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK) return RunFailed();
    ++depth_;  // the statements below join this transaction
    const bool wasFailed = txFailed_;
    txFailed_ = false;
    Run(eraseAll_);
    for (const auto& [key, value] : values) {
      if (txFailed_) break;
      Write(key, value);
    }
    const bool failed = txFailed_;
    txFailed_ = wasFailed || (!outer && failed);
    --depth_;
    if (!outer) {
      if (!failed) {
        pendingDeleteAll_ = false;
        unsaved.clear();
      }
      return {};
    }
    if (failed || sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) {
      std::string error = RunFailed();
      if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
      return error;
    }
    pendingDeleteAll_ = false;
    unsaved.clear();
    return {};
  }

  // Writes again what did not reach the file (the game may never write those
  // keys again, and then they would be lost at the next start), all of it in
  // one transaction: a group kept while the file was held lands whole. Unless
  // `wait`, a file still held is not waited for: the next try comes later.
  std::string RetryUnsaved(bool wait) {
    if (!db_ || readOnly_ || depth_ > 0) return {};
    if (unsaved.empty() && !pendingDeleteAll_) {
      held_ = false;
      return {};
    }
    if (!wait) sqlite3_busy_timeout(db_, 0);
    std::string error;
    if (pendingDeleteAll_) {
      error = Resync();
    } else if (sqlite3_exec(db_, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK) {
      error = RunFailed();
    } else {
      ++depth_;  // the statements below join this transaction
      txFailed_ = false;
      for (const std::string& key : unsaved) {
        auto v = values.find(key);
        if (v != values.end()) Write(key, v->second);
        else Erase(key);
      }
      --depth_;
      if (txFailed_ || sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = RunFailed();
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
      } else {
        unsaved.clear();
      }
      txFailed_ = false;
    }
    if (!wait) sqlite3_busy_timeout(db_, busyTimeoutMs.load());
    held_ = !unsaved.empty() || pendingDeleteAll_;
    if (held_) retryAt_ = std::chrono::steady_clock::now() + kRetryEvery;
    return error;
  }

  // Whether writes wait in memory for the file, which another program holds:
  // they go to it together at the next retry, and meanwhile no write waits
  // for the lock.
  bool Held() const { return db_ && !readOnly_ && held_; }
  bool RetryDue() const { return Held() && std::chrono::steady_clock::now() >= retryAt_; }
  // Keeps a write or delete of `key` for the next retry.
  void KeepForRetry(const std::string& key) { unsaved.insert(key); }
  // The once-a-run word that the file is held; empty after the first.
  std::string HeldMessage() {
    if (heldLogged_) return {};
    heldLogged_ = true;
    return "Settings store is held by another program; settings are kept and saved once it is free";
  }
  bool KeptForRetry() const { return keptForRetry_; }

  void Checkpoint() {
    if (db_ && depth_ == 0) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  }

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
  Snapshot Begin() {
    Snapshot snapshot{values, unsaved, pendingDeleteAll_};
    ++depth_;
    if (depth_ == 1) {
      txFailed_ = false;
      txHeld_ = false;
      keptForRetry_ = false;
      txError_.clear();
      // The file is held: the group waits in memory with the other writes.
      if (Held()) txFailed_ = txHeld_ = true;
    }
    if (db_ && !readOnly_ && !txFailed_) {
      std::string sql = depth_ == 1 ? "BEGIN IMMEDIATE;" : "SAVEPOINT level" + std::to_string(depth_) + ";";
      if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) FailTransaction();
      // The file first catches up with a DeleteAll that failed earlier, in
      // this same transaction.
      else if (pendingDeleteAll_ && !readOnly_) Resync();
    }
    return snapshot;
  }

  // Closes the innermost level. `keep` is false when the writes threw. Returns
  // the error to log when the outermost level could not be committed.
  std::string End(Snapshot& snapshot, bool keep) {
    const int level = depth_--;
    if (level > 1) {
      if (!keep) {
        if (db_ && !readOnly_ && !txFailed_) {
          std::string name = "level" + std::to_string(level);
          std::string sql = "ROLLBACK TO " + name + "; RELEASE " + name + ";";
          if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) FailTransaction();
        }
        Restore(snapshot);
      } else if (db_ && !readOnly_ && !txFailed_) {
        std::string sql = "RELEASE level" + std::to_string(level) + ";";
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) FailTransaction();
      }
      return {};
    }

    if (keep && db_ && !readOnly_ && !txFailed_ && sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK)
      FailTransaction();
    const bool committed = keep && !txFailed_;
    if (!committed) {
      // A failed statement may already have ended the transaction itself.
      if (db_ && !readOnly_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
      if (keep && txHeld_) {
        // Held by another program: the group stays in memory, every key it
        // touched kept for the retry, which writes them all in one go.
        for (const auto& [key, value] : values) {
          auto before = snapshot.values.find(key);
          if (before == snapshot.values.end() || !(before->second == value)) unsaved.insert(key);
        }
        for (const auto& [key, value] : snapshot.values)
          if (!values.count(key)) unsaved.insert(key);
        held_ = true;
        retryAt_ = std::chrono::steady_clock::now() + kRetryEvery;
        keptForRetry_ = true;
        return HeldMessage();
      }
      Restore(snapshot);
    }
    if (keep && !committed)
      return "Settings store could not save a group of settings; none of them were kept: " + txError_;
    return {};
  }

  bool TransactionFailed() const { return txFailed_; }

 private:
  OpenResult LoadAll(sqlite3_stmt* select, std::string& error) {
    values.clear();
    for (;;) {
      int rc = sqlite3_step(select);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) {
        sqlite3_finalize(select);
        values.clear();
        return Fail(rc, error);
      }
      LoadRow(select);
    }
    sqlite3_finalize(select);
    return OpenResult::Ok;
  }

  // The path as a URI path: everything but unreserved characters and '/' escaped.
  static std::string UriPath(const fs::path& file) {
    std::string out;
    for (unsigned char c : fs::absolute(file).string()) {
      if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
        out += static_cast<char>(c);
      } else {
        static const char* hex = "0123456789ABCDEF";
        out += '%';
        out += hex[c >> 4];
        out += hex[c & 15];
      }
    }
    return out;
  }

  // A failure outside a statement (begin, commit): noted like a failed write.
  std::string RunFailed() {
    lastRunFailed_ = true;
    if (failureLogged_) return {};
    failureLogged_ = true;
    return std::string("Settings store could not save a setting (later failures are not logged): ") +
           sqlite3_errmsg(db_);
  }

  OpenResult Fail(int rc, std::string& error, bool corrupt = false) {
    error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    CloseLocked();
    return corrupt || IsCorruptCode(rc) ? OpenResult::Corrupt : OpenResult::Failed;
  }

  // The full check, not the quick one: a table whose rows are out of key
  // order passes the quick check, and there the upsert of a key misses the
  // row it should replace, so a value set now reads back as the old one at
  // the next start. The store is a few pages; the full check costs nothing.
  OpenResult IntegrityCheck(std::string& error) {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1);", -1, &check, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, error, (rc & 0xff) == SQLITE_ERROR);  // a schema SQLite cannot read
    rc = sqlite3_step(check);
    bool ok = rc == SQLITE_ROW && std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Fail(rc, error);
    if (!ok) {
      error = "integrity check failed";
      CloseLocked();
      return OpenResult::Corrupt;
    }
    return OpenResult::Ok;
  }

  bool Prepare(const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
  }

  void LoadRow(sqlite3_stmt* select) {
    auto type = TypeFromCode(sqlite3_column_int64(select, 1));
    if (!type) return;  // written by a later version; leave it alone
    auto keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    Value v;
    v.type = *type;
    switch (*type) {
      case PrefType::Int: {
        sqlite3_int64 raw = sqlite3_column_int64(select, 2);
        raw = std::clamp<sqlite3_int64>(raw, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        v.intValue = static_cast<int>(raw);
        break;
      }
      case PrefType::Float:
        v.floatValue = sqlite3_column_type(select, 2) == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                                      : static_cast<float>(sqlite3_column_double(select, 2));
        break;
      case PrefType::String: {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
        v.stringValue.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select, 2)));
        break;
      }
    }
    values.insert_or_assign(std::move(key), std::move(v));
  }

  void Restore(Snapshot& snapshot) {
    values = std::move(snapshot.values);
    unsaved = std::move(snapshot.unsaved);
    pendingDeleteAll_ = snapshot.pendingDeleteAll;
  }

  void FailTransaction() {
    if (!txFailed_) {
      txError_ = sqlite3_errmsg(db_);
      txHeld_ = IsHeldCode(sqlite3_errcode(db_));
    }
    txFailed_ = true;
  }

  // Outside a transaction each statement runs in autocommit mode: one write,
  // one commit. Inside one, a failed statement fails the whole transaction;
  // nothing more goes to the file until it has been rolled back.
  std::string Run(sqlite3_stmt* statement) {
    if (depth_ > 0 && txFailed_) {
      sqlite3_clear_bindings(statement);
      return {};
    }
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (depth_ > 0) {
      if (rc != SQLITE_DONE) FailTransaction();
      return {};
    }
    lastRunFailed_ = rc != SQLITE_DONE;
    if (lastRunFailed_ && IsHeldCode(rc)) {
      // Later writes do not wait for the lock again; they are kept with this one.
      held_ = true;
      retryAt_ = std::chrono::steady_clock::now() + kRetryEvery;
    }
    if (rc == SQLITE_DONE || failureLogged_) return {};
    failureLogged_ = true;
    return std::string("Settings store could not save a setting (later failures are not logged): ") +
           sqlite3_errmsg(db_);
  }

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

Store& TheStore() {
  static Store store;
  return store;
}

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

// Moves the damaged file (and its journal files, which belong to it) to
// <name>.corrupt-<timestamp>, keeping it for a look later. Empty on failure.
fs::path MoveAside(const fs::path& file) {
  std::error_code ec;
  fs::path base = file;
  base += ".corrupt-";
  base += Timestamp();
  fs::path aside = base;
  for (int n = 1; fs::exists(aside, ec); ++n) {
    aside = base;
    aside += "-";
    aside += std::to_string(n);
  }
  fs::rename(file, aside, ec);
  if (ec) return {};
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    fs::path from = file;
    from += suffix;
    if (!fs::exists(from, ec)) continue;
    fs::path to = aside;
    to += suffix;
    fs::rename(from, to, ec);
    if (ec) fs::remove(from, ec);
  }
  return aside;
}

// Whether this process may write the file and make files beside it (the
// store's log and shared-memory files).
bool CanWrite(const fs::path& file) {
  fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  return ::access(file.c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK) == 0;
}

void LogIfAny(const std::string& error) {
  if (!error.empty()) Log::Error(error);
}

// Opening or closing the store would cut a running transaction in two.
bool InsideTransaction(Store& s) {
  int depth = 0;
  {
    std::lock_guard lock(s.mutex);
    depth = s.Depth();
  }
  if (depth > 0) Log::Error("Settings store cannot be opened or closed inside a transaction");
  return depth > 0;
}

}  // namespace

void Prefs::SetBusyTimeout(int milliseconds) { busyTimeoutMs.store(std::max(0, milliseconds)); }

void Prefs::Open(const fs::path& databaseFile) {
  std::string warning;
  std::string error;
  Store& s = TheStore();
  std::lock_guard writing(s.writes);
  if (InsideTransaction(s)) return;
  {
    std::lock_guard lock(s.mutex);
    s.RetryUnsaved(true);  // the last chance of writes still waiting for the file
    s.CloseLocked();
    s.values.clear();
    s.unsaved.clear();

    std::error_code ec;
    if (databaseFile.has_parent_path()) fs::create_directories(databaseFile.parent_path(), ec);

    std::string reason;
    OpenResult result = OpenResult::Failed;
    struct stat info {};
    if (::stat(databaseFile.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
      // A FIFO or a device would block the first read forever; a folder
      // cannot be a database. Neither is damaged data to move aside.
      reason = "not a regular file";
    } else {
      result = s.TryOpen(databaseFile, reason);
    }
    std::unordered_map<std::string, Value> rescued;
    bool rescuedAlready = false;
    if (result == OpenResult::Ok && s.ReadOnly() && CanWrite(databaseFile)) {
      // SQLite will not write this file though the folder and the file may
      // be written (its header says a later format): it never will, and a
      // read-only store would be announced at every start. It is damaged:
      // what it holds goes into a new store, as from a corrupt one.
      rescued = std::move(s.values);
      rescuedAlready = true;
      s.CloseLocked();
      s.values.clear();
      result = OpenResult::Corrupt;
    }
    if (result == OpenResult::Ok && s.ReadOnly()) {
      error = "Settings store is read-only, progress cannot be saved: " + databaseFile.string() + " (" + reason + ")";
    } else if (result == OpenResult::Failed && reason != "not a regular file" &&
               fs::is_regular_file(databaseFile, ec)) {
      std::string readOnlyReason;
      if (s.TryOpenReadOnly(databaseFile, readOnlyReason) == OpenResult::Ok) {
        result = OpenResult::Ok;
        error = "Settings store is read-only, progress cannot be saved: " + databaseFile.string() + " (" + reason + ")";
      }
    }
    if (result == OpenResult::Corrupt) {
      // One damaged page must not send the player back to a first run: every
      // row that still reads goes into the new store.
      if (!rescuedAlready) {
        s.Rescue(databaseFile);
        rescued = std::move(s.values);
        s.values.clear();
      }
      fs::path aside = MoveAside(databaseFile);
      if (aside.empty()) {
        result = OpenResult::Failed;
        reason = "the damaged file could not be moved aside";
      } else {
        warning = "Settings store was corrupt and has been moved aside: " + aside.string();
        result = s.TryOpen(databaseFile, reason);
        if (result == OpenResult::Ok && !rescued.empty()) {
          s.values = std::move(rescued);
          std::string failed = s.Resync();
          warning += "; " + std::to_string(s.values.size()) + " settings read from it were kept";
          if (!failed.empty()) error = failed;
        }
      }
    }
    if (result != OpenResult::Ok) {
      s.values.clear();
      error = "Settings store could not be opened, settings will not be kept: " + databaseFile.string() + " (" +
              reason + ")";
    }
  }
  // Logged outside the lock, so a log sink may read settings.
  if (!warning.empty()) Log::Warning(warning);
  LogIfAny(error);
}

void Prefs::OpenInMemory() {
  Store& s = TheStore();
  std::lock_guard writing(s.writes);
  if (InsideTransaction(s)) return;
  std::lock_guard lock(s.mutex);
  // Writes still waiting for the file get their last chance.
  s.RetryUnsaved(true);
  s.CloseLocked();
  s.values.clear();
  s.unsaved.clear();
}

void Prefs::Close() { OpenInMemory(); }

int Prefs::GetInt(const std::string& key, int defaultValue) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  auto it = s.values.find(key);
  return it != s.values.end() && it->second.type == PrefType::Int ? it->second.intValue : defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  auto it = s.values.find(key);
  return it != s.values.end() && it->second.type == PrefType::Float ? it->second.floatValue : defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  auto it = s.values.find(key);
  return it != s.values.end() && it->second.type == PrefType::String ? it->second.stringValue : defaultValue;
}

namespace {

void Set(const std::string& key, Value value) {
  std::string error;
  Store& s = TheStore();
  std::lock_guard writing(s.writes);
  {
    std::lock_guard lock(s.mutex);
    if (s.Held() && s.Depth() == 0) {
      // No wait for the lock: the value waits in memory for the retry.
      auto it = s.values.find(key);
      if (it != s.values.end() && it->second == value && !s.Unsaved(key)) return;
      s.values.insert_or_assign(key, std::move(value));
      s.KeepForRetry(key);
      if (s.RetryDue()) s.RetryUnsaved(false);
    } else if (s.PendingDeleteAll() && s.Depth() == 0) {
      s.values.insert_or_assign(key, std::move(value));
      error = s.Resync();
    } else {
      auto it = s.values.find(key);
      // Writing the value already stored changes nothing on disk; skip the commit.
      if (it != s.values.end() && it->second == value && !s.Unsaved(key)) return;
      error = s.Write(key, value);
      s.Track(key);
      s.values.insert_or_assign(key, std::move(value));
    }
  }
  LogIfAny(error);
}

}  // namespace

void Prefs::SetInt(const std::string& key, int value) { Set(key, Value{PrefType::Int, value, 0.0f, {}}); }

void Prefs::SetFloat(const std::string& key, float value) { Set(key, Value{PrefType::Float, 0, value, {}}); }

void Prefs::SetString(const std::string& key, const std::string& value) {
  Set(key, Value{PrefType::String, 0, 0.0f, value});
}

bool Prefs::HasKey(const std::string& key) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return s.values.count(key) > 0;
}

void Prefs::DeleteKey(const std::string& key) {
  std::string error;
  Store& s = TheStore();
  std::lock_guard writing(s.writes);
  {
    std::lock_guard lock(s.mutex);
    if (s.Held() && s.Depth() == 0) {
      if (s.values.erase(key) == 0 && !s.Unsaved(key)) return;
      s.KeepForRetry(key);
      if (s.RetryDue()) s.RetryUnsaved(false);
    } else if (s.PendingDeleteAll() && s.Depth() == 0) {
      s.values.erase(key);
      error = s.Resync();
    } else {
      if (s.values.erase(key) == 0 && !s.Unsaved(key)) return;
      error = s.Erase(key);
      s.Track(key);
    }
  }
  LogIfAny(error);
}

void Prefs::DeleteAll() {
  std::string error;
  Store& s = TheStore();
  std::lock_guard writing(s.writes);
  {
    std::lock_guard lock(s.mutex);
    s.values.clear();
    if (s.Held() && s.Depth() == 0) {
      // The retry brings the whole file in line with memory.
      s.unsaved.clear();
      s.SetPendingDeleteAll(true);
      if (s.RetryDue()) s.RetryUnsaved(false);
      return;
    }
    error = s.EraseAll();
    if (!s.LastRunFailed()) s.unsaved.clear();
    if (s.Depth() == 0) s.SetPendingDeleteAll(s.LastRunFailed());
  }
  LogIfAny(error);
}

void Prefs::Save() {
  std::string error;
  Store& s = TheStore();
  std::lock_guard writing(s.writes);
  {
    std::lock_guard lock(s.mutex);
    error = s.RetryUnsaved(true);
    s.Checkpoint();
  }
  LogIfAny(error);
}

void Prefs::Pump() {
  Store& s = TheStore();
  std::unique_lock writing(s.writes, std::try_to_lock);
  if (!writing) return;  // another thread is writing; the next frame retries
  std::lock_guard lock(s.mutex);
  if (s.RetryDue()) s.RetryUnsaved(false);
}

bool Prefs::IsReadOnly() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  return s.ReadOnly();
}

std::vector<PrefEntry> Prefs::All() {
  std::vector<PrefEntry> entries;
  {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    entries.reserve(s.values.size());
    for (const auto& [key, v] : s.values) entries.push_back({key, v.type, v.intValue, v.floatValue, v.stringValue});
  }
  std::sort(entries.begin(), entries.end(), [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
  return entries;
}

bool Prefs::RunInTransaction(const std::function<void()>& writes) {
  Store& s = TheStore();
  std::lock_guard writing(s.writes);
  Store::Snapshot snapshot;
  {
    std::lock_guard lock(s.mutex);
    snapshot = s.Begin();
  }
  try {
    writes();
  } catch (...) {
    std::lock_guard lock(s.mutex);
    s.End(snapshot, false);
    throw;
  }
  std::string error;
  bool ok = false;
  {
    std::lock_guard lock(s.mutex);
    error = s.End(snapshot, true);
    ok = !s.TransactionFailed() || s.KeptForRetry();
  }
  LogIfAny(error);
  return ok;
}

}  // namespace kick
