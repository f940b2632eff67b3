#include "app/runner/CrashReport.h"

#include <csignal>
#include <cstring>

#if defined(__has_include)
#if __has_include(<execinfo.h>) && __has_include(<unistd.h>)
#include <execinfo.h>
#include <unistd.h>
#define KICK_CRASH_REPORT 1
#endif
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#undef KICK_CRASH_REPORT
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#undef KICK_CRASH_REPORT
#endif
#endif

namespace kick {

#ifdef KICK_CRASH_REPORT

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// A stack overflow leaves no stack to report on: the handler runs on its own.
alignas(16) char altStack[64 * 1024];

void Write(const char* text) {
  size_t left = std::strlen(text);
  while (left > 0) {
    ssize_t n = ::write(STDERR_FILENO, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<size_t>(n);
  }
}

const char* SignalName(int sig) {
  switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "a fatal signal";
  }
}

// Only what is safe inside a signal handler: write(2) and backtrace, whose
// library was loaded at install time.
void OnFatalSignal(int sig) {
  Write("kickstand: crashed on ");
  Write(SignalName(sig));
  Write("; the stack:\n");
  void* frames[64];
  int count = backtrace(frames, 64);
  backtrace_symbols_fd(frames, count, STDERR_FILENO);
  // SA_RESETHAND put the default action back: the process now dies of the
  // signal as it would have without this report.
  ::raise(sig);
}

}  // namespace

bool InstallCrashReport() {
  static bool installed = false;
  if (installed) return true;
  installed = true;
  // backtrace loads libgcc on first use, which is not safe in a handler.
  void* warm[1];
  backtrace(warm, 1);
  stack_t stack{};
  stack.ss_sp = altStack;
  stack.ss_size = sizeof altStack;
  sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_ONSTACK | SA_NODEFER;
  for (int sig : kSignals) sigaction(sig, &action, nullptr);
  return true;
}

#else

bool InstallCrashReport() { return false; }

#endif

}  // namespace kick
