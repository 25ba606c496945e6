#include "uBlockPool.h"

#include <algorithm>

TBlockPool &TBlockPool::instance()
{
    static TBlockPool pool(int(std::max(1u, std::thread::hardware_concurrency())) - 1);
    return pool;
}

std::future<void> TBlockPool::aside(std::function<void()> work)
{
    return std::async(std::launch::async, std::move(work));
}

TBlockPool::TBlockPool(int threads)
{
    for (int i = 0; i < threads; ++i)
        m_threads.emplace_back([this] { loop(); });
}

TBlockPool::~TBlockPool()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    for (std::thread &t : m_threads)
        t.join();
}

// One item of the job, when one is left to begin; false otherwise.
bool TBlockPool::runOne(Job &job)
{
    const int i = job.next.fetch_add(1, std::memory_order_relaxed);
    if (i >= job.count)
        return false;
    job.work(i);
    job.done.fetch_add(1, std::memory_order_release);
    return true;
}

void TBlockPool::start(Job &job)
{
    job.next.store(0, std::memory_order_relaxed);
    job.done.store(0, std::memory_order_relaxed);
    job.queued = job.count > 1 && !m_threads.empty(); // a single item is the caller's
    if (!job.queued)
        return;
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(&job);
    }
    m_wake.notify_all();
}

void TBlockPool::finish(Job &job)
{
    while (runOne(job)) {
    }
    if (!job.queued)
        return;
    std::unique_lock lock(m_mutex);
    // Taken off the queue here at the latest, so that no thread looks at it
    // once it is gone.
    if (const auto it = std::find(m_queue.begin(), m_queue.end(), &job); it != m_queue.end())
        m_queue.erase(it);
    m_done.wait(lock, [&] { return job.done.load(std::memory_order_acquire) == job.count; });
    job.queued = false;
}

void TBlockPool::loop()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stop || !m_queue.empty(); });
        if (m_stop)
            return;
        Job &job = *m_queue.front();
        const int i = job.next.fetch_add(1, std::memory_order_relaxed);
        if (i + 1 >= job.count) // this thread begins the last item: nothing more to hand out
            m_queue.pop_front();
        if (i >= job.count)
            continue;
        lock.unlock();
        job.work(i);
        const bool last = job.done.fetch_add(1, std::memory_order_acq_rel) + 1 == job.count;
        lock.lock();
        if (last)
            m_done.notify_all();
    }
}
