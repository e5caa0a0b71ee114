#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A fixed set of threads running queued jobs in arrival order.
class WorkerPool {
public:
    WorkerPool(int threads, std::size_t maxQueued);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // False (and `job` not run) when the queue is full or the pool is stopping.
    bool submit(std::function<void()> job);
    // Runs what is queued, then joins the threads; later submits are refused.
    void stop();

private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t maxQueued_;
    bool stopping_ = false;
};
