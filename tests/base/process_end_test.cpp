#include "base/process_end.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

TEST(EndProcess, RunsTheHooksLastFirstAndExits) {
  EXPECT_EXIT(
      {
        base::AddProcessEndHook([] { std::fputs("first\n", stderr); });
        base::AddProcessEndHook([] { std::fputs("second\n", stderr); });
        base::EndProcess(3);
      },
      ::testing::ExitedWithCode(3), "second\nfirst\n");
}

TEST(EndProcess, DoesNotWaitForAStreamAnotherThreadIsReading) {
  // A library thread blocked reading its socket holds its stream's lock; ending
  // the process must not wait for that lock (it would wait for ever). The child
  // sets that up and ends; the parent gives it five seconds.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) ::_exit(2);
    std::FILE* reading = ::fdopen(pipe_ends[0], "r");
    std::thread([reading] { std::fgetc(reading); }).detach();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    base::EndProcess(7);
  }
  int status = 0;
  pid_t ended = 0;
  for (int i = 0; i < 500 && ended == 0; ++i) {
    ended = ::waitpid(child, &status, WNOHANG);
    if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (ended == 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    FAIL() << "the process did not end";
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
}

}  // namespace
