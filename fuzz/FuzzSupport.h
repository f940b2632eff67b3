// FuzzSupport: what every fuzz target shares. A target feeds one input to the
// reader the game uses for one kind of file and checks what the game promises
// of it: the file is refused with a message, or it is loaded and every value
// is within its bounds. A broken promise stops the process with a message, as
// a sanitizer report would, so the fuzzer keeps the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace kick {
class Engine;
}

namespace kick::fuzz {

// A folder of this process's own under the system's temporary folder, made
// on first use and removed at exit. Readers that open files get them here.
const std::filesystem::path& Scratch();

// An empty folder `name` under Scratch(), emptied again at every call: what
// one input left behind (moved-aside files, temporaries) never meets the next.
std::filesystem::path FreshFolder(const std::string& name);

// Writes `bytes` as the file (replacing it); stops the process when it cannot.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

// A new engine for this input (the previous one and all its objects gone),
// with an in-memory settings store (unless `memoryStore` is false: the store
// opened is kept), cleared input and a fixed random seed, as the tests'
// fixture starts. Stays until the next call.
Engine& FreshEngine(bool memoryStore = true);

[[noreturn]] void Broken(const char* what, const char* file, int line);

inline std::string_view Bytes(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace kick::fuzz

#define FUZZ_EXPECT(condition) \
  ((condition) ? (void)0 : ::kick::fuzz::Broken(#condition, __FILE__, __LINE__))
