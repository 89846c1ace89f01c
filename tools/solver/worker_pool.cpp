#include "tools/solver/worker_pool.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tov::solver {

namespace {

// --- messages between the pool and its workers: a length, then the bytes ----------------------

bool writeAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        const ssize_t k = ::write(fd, p, n);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return false;
        p += k;
        n -= static_cast<size_t>(k);
    }
    return true;
}

bool readAll(int fd, char* p, size_t n) {
    while (n > 0) {
        const ssize_t k = ::read(fd, p, n);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return false;
        p += k;
        n -= static_cast<size_t>(k);
    }
    return true;
}

bool sendMessage(int fd, const std::string& bytes) {
    const auto n = static_cast<std::uint32_t>(bytes.size());
    return writeAll(fd, reinterpret_cast<const char*>(&n), sizeof n) && writeAll(fd, bytes.data(), bytes.size());
}

bool receiveMessage(int fd, std::string& bytes) {
    std::uint32_t n = 0;
    if (!readAll(fd, reinterpret_cast<char*>(&n), sizeof n)) return false;
    bytes.resize(n);
    return readAll(fd, bytes.data(), n);
}

// A worker's whole life: jobs in, answers out, until the pool closes its end. The first byte of
// an answer says whether the job was done (1) or threw (0).
[[noreturn]] void workerMain(const std::function<JobHandler()>& makeHandler, int in, int out) {
    {
        JobHandler handle = makeHandler();
        std::string job;
        while (receiveMessage(in, job)) {
            std::string answer;
            try {
                answer = std::string(1, '\1') + handle(job);
            } catch (const std::exception&) {
                answer = std::string(1, '\0');
            }
            if (!sendMessage(out, answer)) break;
        }
    }  // what the handler built goes with it (documents folders, games)
    std::_Exit(0);
}

}  // namespace

WorkerPool::WorkerPool(int workers, std::function<JobHandler()> makeHandler)
    : makeHandler_(std::move(makeHandler)), workers_(static_cast<size_t>(std::max(1, workers))) {
    std::signal(SIGPIPE, SIG_IGN);
    for (Worker& w : workers_) start(w);
}

WorkerPool::~WorkerPool() {
    for (Worker& w : workers_) stop(w);
}

void WorkerPool::start(Worker& w) {
    int jobs[2], results[2];
    if (::pipe(jobs) != 0 || ::pipe(results) != 0) throw std::runtime_error("no pipe for a worker");
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("no worker process");
    if (pid == 0) {
        ::close(jobs[1]);
        ::close(results[0]);
        // The pool's ends of the other workers' pipes: held here, they would keep those workers
        // from ever seeing the end of their jobs.
        for (const Worker& other : workers_) {
            if (other.pid < 0) continue;
            ::close(other.toWorker);
            ::close(other.fromWorker);
        }
        workerMain(makeHandler_, jobs[0], results[1]);
    }
    ::close(jobs[0]);
    ::close(results[1]);
    w = {pid, jobs[1], results[0]};
}

void WorkerPool::stop(Worker& w) {
    if (w.pid < 0) return;
    ::close(w.toWorker);
    ::close(w.fromWorker);
    int status = 0;
    ::waitpid(w.pid, &status, 0);
    w = {};
}

std::vector<std::optional<std::string>> WorkerPool::runAll(const std::vector<std::string>& jobs) {
    std::vector<std::optional<std::string>> out(jobs.size());
    size_t next = 0, done = 0;
    std::vector<long> busy(workers_.size(), -1);  // the job a worker plays, or -1
    auto give = [&](size_t i) {
        if (next >= jobs.size()) return;
        const size_t j = next++;
        busy[i] = static_cast<long>(j);
        if (!sendMessage(workers_[i].toWorker, jobs[j])) {
            // A worker that died takes its job with it: the job has no answer, a new worker takes over.
            busy[i] = -1;
            ++done;
            stop(workers_[i]);
            start(workers_[i]);
        }
    };
    for (size_t i = 0; i < workers_.size(); ++i) give(i);
    std::vector<pollfd> fds(workers_.size());
    std::string bytes;
    while (done < jobs.size()) {
        for (size_t i = 0; i < workers_.size(); ++i) fds[i] = {workers_[i].fromWorker, static_cast<short>(busy[i] >= 0 ? POLLIN : 0), 0};
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("waiting for the workers failed");
        }
        for (size_t i = 0; i < workers_.size(); ++i) {
            if (busy[i] < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const auto j = static_cast<size_t>(busy[i]);
            busy[i] = -1;
            ++done;
            if (receiveMessage(workers_[i].fromWorker, bytes)) {
                if (!bytes.empty() && bytes[0] == '\1') out[j] = bytes.substr(1);
            } else {
                stop(workers_[i]);
                start(workers_[i]);
            }
            give(i);
        }
    }
    return out;
}

}  // namespace tov::solver
