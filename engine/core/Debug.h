// The debug log: a stream of plain text lines with any number of sinks.
// The game writes its lines through Debug::Log; the engine tags its own lines ("PREFS: ...").
// A line written once a frame (a wheel's angle) goes through Debug::LogEachFrame: every sink
// sees it, but the log file keeps the first of a run and one line counting the rest, and the
// capture of a script keeps the latest, so that hours on one screen cannot flood either.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(std::string_view line) = 0;
    virtual void WriteEachFrame(std::string_view line) { Write(line); }
};

class Debug {
public:
    static void Log(std::string_view line);                 // one line to every sink
    static void LogEachFrame(std::string_view line);        // a line repeated frame after frame
    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    static void ClearSinks();

    static std::shared_ptr<LogSink> StderrSink();
    static std::shared_ptr<LogSink> StdoutSink();
    // Appends to the file; past maxBytes it becomes "<stem>.old<ext>" (one old file is kept,
    // replacing the one before) and a new file starts.
    static constexpr std::uintmax_t kLogFileLimit = 1 << 20;
    static std::shared_ptr<LogSink> FileSink(const std::filesystem::path& file, std::uintmax_t maxBytes = kLogFileLimit);
    static std::filesystem::path OldLogFile(const std::filesystem::path& file);
};

// Keeps every line in memory; tests install one to assert on what was logged.
class LogCapture : public LogSink {
public:
    void Write(std::string_view line) override;
    void WriteEachFrame(std::string_view line) override;  // replaces the previous such line
    bool Contains(std::string_view text) const;            // any line containing text
    int Count(std::string_view text) const;                 // lines containing text
    std::vector<std::string> Lines() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    bool lastIsEachFrame_ = false;
};

// Installs a capture for the lifetime of the scope (tests).
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    LogCapture& operator*() { return *capture_; }
    LogCapture* operator->() { return capture_.get(); }

private:
    std::shared_ptr<LogCapture> capture_;
};

}  // namespace engine
