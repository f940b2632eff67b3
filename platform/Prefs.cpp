#include "platform/Prefs.h"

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
#include "platform/PrefsStore.h"

namespace kick {

namespace fs = std::filesystem;

using prefs_detail::busyTimeoutMs;
using prefs_detail::OpenResult;
using prefs_detail::Store;
using prefs_detail::TheStore;
using prefs_detail::Value;

namespace {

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
