// Files: the app's persistent data folder, its cache folder, and whole-file
// text I/O. Writes replace a file atomically, so a crash or a full disk
// mid-save leaves the previous file intact instead of half a file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kick {

namespace Files {

// $XDG_DATA_HOME/kickstand, else ~/.local/share/kickstand, unless overridden
// (the runner's data folder option, tests). Created on use.
std::filesystem::path DataFolder();
void SetDataFolder(const std::filesystem::path& folder);  // empty path: back to the default

// $XDG_CACHE_HOME/kickstand, else ~/.cache/kickstand, unless overridden. Created on use.
std::filesystem::path CacheFolder();
void SetCacheFolder(const std::filesystem::path& folder);  // empty path: back to the default

// The whole file; nullopt when it is missing, not a regular file, or unreadable.
// Never blocks on a FIFO or a device in the file's place.
std::optional<std::string> ReadAllText(const std::filesystem::path& file);

// Writes a temporary file beside the target, flushes it to disk and renames it
// over the target. False on any failure, with the target untouched; logs nothing,
// the caller decides what a failure means. The parent folder must exist.
bool WriteAllText(const std::filesystem::path& file, std::string_view text);

// Removes a file (not a folder). True when a file was removed.
bool Delete(const std::filesystem::path& file);

bool Exists(const std::filesystem::path& path);

// Removes the temporaries ("<file>.tmp-...") that writes of `file` killed half
// way left beside it, except this run's own. Returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& file);
// The same for every file of a folder (one that holds many files written
// whole, such as saved replays).
int RemoveStaleTemporariesIn(const std::filesystem::path& folder);

// An exclusive lock on a folder, held until the process ends, so that two
// games never share one data folder. Busy: another process holds it.
// Unavailable: the folder cannot be opened or locked (`error` says why); the
// caller decides whether to go on.
enum class FolderLock { Held, Busy, Unavailable };
FolderLock LockFolder(const std::filesystem::path& folder, std::string& error);

}  // namespace Files

}  // namespace kick
