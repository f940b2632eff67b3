// JobQueue: the main-thread job queue. Ad and analytics notifications arrive
// on their own threads; whatever they want done to the game is queued here
// and run by the frame loop, which calls Drain() once per frame on the main
// thread. Game logic therefore never needs a lock.
#pragma once

#include <cstddef>
#include <functional>

namespace kick {

namespace JobQueue {

// Any thread. An empty function is ignored.
void Enqueue(std::function<void()> job);

// Main thread, once per frame. Runs the jobs queued before the call, in the
// order they were queued; a job queued while draining waits for the next
// frame, so a job that re-queues itself cannot stall the frame.
void Drain();

size_t Pending();

// Drops every job not yet started (scene teardown, tests).
void Clear();

}  // namespace JobQueue

}  // namespace kick
