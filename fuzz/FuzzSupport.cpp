#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <system_error>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/JobQueue.h"
#include "platform/Prefs.h"
#include "platform/Random.h"

namespace kick::fuzz {

namespace {

// An empty folder at that path, or the run stops: a target cannot check
// anything without somewhere to write.
std::filesystem::path EmptyFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "fuzz: cannot make %s: %s\n", folder.c_str(), ec.message().c_str());
    std::abort();
  }
  return folder;
}

std::filesystem::path MakeScratch() {
  std::error_code ec;
  return EmptyFolder(std::filesystem::temp_directory_path(ec) / ("kickstand-fuzz-" + std::to_string(getpid())));
}

struct ScratchFolder {
  std::filesystem::path path = MakeScratch();
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

const std::filesystem::path& Scratch() {
  static ScratchFolder folder;
  return folder.path;
}

std::filesystem::path FreshFolder(const std::string& name) { return EmptyFolder(Scratch() / name); }

Engine& FreshEngine(bool memoryStore) {
  // Never destroyed at exit: the engine's objects unregister from statics
  // that may already be gone by then. Reachable to the end, so no leak.
  static Engine* engine = nullptr;
  delete engine;
  engine = nullptr;
  if (memoryStore) Prefs::OpenInMemory();
  Input::Reset();
  JobQueue::Clear();
  Random::InitState(12345);
  engine = new Engine();
  return *engine;
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "fuzz: cannot write %s\n", file.c_str());
    std::abort();
  }
}

void Broken(const char* what, const char* file, int line) {
  std::fprintf(stderr, "fuzz: broken promise at %s:%d: %s\n", file, line, what);
  std::abort();
}

}  // namespace kick::fuzz
