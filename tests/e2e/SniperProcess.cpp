/*
 * Runs a program as a child process with its stdout and stderr joined in one pipe, and gathers
 * what it prints in output_. WaitForLine and Wait both read through ReadSome, so text read by one
 * is there for the other. The end of the output sets pipe_ to -1; Wait then collects the exit
 * status through Reap, or kills the child if the limit passes first. The wall time runs from just
 * before the fork until the child is reaped.
 */
#include "SniperProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

// The time one poll may take, at most 200 ms so that the callers look at the deadline often: 5 s
// left gives 200, 50 ms gives 50, a passed deadline 0.
int MillisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 200));
}

}  // namespace

SniperProcess::~SniperProcess() {
    if (pid_ > 0 && !exited_) Kill();
    if (pipe_ >= 0) close(pipe_);
}

void SniperProcess::Start(const std::vector<std::string>& args,
                          const std::vector<std::pair<std::string, std::string>>& env) {
    StartProgram(SNIPER_BINARY, args, env);
}

void SniperProcess::StartProgram(const std::string& program, const std::vector<std::string>& args,
                                 const std::vector<std::pair<std::string, std::string>>& env) {
    int fds[2];
    if (pipe(fds) != 0) {
        std::perror("e2e: pipe");
        return;
    }
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings of words, so words must be complete before this loop and stay
    // unchanged until the exec.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    // Added behind the caller's own options: "a=1" becomes "a=1:detect_leaks=0".
    asan += std::string(asan.empty() ? "" : ":") + "detect_leaks=0";

    started_ = Clock::now();
    pid_ = fork();
    if (pid_ == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        setenv("ASAN_OPTIONS", asan.c_str(), 1);
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        execvp(argv[0], argv.data());
        // stderr is already the pipe here, so this message ends up in output_.
        std::fprintf(stderr, "e2e: cannot run %s: %s\n", argv[0], std::strerror(errno));
        // _exit leaves out the exit handlers and the buffered output the child inherited from the
        // test process.
        _exit(127);
    }
    // The parent must give up its write end, or the pipe would never report its end and Wait would
    // run to the limit.
    close(fds[1]);
    pipe_ = fds[0];
    if (pid_ < 0) std::perror("e2e: fork");
}

// False means that the output is over; a timeout returns true, so that the caller looks at its
// deadline and tries again.
bool SniperProcess::ReadSome(int timeoutMs) {
    if (pipe_ < 0) return false;
    pollfd p{pipe_, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return true;
    char buffer[8192];
    const ssize_t n = read(pipe_, buffer, sizeof buffer);
    if (n <= 0) {
        close(pipe_);
        pipe_ = -1;
        return false;
    }
    output_.append(buffer, static_cast<size_t>(n));
    return true;
}

bool SniperProcess::WaitForLine(const std::function<bool(const std::string&)>& wanted,
                                std::chrono::duration<double> limit) {
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(limit);
    for (;;) {
        // Offer every complete line not offered before.
        for (size_t end; (end = output_.find('\n', scanned_)) != std::string::npos;) {
            const std::string line = output_.substr(scanned_, end - scanned_);
            // Moved on before the line is offered, so the next call starts behind an accepted
            // line. An unfinished last line waits for its newline.
            scanned_ = end + 1;
            if (wanted(line)) return true;
        }
        if (Clock::now() >= deadline) return false;
        if (!ReadSome(MillisecondsLeft(deadline))) return false;
    }
}

int SniperProcess::Wait(std::chrono::duration<double> limit) {
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(limit);
    while (pipe_ >= 0 && Clock::now() < deadline) ReadSome(MillisecondsLeft(deadline));
    if (pipe_ >= 0) {
        timedOut_ = true;
        std::printf("E2E: the run took longer than %.0f s and was killed\n", limit.count());
        Kill();
    } else {
        Reap(true);
    }
    // An exit code is returned as it is, a death by signal as the negative signal number: a run
    // killed at the limit normally gives -9.
    if (WIFEXITED(status_)) return WEXITSTATUS(status_);
    if (WIFSIGNALED(status_)) return -WTERMSIG(status_);
    return -1;
}

void SniperProcess::Kill() {
    if (pid_ > 0 && !exited_) kill(pid_, SIGKILL);
    Reap(true);
    // What the child wrote before it died is still in the pipe and is added to output_.
    while (ReadSome(0)) {
    }
}

void SniperProcess::Reap(bool block) {
    // A child can be reaped only once; later calls keep the first status and wall time.
    if (pid_ <= 0 || exited_) return;
    if (waitpid(pid_, &status_, block ? 0 : WNOHANG) == pid_) {
        exited_ = true;
        wallSeconds_ = std::chrono::duration<double>(Clock::now() - started_).count();
    }
}

// Takes the last matching line of the output; without one the result is empty and PrintFigures
// gives the wall time alone.
std::optional<Figures> SniperProcess::RunFigures() const {
    static const std::regex run(R"(RUN: (\d+) frames, ([0-9.]+) s simulated, ([0-9.]+) s wall)");
    std::optional<Figures> last;
    for (auto it = std::sregex_iterator(output_.begin(), output_.end(), run); it != std::sregex_iterator(); ++it)
        last = Figures{std::stoll((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3])};
    return last;
}

void SniperProcess::PrintFigures(const std::string& name) const {
    if (std::optional<Figures> f = RunFigures())
        std::printf("E2E %s: %lld frames, %.1f s simulated, %.1f s wall\n", name.c_str(), f->frames,
                    f->simulatedSeconds, wallSeconds_);
    else
        std::printf("E2E %s: %.1f s wall\n", name.c_str(), wallSeconds_);
    std::fflush(stdout);
}

}  // namespace e2e
