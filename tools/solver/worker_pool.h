#pragma once
// Jobs played in worker processes of their own, a few at once: each worker takes one job at a time
// (bytes in, bytes out) and keeps whatever it built for the jobs before. Processes rather than
// threads: the game keeps a few process-wide tables (the game-services stand-ins, the element
// tables) that are not made for several games on several threads, and a worker of its own keeps
// every game as alone as it is in the game binary.
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace tov::solver {

// One job's work: its message in, the answer out.
using JobHandler = std::function<std::string(const std::string&)>;

class WorkerPool {
public:
    // `makeHandler` runs in each new worker process; what it builds lives as long as the worker.
    WorkerPool(int workers, std::function<JobHandler()> makeHandler);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The answer to every job, in order; none for a job whose worker died (a new one takes over)
    // or whose handler threw.
    std::vector<std::optional<std::string>> runAll(const std::vector<std::string>& jobs);
    int size() const { return static_cast<int>(workers_.size()); }

private:
    struct Worker {
        int pid = -1, toWorker = -1, fromWorker = -1;
    };
    void start(Worker& w);
    void stop(Worker& w);
    std::function<JobHandler()> makeHandler_;
    std::vector<Worker> workers_;
};

// A small binary message: trivially copyable values and strings, in order.
class MessageWriter {
public:
    template <class T>
    void put(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes_.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    void putString(const std::string& s) {
        put(static_cast<std::uint32_t>(s.size()));
        bytes_ += s;
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

class MessageReader {
public:
    explicit MessageReader(const std::string& b) : b_(b) {}
    template <class T>
    T get() {
        T v{};
        need(sizeof v);
        std::memcpy(&v, b_.data() + at_, sizeof v);
        at_ += sizeof v;
        return v;
    }
    std::string getString() {
        const auto n = get<std::uint32_t>();
        need(n);
        std::string s = b_.substr(at_, n);
        at_ += n;
        return s;
    }

private:
    void need(size_t n) const {
        if (at_ + n > b_.size()) throw std::runtime_error("a short message from a worker");
    }
    const std::string& b_;
    size_t at_ = 0;
};

}  // namespace tov::solver
