/*
 * Picks the content folder afresh on each call, so a later Set takes effect at the next Get or
 * File.
 */
#include "platform/ContentFolder.h"

#include <mutex>

namespace kick::ContentFolder {

namespace {
std::mutex mutex;
std::filesystem::path chosen;
}  // namespace

std::filesystem::path Get() {
  {
    std::lock_guard lock(mutex);
    if (!chosen.empty()) return chosen;
  }
  // The error code overload keeps a failed lookup from throwing; it just counts as no folder.
  std::error_code ec;
  if (std::filesystem::is_directory("content", ec)) return "content";
#ifdef KICKSTAND_SOURCE_CONTENT
  return KICKSTAND_SOURCE_CONTENT;
#else
  return "content";
#endif
}

void Set(const std::filesystem::path& folder) {
  std::lock_guard lock(mutex);
  chosen = folder;
}

// Pass relative paths: joining an absolute one would replace the folder.
std::filesystem::path File(std::string_view relativePath) { return Get() / std::filesystem::path(relativePath); }

}  // namespace kick::ContentFolder
