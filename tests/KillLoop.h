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
// scene); `work` runs for ever after it. The child says when its first `work`
// is done, and the kill falls 0..40 ms after that: on a slow or loaded
// machine (a sanitizer build beside a parallel test run) a kill timed from
// the fork alone can land before the child has written anything at all.
inline void KillAtRandomMoments(int rounds, unsigned seed, const std::function<void()>& setUp,
                                const std::function<void()>& work, const std::function<void(int round)>& check) {
  std::mt19937 rng(seed);
  for (int round = 0; round < rounds; ++round) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      setUp();
      work();
      char one = 1;
      (void)!write(ready[1], &one, 1);
      close(ready[1]);
      for (;;) work();
    }
    close(ready[1]);
    char got = 0;
    ASSERT_EQ(read(ready[0], &got, 1), 1) << "the child died before its first write";
    close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 40000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    check(round);
  }
}

}  // namespace kick::test
