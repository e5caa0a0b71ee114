/*
 * Holds two process-wide objects: the set of receivers, which has no lock, and a queue of reports
 * guarded by its own mutex. Posting threads only append to the queue; runQueued takes the whole
 * batch and runs it on its caller's thread.
 */
#include "framework/Bridge/PlatformEvents.h"

#include <deque>

namespace {
struct ReportQueue {
    std::mutex mutex;
    std::deque<std::function<void()>> reports;
};

ReportQueue& queued() {
    static ReportQueue queue;
    return queue;
}
}  // namespace

PlatformEvents& PlatformEvents::get() {
    static PlatformEvents events;
    return events;
}

void PlatformEvents::reset() {
    get() = PlatformEvents();
    ReportQueue& q = queued();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.reports.clear();
}

void PlatformEvents::postToFrameLoop(std::function<void()> report) {
    // Calling an empty std::function throws, so one is never queued.
    if (!report) return;
    ReportQueue& q = queued();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.reports.push_back(std::move(report));
}

int PlatformEvents::runQueued() {
    ReportQueue& q = queued();
    std::deque<std::function<void()>> due;
    {
        // The mutex is not recursive: a report that posts while it was held would deadlock.
        std::lock_guard<std::mutex> lock(q.mutex);
        due.swap(q.reports);
    }
    // Run outside the lock: a report may queue another one (it runs next frame).
    for (auto& report : due) report();
    // Counts this batch only: two reports, one of which posts a third, give 2.
    return static_cast<int>(due.size());
}

std::size_t PlatformEvents::getQueuedCount() {
    ReportQueue& q = queued();
    std::lock_guard<std::mutex> lock(q.mutex);
    return q.reports.size();
}
