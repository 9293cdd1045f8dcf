// Runs the real `sniper` executable as a child process for the end-to-end tests: arguments,
// extra environment, its merged stdout and stderr read as it writes them, a time limit, and a
// SIGKILL on request.
#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

struct Figures {
    long long frames = 0;
    double simulatedSeconds = 0;
    double wallSeconds = 0;
};

class SniperProcess {
public:
    SniperProcess() = default;
    ~SniperProcess();  // kills a child still running
    SniperProcess(const SniperProcess&) = delete;
    SniperProcess& operator=(const SniperProcess&) = delete;

    // Starts SNIPER_BINARY with the arguments; `env` adds to (or replaces in) this process's
    // environment. Leak reports of the sanitizers are switched off in the child: system
    // libraries (fontconfig) keep caches for the life of the process.
    void Start(const std::vector<std::string>& args,
               const std::vector<std::pair<std::string, std::string>>& env = {});
    // The same for another program (an installed copy of the game, cmake).
    void StartProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::pair<std::string, std::string>>& env = {});

    // Reads output until a line satisfies `wanted` (true), the child ends or the time is up.
    bool WaitForLine(const std::function<bool(const std::string&)>& wanted, std::chrono::duration<double> limit);
    // Reads output until the child ends; kills it when the time is up. Returns the exit code,
    // or -signal when a signal ended it.
    int Wait(std::chrono::duration<double> limit);
    void Kill();  // SIGKILL, then reaps the child

    const std::string& output() const { return output_; }  // stdout and stderr, interleaved
    bool timedOut() const { return timedOut_; }
    double wallSeconds() const { return wallSeconds_; }
    // The child's own "RUN: N frames, S s simulated, W s wall" line, if it printed one.
    std::optional<Figures> RunFigures() const;
    // One line for the test log: "E2E <name>: N frames, S s simulated, W s wall".
    void PrintFigures(const std::string& name) const;

private:
    bool ReadSome(int timeoutMs);  // false at end of output
    void Reap(bool block);

    int pid_ = -1;
    int pipe_ = -1;
    int status_ = 0;
    bool exited_ = false;
    bool timedOut_ = false;
    std::string output_;
    size_t scanned_ = 0;  // lines before this offset were offered to WaitForLine already
    std::chrono::steady_clock::time_point started_;
    double wallSeconds_ = 0;
};

}  // namespace e2e
