/*
 * Tests the host that runs the GUI thread's events while waiting. WaitUntil runs events until its
 * condition holds, Post hands work from any thread to that thread, and ProcessPending runs only
 * what is already queued. Waits may nest, and the inner one returns first.
 */
#include "base/qt/qt_host.h"

#include <gtest/gtest.h>

#include "tests/support/core_application.h"

#include <QCoreApplication>
#include <QTimer>
#include <thread>

namespace {

class QtHostTest : public ::testing::Test {
 protected:
  // QTimer and the event loop need a QCoreApplication, so one is made once for the whole suite,
  // before any test builds a host.
  static void SetUpTestSuite() { testing_support::EnsureCoreApplication(); }
};

TEST_F(QtHostTest, WaitEndsWhenAHandlerSetsTheFlag) {
  base::QtHost host;
  bool done = false;
  // The flag can change only inside the event loop, so a true result shows that WaitUntil ran
  // events while it waited.
  QTimer::singleShot(20, [&] { done = true; });
  EXPECT_TRUE(host.WaitUntil([&] { return done; }));
  EXPECT_TRUE(done);
}

TEST_F(QtHostTest, WorkPostedFromAnotherThreadRunsOnTheGuiThreadAndEndsTheWait) {
  base::QtHost host;
  bool done = false;
  std::thread::id ran_on;
  std::thread worker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    host.Post([&] {
      ran_on = std::this_thread::get_id();
      done = true;
    });
  });
  EXPECT_TRUE(host.WaitUntil([&] { return done; }));
  worker.join();
  // The work ran on the test's own thread, where WaitUntil was called, not on the worker that
  // posted it.
  EXPECT_EQ(ran_on, std::this_thread::get_id());
}

TEST_F(QtHostTest, NestedWaitsEndLastInFirstOut) {
  base::QtHost host;
  bool outer_done = false;
  bool inner_done = false;
  std::vector<std::string> order;
  QTimer::singleShot(10, [&] {
    // Runs inside the outer wait: opens an inner one and ends the outer's condition first.
    outer_done = true;
    QTimer::singleShot(30, [&] { inner_done = true; });
    // This inner wait must return before the handler can, so "inner" is recorded before "outer"
    // even though outer_done is already true.
    host.WaitUntil([&] { return inner_done; });
    order.push_back("inner");
  });
  host.WaitUntil([&] { return outer_done; });
  order.push_back("outer");
  EXPECT_EQ(order, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(QtHostTest, ProcessPendingRunsPostedWorkOnce) {
  base::QtHost host;
  int runs = 0;
  host.Post([&] { ++runs; });
  host.ProcessPending();
  EXPECT_EQ(runs, 1);
}

}  // namespace
