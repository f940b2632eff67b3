/*
 * Keeps the settings in a map in memory and mirrors them to one SQLite table. Opening checks the
 * file, prepares the statements and loads the rows; after that Write, Erase and EraseAll change
 * only the file, and the caller changes the map. Outside a transaction a failed statement shows in
 * lastRunFailed_; inside one it sets txFailed_, and End settles the whole group. The unsaved keys
 * and pendingDeleteAll_ mark where the file lags behind memory, until RetryUnsaved or Resync
 * catches up. No method here locks the store's mutex; Prefs does so before calling in.
 */
#include "platform/PrefsStore.h"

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

namespace kick::prefs_detail {

// Atomic because Prefs::SetBusyTimeout stores it without taking the store's mutex. It is read when
// a connection opens and again when RetryUnsaved puts the timeout back.
std::atomic<int> busyTimeoutMs{2000};

namespace {

// The type column's values; they are on disk, never renumber them.
int TypeCode(PrefType type) {
  switch (type) {
    case PrefType::Int: return 0;
    case PrefType::Float: return 1;
    case PrefType::String: return 2;
  }
  return 0;
}

// Empty for a code not listed here; LoadRow then skips the row instead of guessing a type.
std::optional<PrefType> TypeFromCode(sqlite3_int64 code) {
  switch (code) {
    case 0: return PrefType::Int;
    case 1: return PrefType::Float;
    case 2: return PrefType::String;
    default: return std::nullopt;
  }
}

// Another connection (another program) holds the file's lock.
bool IsHeldCode(int rc) {
  // Connections here return extended codes, which carry the primary code in the low byte:
  // SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY.
  int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool IsCorruptCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

// On any result but Ok the connection is closed again and db_ is null, so the caller can try
// another way to open at once. Corrupt tells Prefs::Open to rescue and replace the file, Failed to
// leave it where it is.
OpenResult Store::TryOpen(const fs::path& file, std::string& error) {
  // NOMUTEX leaves out SQLite's own locking of the connection; the store's mutex, held by the
  // caller, takes its place.
  int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) return Fail(rc, error);
  sqlite3_extended_result_codes(db_, 1);
  // Set before the first statement, since switching the journal mode may already have to wait for
  // another program's lock.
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

  // The value column has no declared type, so SQLite converts nothing: an integer, a double or a
  // text stays as Write bound it, and the type column says how to read it back.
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

  // LoadAll finalizes the select whether it succeeds or not, so it must not be used after this.
  if (OpenResult r = LoadAll(select, error); r != OpenResult::Ok) return r;
  failureLogged_ = false;
  // SQLite opens a file it may not write read-only without a word; every
  // write would then fail. Known now, it is a read-only store.
  readOnly_ = sqlite3_db_readonly(db_, "main") == 1;
  // Here the text comes with an Ok result; Prefs::Open uses it as the reason in its read-only
  // message.
  if (readOnly_) error = "the file cannot be written";
  return OpenResult::Ok;
}

// Tries a normal read-only connection first, which respects locks and reads the write-ahead log.
// If that fails, immutable=1 reads the main file alone, with no locks and no shared-memory file,
// which can work where nothing may be created beside it. Each failed attempt has closed its
// connection before the next starts, and the last result is returned.
OpenResult Store::TryOpenReadOnly(const fs::path& file, std::string& error) {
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
    // The write statements are never prepared on this path. This flag is what makes Write, Erase
    // and EraseAll return before they would touch a null statement.
    readOnly_ = true;
    return OpenResult::Ok;
  }
  return result;
}

// Fills the map with the rows that can still be read and returns how many there are. Unlike
// LoadAll, it keeps what it has when a scan stops on an error.
size_t Store::Rescue(const fs::path& file) {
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
    // The table is stored in key order, so rows come out until a scan hits the damage. With keys a
    // to f and d unreadable, the first scan gives a, b, c and the second f, e. On a table that
    // reads whole, the second scan stops at the first key already in the map.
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
    // The second mode is tried only if the first could not open the file or prepare the select.
    if (read) break;
  }
  return values.size();
}

// Leaves values and unsaved alone; callers clear them when they should go. Anything still to be
// saved must be retried before this, as it needs the connection. Calling it twice is harmless,
// since the pointers are nulled and SQLite ignores a null statement.
void Store::CloseLocked() {
  readOnly_ = false;
  pendingDeleteAll_ = false;
  held_ = false;
  // Statements go before the connection: sqlite3_close refuses to close one that still has
  // statements.
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  sqlite3_finalize(eraseAll_);
  upsert_ = erase_ = eraseAll_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

// Call it right after Write or Erase, whose outcome it reads from lastRunFailed_. Inside a
// transaction that flag stays false, so the key's mark is dropped here; Restore brings it back if
// the group is undone.
void Store::Track(const std::string& key) {
  if (lastRunFailed_) unsaved.insert(key);
  else if (!unsaved.empty()) unsaved.erase(key);
}

std::string Store::Write(const std::string& key, const Value& value) {
  // Cleared before the early return, so a store with no file to write never marks a key as
  // unsaved.
  lastRunFailed_ = false;
  if (!db_ || readOnly_) return {};
  // SQLITE_STATIC makes SQLite borrow the caller's bytes without copying. That works because Run
  // finishes the statement and clears the bindings before the caller's strings can go away.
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

std::string Store::Erase(const std::string& key) {
  lastRunFailed_ = false;
  if (!db_ || readOnly_) return {};
  sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  return Run(erase_);
}

std::string Store::EraseAll() {
  lastRunFailed_ = false;
  if (!db_ || readOnly_) return {};
  return Run(eraseAll_);
}

// Replaces the whole table with the map, in its own transaction or as part of one already running.
// On failure the old rows stay and pendingDeleteAll_ is left as it was, so a later call can try
// again.
std::string Store::Resync() {
  lastRunFailed_ = false;
  if (!db_ || readOnly_) return {};
  const bool outer = depth_ == 0;
  // IMMEDIATE takes the write lock at the start, so a file held by another program fails here and
  // not halfway through the rows.
  if (outer && sqlite3_exec(db_, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK) return RunFailed();
  // With depth_ above zero, Run records a failure in txFailed_ instead of reporting each
  // statement.
  ++depth_;  // the statements below join this transaction
  const bool wasFailed = txFailed_;
  txFailed_ = false;
  Run(eraseAll_);
  for (const auto& [key, value] : values) {
    if (txFailed_) break;
    Write(key, value);
  }
  const bool failed = txFailed_;
  // When joined to an outer transaction, a failure here must fail that one too; otherwise End
  // would commit an emptied or half-filled table.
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
    // The message is read before the rollback, which would replace it. Some errors, such as a full
    // disk, can end the transaction by themselves, and a ROLLBACK would then be an error of its
    // own, hence the autocommit test.
    std::string error = RunFailed();
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
    return error;
  }
  pendingDeleteAll_ = false;
  unsaved.clear();
  return {};
}

// With wait false the busy timeout is zero during the attempt, so Pump does not stall a frame on
// another program's lock. It does nothing inside a transaction, where BEGIN would fail.
std::string Store::RetryUnsaved(bool wait) {
  if (!db_ || readOnly_ || depth_ > 0) return {};
  if (unsaved.empty() && !pendingDeleteAll_) {
    held_ = false;
    return {};
  }
  if (!wait) sqlite3_busy_timeout(db_, 0);
  std::string error;
  // Resync writes the whole map, so it covers the unsaved keys as well.
  if (pendingDeleteAll_) {
    error = Resync();
  } else if (sqlite3_exec(db_, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK) {
    error = RunFailed();
  } else {
    ++depth_;  // the statements below join this transaction
    txFailed_ = false;
    // Only keys are remembered; the map gives the latest state. A key set to 5 and then 7 while
    // waiting is written once, as 7, and one deleted meanwhile is erased.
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
  // Whatever the reason for a failure, the rest stays queued and the next attempt is due after
  // kRetryEvery.
  held_ = !unsaved.empty() || pendingDeleteAll_;
  if (held_) retryAt_ = std::chrono::steady_clock::now() + kRetryEvery;
  return error;
}

std::string Store::HeldMessage() {
  if (heldLogged_) return {};
  heldLogged_ = true;
  return "Settings store is held by another program; settings are kept and saved once it is free";
}

void Store::Checkpoint() {
  // PASSIVE copies what it can without waiting for readers or writers; the rest stays in the log
  // for a later checkpoint.
  if (db_ && depth_ == 0) sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

// Each call must be paired with one End, given the snapshot returned here. A failure to start is
// not reported now: the writes go on in memory and End decides what becomes of them.
Store::Snapshot Store::Begin() {
  // Copied before Resync below can clear the marks, so undoing the group brings them back too.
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
    // The outermost level is a real transaction; deeper ones are savepoints named by depth, so the
    // first nested one is level2. End builds the same name from depth_ before lowering it.
    std::string sql = depth_ == 1 ? "BEGIN IMMEDIATE;" : "SAVEPOINT level" + std::to_string(depth_) + ";";
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) FailTransaction();
    // The file first catches up with a DeleteAll that failed earlier, in
    // this same transaction.
    else if (pendingDeleteAll_ && !readOnly_) Resync();
  }
  return snapshot;
}

std::string Store::End(Snapshot& snapshot, bool keep) {
  const int level = depth_--;
  if (level > 1) {
    if (!keep) {
      // After a failure the file side is skipped, as the savepoint may not exist; memory is still
      // restored below.
      if (db_ && !readOnly_ && !txFailed_) {
        std::string name = "level" + std::to_string(level);
        // ROLLBACK TO undoes the writes but leaves the savepoint open, so RELEASE has to follow.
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
  // Also true for a store with no file to write, where nothing can fail and the writes stay in
  // memory.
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

// Takes over the select and finalizes it on both paths, before Fail closes the connection. It is
// all or nothing: an error midway empties the map again.
OpenResult Store::LoadAll(sqlite3_stmt* select, std::string& error) {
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

// Percent-encodes the path for a file: URI, where a raw ? or # would end it and a % would start an
// escape. A space, 0x20, has the halves 2 and 0 and becomes %20.
std::string Store::UriPath(const fs::path& file) {
  std::string out;
  // Unsigned, because isalnum is undefined for negative values and the shift below must give an
  // index from 0 to 15.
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

// For failed BEGIN and COMMIT calls, which do not go through Run. The text is returned once; later
// failures give an empty string until TryOpen succeeds again.
std::string Store::RunFailed() {
  lastRunFailed_ = true;
  if (failureLogged_) return {};
  failureLogged_ = true;
  return std::string("Settings store could not save a setting (later failures are not logged): ") +
         sqlite3_errmsg(db_);
}

OpenResult Store::Fail(int rc, std::string& error, bool corrupt) {
  // Read before closing, as the message belongs to the connection. SQLite gives no connection at
  // all when it runs out of memory; then the code's general text is used.
  error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  CloseLocked();
  return corrupt || IsCorruptCode(rc) ? OpenResult::Corrupt : OpenResult::Failed;
}

OpenResult Store::IntegrityCheck(std::string& error) {
  sqlite3_stmt* check = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1);", -1, &check, nullptr);
  if (rc != SQLITE_OK) return Fail(rc, error, (rc & 0xff) == SQLITE_ERROR);  // a schema SQLite cannot read
  rc = sqlite3_step(check);
  // A sound database gives a single row reading ok. The text belongs to the statement, so it is
  // compared before finalize.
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

bool Store::Prepare(const char* sql, sqlite3_stmt** statement) {
  return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
}

// Adds the current row to the map, replacing an entry with the same key. The text is fetched
// before its byte count, and the count is passed on, so strings with zero bytes inside stay whole.
void Store::LoadRow(sqlite3_stmt* select) {
  auto type = TypeFromCode(sqlite3_column_int64(select, 1));
  if (!type) return;  // written by a later version; leave it alone
  auto keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
  std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
  Value v;
  v.type = *type;
  switch (*type) {
    case PrefType::Int: {
      // Read as 64 bits and clamped: 3000000000 becomes 2147483647, where a 32-bit read would cut
      // it to a negative number.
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

// Moves the contents out, so a snapshot can be restored only once.
void Store::Restore(Snapshot& snapshot) {
  values = std::move(snapshot.values);
  unsaved = std::move(snapshot.unsaved);
  pendingDeleteAll_ = snapshot.pendingDeleteAll;
}

void Store::FailTransaction() {
  // Only the first failure is kept, since later ones may just follow from it. It also decides the
  // group's fate: a lock held elsewhere means a later retry, anything else means the group is
  // undone.
  if (!txFailed_) {
    txError_ = sqlite3_errmsg(db_);
    txHeld_ = IsHeldCode(sqlite3_errcode(db_));
  }
  txFailed_ = true;
}

// Runs a bound statement that returns no rows, so one step completes it. Inside a transaction the
// result goes to FailTransaction and the returned text is empty; outside, it sets lastRunFailed_
// and may return a message to log.
std::string Store::Run(sqlite3_stmt* statement) {
  // Once one statement has failed the group cannot be committed, so the rest are skipped. The
  // bindings are still cleared, as they point into the caller's strings.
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

// Built on first use, and C++ makes that safe when several threads arrive at once.
Store& TheStore() {
  static Store store;
  return store;
}

}  // namespace kick::prefs_detail
