/*
 * Checks that closures queued from one or several threads run later, on the thread that calls
 * Drain, in the order they were queued. The queue is static state shared by the whole process, so
 * the fixture empties it before and after a test. Tests capture locals by reference, drain, then
 * read those locals and the pending count.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/JobQueue.h"
#include "platform/Log.h"

namespace {

using namespace kick;

class JobQueueTest : public ::testing::Test {
 protected:
  void SetUp() override { JobQueue::Clear(); }
  // The requeueing test returns with one job pending that refers to its dead locals. Clear drops
  // it without running it.
  void TearDown() override { JobQueue::Clear(); }
};

TEST_F(JobQueueTest, Drain_RunsQueuedJobsInOrderOnce) {
  std::vector<int> ran;
  for (int i = 0; i < 3; ++i) JobQueue::Enqueue([&ran, i] { ran.push_back(i); });
  EXPECT_EQ(JobQueue::Pending(), 3u);
  EXPECT_TRUE(ran.empty());

  JobQueue::Drain();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(JobQueue::Pending(), 0u);

  JobQueue::Drain();
  EXPECT_EQ(ran.size(), 3u);
}

TEST_F(JobQueueTest, Drain_JobQueuedByAJobRunsNextFrame) {
  int frames = 0;
  // Queues itself on each run, so a Drain that looped until the queue was empty would never
  // return.
  std::function<void()> again = [&] {
    ++frames;
    JobQueue::Enqueue(again);
  };
  JobQueue::Enqueue(again);
  JobQueue::Drain();
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(JobQueue::Pending(), 1u);
  JobQueue::Drain();
  EXPECT_EQ(frames, 2);
}

TEST_F(JobQueueTest, Enqueue_FromWorkerThreadsAllRunOnDrain) {
  std::atomic<int> queued{0};
  int ran = 0;  // only touched by the draining thread, as game state is
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t)
    workers.emplace_back([&] {
      for (int i = 0; i < 250; ++i) {
        JobQueue::Enqueue([&ran] { ++ran; });
        ++queued;
      }
    });
  // Draining while workers still queue: nothing is lost or run twice.
  while (queued < 1000) JobQueue::Drain();
  for (auto& w : workers) w.join();
  // The counter rises after Enqueue, so at 1000 all jobs are queued, but the last may have missed
  // the loop's final Drain.
  JobQueue::Drain();
  EXPECT_EQ(ran, 1000);
}

TEST_F(JobQueueTest, Clear_DropsJobsNotYetRun) {
  bool ran = false;
  JobQueue::Enqueue([&] { ran = true; });
  JobQueue::Clear();
  EXPECT_EQ(JobQueue::Pending(), 0u);
  JobQueue::Drain();
  EXPECT_FALSE(ran);
}

TEST_F(JobQueueTest, Drain_FailingJobDoesNotStopTheOthers) {
  LogCapture log;
  bool afterRan = false;
  JobQueue::Enqueue([] { throw std::runtime_error("reward service gone"); });
  JobQueue::Enqueue([&] { afterRan = true; });
  JobQueue::Drain();
  EXPECT_TRUE(afterRan);
  EXPECT_TRUE(log.Contains("reward service gone"));
}

TEST_F(JobQueueTest, Enqueue_EmptyJobIsIgnored) {
  JobQueue::Enqueue(nullptr);
  EXPECT_EQ(JobQueue::Pending(), 0u);
  JobQueue::Drain();
}

}  // namespace
