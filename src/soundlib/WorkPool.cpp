/*
 * Runs the numbered tasks of one job on worker threads and on the caller: begun_ hands out indices
 * under mutex_, workers sleep on work_ until one is left, and done_ wakes Wait whenever a task
 * ends.
 */
#include "soundlib/WorkPool.h"

#include <algorithm>
#include <system_error>

namespace soundlib {

WorkPool::~WorkPool() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    // With count_ equal to begun_ no further task begins, so the joins below wait only for tasks
    // already running.
    count_ = begun_;  // nothing more begins
  }
  work_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void WorkPool::Start(int count, std::function<void(int)> task) {
  // The earlier job is finished first, its unbegun tasks run here, so task_ is never replaced
  // under a running task.
  Wait();
  {
    std::lock_guard lock(mutex_);
    task_ = std::move(task);
    count_ = count;
    begun_ = 0;
  }
  StartThreads(count);
  work_.notify_all();
}

void WorkPool::Add(int more) {
  int count = 0;
  {
    std::lock_guard lock(mutex_);
    count_ += more;
    count = count_;
  }
  StartThreads(count);
  work_.notify_all();
}

void WorkPool::StartThreads(int count) {
  // One fewer than the cores, but at least one.
  const int others = std::max(2, static_cast<int>(std::thread::hardware_concurrency())) - 1;
  try {
    while (static_cast<int>(threads_.size()) < std::min({wanted_, count, others}))
      threads_.emplace_back([this] { Work(); });
  } catch (const std::system_error&) {
    // Fewer threads (or none): Wait runs what they do not.
  }
}

bool WorkPool::RunNext(std::unique_lock<std::mutex>& lock) {
  if (begun_ >= count_) return false;
  const int index = begun_++;
  ++running_;
  // Unlocked while the task runs, so other threads can take indices and Add can grow count_
  // meanwhile.
  lock.unlock();
  task_(index);
  lock.lock();
  --running_;
  done_.notify_all();
  return true;
}

void WorkPool::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return stop_ || begun_ < count_; });
    if (stop_) return;
    RunNext(lock);
  }
}

void WorkPool::Wait(bool giveUp) {
  std::unique_lock lock(mutex_);
  // Drops the tasks not yet begun; those already running are still waited for below.
  if (giveUp) count_ = begun_;
  while (RunNext(lock)) {
  }
  done_.wait(lock, [this] { return running_ == 0; });
}

}  // namespace soundlib
