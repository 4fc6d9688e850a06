// Fault sweeps: a scenario run again and again with one guarded call failing, the first, then
// the second, and so on until a run passes without any failure injected. Every run must end
// in a success the scenario has checked, or in a failure it has seen reported; none may leave
// a memory block (global, local or the control's own heap), file, window, timer, cursor,
// accelerator table, module or GDI object behind, nor free a handle twice.
#pragma once

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <ostream>

#include "testsupport/live_counts.h"
#include "vlplatform/faults.h"

namespace sweep {

using platform::faults::Fault;

// How one run of a scenario ended. A scenario answers Succeeded only after checking that its
// result is what a fault-free run gives, and Reported only after seeing the failure told (a
// failure answer together with a message shown or recorded).
enum class Outcome { Succeeded, Reported };

using kaltest::CountLive;
using kaltest::Live;

using platform::faults::NameOf;

// A scenario prepares what it needs first, then calls Arm: from there on the planned call
// fails. Disarm ends the part under test, before the scenario checks and tidies up. Outside
// a sweep run both do nothing.
inline void Arm();
inline void Disarm();

struct Result {
  int fired = 0;  // runs in which the fault fired
  int fatal = 0;  // of them, runs that ended the process through the fatal-error box
};

namespace detail {

struct Plan {
  bool sweeping = false;
  Fault fault = Fault::Count;
  int n = 0;
};
inline Plan& CurrentPlan() {
  static Plan plan;
  return plan;
}

// What a run tells the sweep through its pipe before it ends.
enum : char { kNothingInjected = 'N', kSucceeded = 'S', kReported = 'R' };

// Runs the scenario in a child process with call n of `fault` failing, so that a fatal-error
// exit ends only that run; the child checks its own counts and gtest prints its failures.
inline void RunChild(int out, Fault fault, int n, const std::function<Outcome()>& scenario) {
  // The run's failures are gathered here and printed, whatever reporter the test has.
  ::testing::TestPartResultArray failures;
  char status = 0;
  {
    ::testing::ScopedFakeTestPartResultReporter gather(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    const Live before = CountLive();
    const size_t badBefore = platform::BadMemoryHandles();
    const int injectedBefore = platform::faults::Injected(fault);
    CurrentPlan() = {true, fault, n};
    const Outcome outcome = scenario();
    const bool injected = platform::faults::Injected(fault) > injectedBefore;
    platform::faults::ClearAll();
    EXPECT_EQ(CountLive(), before) << "left behind";
    EXPECT_EQ(platform::BadMemoryHandles(), badBefore) << "a handle freed twice or never made";
    status = !injected ? kNothingInjected : outcome == Outcome::Succeeded ? kSucceeded : kReported;
    if (!injected) {
      EXPECT_EQ(outcome, Outcome::Succeeded) << "failed with nothing injected";
    }
  }
  for (int i = 0; i < failures.size(); ++i) {
    const ::testing::TestPartResult& f = failures.GetTestPartResult(i);
    std::printf("%s:%d: Failure\n%s\n", f.file_name() ? f.file_name() : "?", f.line_number(),
                f.message());
  }
  (void)!write(out, &status, 1);
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(failures.size() > 0 ? 1 : 0);
}

}  // namespace detail

inline void Arm() {
  const detail::Plan& plan = detail::CurrentPlan();
  if (plan.sweeping) platform::faults::FailAfter(plan.fault, plan.n);
}
inline void Disarm() {
  const detail::Plan& plan = detail::CurrentPlan();
  if (plan.sweeping) platform::faults::Clear(plan.fault);
}

// Runs `scenario` in the test process without faults: it must succeed, and what the process
// makes once is then made before the counts are taken.
inline bool WarmUp(const std::function<Outcome()>& scenario) {
  platform::faults::ClearAll();
  EXPECT_EQ(scenario(), Outcome::Succeeded) << "the scenario fails without any fault";
  return !::testing::Test::HasFailure();
}

// Runs `scenario` with call n of `fault` failing for n = 0, 1, 2, ..., each run in a child
// process, until a run injects nothing. The run's own rules are checked in the child; a run
// that ends in the fatal-error exit (code 3) counts as reported. Stops at the first run that
// breaks a rule. Call WarmUp first.
inline Result Sweep(Fault fault, const std::function<Outcome()>& scenario, int limit = 2000) {
  SCOPED_TRACE(NameOf(fault));
  Result result;
  for (int n = 0; n < limit; ++n) {
    int fds[2];
    if (pipe(fds) != 0) {
      ADD_FAILURE() << "no pipe";
      return result;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child == 0) {
      close(fds[0]);
      detail::RunChild(fds[1], fault, n, scenario);
    }
    close(fds[1]);
    char status = 0;
    const bool told = read(fds[0], &status, 1) == 1;
    close(fds[0]);
    int wait = 0;
    waitpid(child, &wait, 0);
    const int code = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    if (!told && code == 3) {
      ++result.fired;
      ++result.fatal;
      continue;
    }
    if (!told || code != 0) {
      ADD_FAILURE() << "call " << n << " of " << NameOf(fault) << " failing: the run "
                    << (told ? "broke a rule" : "crashed") << " (status " << wait << ")";
      return result;
    }
    if (status == detail::kNothingInjected) return result;
    ++result.fired;
  }
  ADD_FAILURE() << "still failing calls after " << limit << " runs";
  return result;
}

// Sweeps every fault kind; a kind the scenario never reaches costs one run.
inline void SweepAll(const std::function<Outcome()>& scenario) {
  if (!WarmUp(scenario)) return;
  for (int f = 0; f < static_cast<int>(Fault::Count); ++f) {
    const Result r = Sweep(static_cast<Fault>(f), scenario);
    if (r.fired > 0)
      std::printf("[ sweep    ] %s: %d runs failed a call, %d of them fatally\n",
                  NameOf(static_cast<Fault>(f)), r.fired, r.fatal);
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace sweep
