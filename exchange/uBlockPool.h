// The threads on which the movement archive deflates and inflates its blocks.
// Every block of the archive is a zlib stream of its own, so the blocks of a
// file can be packed side by side and still come out byte for byte as one
// thread would write them; the archive keeps reading, ordering and checking
// them on its own thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

class TBlockPool {
public:
    // work(i) for every i in [0, count), on the pool's threads.
    struct Job {
        std::function<void(int)> work;
        int count = 0;
        std::atomic<int> next{0};
        std::atomic<int> done{0};
        bool queued = false;
    };

    // The pool of the process: one thread less than the machine has cores,
    // since the caller works too while it waits.
    static TBlockPool &instance();

    explicit TBlockPool(int threads);
    ~TBlockPool();
    TBlockPool(const TBlockPool &) = delete;
    TBlockPool &operator=(const TBlockPool &) = delete;

    // Runs `work` on a thread of its own, apart from the pool; the future
    // waits for it.
    static std::future<void> aside(std::function<void()> work);

    int threads() const { return int(m_threads.size()); }
    // The job's items begin on the pool's threads; the job must stay alive
    // until finish(job) has returned.
    void start(Job &job);
    // The caller takes the items no thread has begun, then waits for the rest.
    void finish(Job &job);

private:
    static bool runOne(Job &job);
    void loop();

    std::mutex m_mutex;
    std::condition_variable m_wake; // a job was queued, or the pool ends
    std::condition_variable m_done; // an item of a job ended
    std::deque<Job *> m_queue;      // jobs with items no thread has begun
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};
