#include <gtest/gtest.h>

#include <csignal>

#include "app/runner/CrashReport.h"

namespace kick {
namespace {

// A real fault, not a raised signal: the handler must let the process die of it.
void WriteThroughNull() {
  volatile int* volatile nowhere = nullptr;
  *nowhere = 1;
}

TEST(CrashReport, FatalSignalPrintsTheStackAndStillKillsWithIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  if (!InstallCrashReport()) GTEST_SKIP() << "a sanitizer build reports crashes itself";
  struct Case {
    int sig;
    const char* said;
  };
  for (Case c : {Case{SIGSEGV, "kickstand: crashed on SIGSEGV; the stack:"},
                 Case{SIGBUS, "kickstand: crashed on SIGBUS; the stack:"},
                 Case{SIGABRT, "kickstand: crashed on SIGABRT; the stack:"}})
    EXPECT_EXIT(std::raise(c.sig), testing::KilledBySignal(c.sig), c.said);
  EXPECT_EXIT(WriteThroughNull(), testing::KilledBySignal(SIGSEGV), "kickstand: crashed on SIGSEGV; the stack:");
}

}  // namespace
}  // namespace kick
