// Kills a child at random moments of a write it repeats for ever, and checks
// after each kill what a player would find on the next start. The child runs
// `work` over and over; after every SIGKILL the parent runs `check`, which
// asserts the invariant of the write ("all of it or nothing").
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>

namespace kick::test {

// A fresh folder for one kill test; removed again by the caller.
inline std::filesystem::path KillFolder(const std::string& name) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("kickstand-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// `setUp` runs once in each child before the loop (open the store, build the
// scene); `work` runs for ever after it. The kill falls 20..60 ms into a
// child's life, after its set-up for the small scenes these tests build.
inline void KillAtRandomMoments(int rounds, unsigned seed, const std::function<void()>& setUp,
                                const std::function<void()>& work, const std::function<void(int round)>& check) {
  std::mt19937 rng(seed);
  for (int round = 0; round < rounds; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      setUp();
      for (;;) work();
    }
    std::this_thread::sleep_for(std::chrono::microseconds(20000 + rng() % 40000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    check(round);
  }
}

}  // namespace kick::test
