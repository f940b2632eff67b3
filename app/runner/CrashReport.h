// CrashReport: a fatal signal (a segfault, a bus error, an abort) prints what
// was running to standard error before the process dies of it, so a crash seen
// once on a loaded machine or in CI can be traced from its log alone. The
// process still dies of the same signal: its exit status stays what a shell
// and a test runner expect (139 for a segfault). The frames are printed as
// binary(+offset): `addr2line -f -C -e kickstand OFFSET` names the function.
#pragma once

namespace kick {

// Once, early in main. False, doing nothing, in a sanitizer build (whose own
// report is the better one) or where the C library cannot walk the stack.
bool InstallCrashReport();

}  // namespace kick
