/*
 * Runs the game as a child process and turns what it printed and how it ended into a GameRun.
 * RunGame drives a Child, whose constructor builds the command line and forks; the parent then
 * reads stdout and stderr through one pipe until a moment, a number of printed stores or the end
 * of the output. Kills go out between such reads, and reading goes on afterwards so that the last
 * output is kept. The child is reaped once reading is over, and only then are the exit code, the
 * wall time and the dumps filled in.
 */
#include "GameRun.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace hardening {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

std::vector<std::string> Arguments(const RunOptions& o) {
    std::vector<std::string> args{SNIPER_BINARY, "--headless", "--seed", std::to_string(o.seed), "--ads", o.ads,
                                  "--data-dir", o.dataDir.string()};
    if (o.clock) args.insert(args.end(), {"--clock", o.clock->ToIsoString()});
    if (!o.script.empty()) args.insert(args.end(), {"--script", o.script.string()});
    else args.insert(args.end(), {"--seconds", std::to_string(o.seconds)});
    args.insert(args.end(), o.extraArgs.begin(), o.extraArgs.end());
    return args;
}

// Appends to what the caller's environment already sets: "verbosity=1" with "detect_leaks=1" gives
// "verbosity=1:detect_leaks=1".
std::string WithOption(const char* variable, const std::string& option) {
    const char* now = std::getenv(variable);
    return now && *now ? std::string(now) + ":" + option : option;
}

// The child: its own process group so that nothing it starts outlives the kill.
class Child {
public:
    explicit Child(const RunOptions& options) {
        int fds[2];
        if (pipe(fds) != 0) return;
        std::vector<std::string> words = Arguments(options);
        // The pointers lead into the strings of `words`, which must stay unchanged until execv;
        // execv also needs the closing null.
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        const std::string lsan =
            WithOption("LSAN_OPTIONS", "suppressions=" + (SourceDir() / "tools/soak/lsan.supp").string() +
                                           ":print_suppressions=0");
        const std::string asan = WithOption("ASAN_OPTIONS", "detect_leaks=1");
        started_ = Clock::now();
        pid_ = fork();
        if (pid_ == 0) {
            setpgid(0, 0);
            dup2(fds[1], STDOUT_FILENO);
            dup2(fds[1], STDERR_FILENO);
            close(fds[0]);
            close(fds[1]);
            // The group goes first: once the user id is no longer root, setgid would be refused.
            if (options.asUser && (setgid(*options.asUser) != 0 || setuid(*options.asUser) != 0)) _exit(126);
            setenv("LSAN_OPTIONS", lsan.c_str(), 1);
            setenv("ASAN_OPTIONS", asan.c_str(), 1);
            execv(argv[0], argv.data());
            std::fprintf(stderr, "hardening: cannot run %s: %s\n", argv[0], std::strerror(errno));
            _exit(127);
        }
        // With the parent's write end left open, read would never report the end of the output.
        close(fds[1]);
        pipe_ = fds[0];
    }
    ~Child() {
        if (running()) Kill();
        if (pipe_ >= 0) close(pipe_);
    }

    bool running() const { return pid_ > 0 && !reaped_; }
    double seconds() const { return std::chrono::duration<double>(Clock::now() - started_).count(); }
    std::string& output() { return output_; }

    // Reads until `until` (seconds since the start) or the end of the output; true at the end.
    // With `stores`, also until that many printed stores ("{" or "{}" opening a line).
    bool ReadUntil(double until, int stores = 0) {
        while (pipe_ >= 0) {
            if (stores > 0 && StoresPrinted() >= stores) return false;
            const double left = until - seconds();
            if (left <= 0) return false;
            pollfd p{pipe_, POLLIN, 0};
            // Waits at most about 0.2 seconds a turn; the added millisecond keeps a tiny remainder
            // from becoming a zero timeout that spins.
            if (poll(&p, 1, static_cast<int>(std::min(left, 0.2) * 1000) + 1) <= 0) continue;
            char buffer[16384];
            const ssize_t n = read(pipe_, buffer, sizeof buffer);
            if (n <= 0) {
                close(pipe_);
                pipe_ = -1;
            } else {
                output_.append(buffer, static_cast<size_t>(n));
            }
        }
        return true;
    }

    int StoresPrinted() const {
        // A store on the very first line has no newline before it, so it is counted apart from the
        // search below.
        int n = output_.rfind('{', 0) == 0 ? 1 : 0;
        for (size_t at = output_.find("\n{"); at != std::string::npos; at = output_.find("\n{", at + 1)) ++n;
        return n;
    }

    int Reap() {
        if (running()) {
            waitpid(pid_, &status_, 0);
            reaped_ = true;
        }
        // A SIGKILL comes out as -9, so it cannot be mistaken for an exit status, which is 0 or
        // more.
        if (WIFEXITED(status_)) return WEXITSTATUS(status_);
        if (WIFSIGNALED(status_)) return -WTERMSIG(status_);
        return -1;
    }

    // True when the child was still running when the signal went out.
    bool Kill() {
        if (!running()) return false;
        // A child that has ended but is not reaped yet still takes the signal: ask first.
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            status_ = status;
            reaped_ = true;
            return false;
        }
        kill(-pid_, SIGKILL);
        // Reaches the child also when it has not yet run setpgid and its group does not exist.
        kill(pid_, SIGKILL);
        return true;
    }

private:
    pid_t pid_ = -1;
    int pipe_ = -1;
    int status_ = 0;
    bool reaped_ = false;
    std::string output_;
    Clock::time_point started_;
};

}  // namespace

fs::path SourceDir() { return SNIPER_SOURCE_DIR; }

GameRun RunGame(const RunOptions& options) {
    GameRun run;
    Child child(options);
    if (options.killAfter) {
        double at = *options.killAfter;
        if (options.killAfterFirstDump) {
            child.ReadUntil(options.timeLimit, options.killAfterStores);
            // The delay counts from the moment the store was seen: 0.5 with a store at 2.1 seconds
            // kills at 2.6.
            at += child.seconds();
        }
        if (!child.ReadUntil(at)) run.killed = child.Kill();
    }
    // Everything the child wrote, up to its end (a killed child's pipe closes at once).
    if (!child.ReadUntil(options.timeLimit)) {
        run.timedOut = child.Kill();
        // Collects what was still in the pipe, for five seconds at most in case another process
        // holds it open.
        child.ReadUntil(child.seconds() + 5);
    }
    run.exitCode = child.Reap();
    run.wallSeconds = child.seconds();
    run.output = std::move(child.output());
    // Parsed from run.output, because the child's own string has just been moved from.
    run.dumps = ReadDumps(run.output);
    return run;
}

std::vector<std::string> GameRun::StoreTrouble() const {
    std::vector<std::string> found;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("PREFS:", 0) != 0) continue;
        if (line.rfind("PREFS: opened ", 0) == 0) continue;
        found.push_back(line);
    }
    return found;
}

// Searches the whole line, since sanitizer reports put the process id before the word.
std::vector<std::string> GameRun::ErrorLines() const {
    std::vector<std::string> found;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.find("ERROR") != std::string::npos) found.push_back(line);
    return found;
}

}  // namespace hardening
