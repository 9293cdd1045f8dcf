// The debug log: a stream of plain text lines with any number of sinks.
// The game writes its lines through Debug::Log; the engine tags its own lines ("PREFS: ...").
#pragma once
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
};

class Debug {
public:
    static void Log(std::string_view line);                 // one line to every sink
    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    static void ClearSinks();

    static std::shared_ptr<LogSink> StderrSink();
    static std::shared_ptr<LogSink> StdoutSink();
    static std::shared_ptr<LogSink> FileSink(const std::filesystem::path& file);  // appends
};

// Keeps every line in memory; tests install one to assert on what was logged.
class LogCapture : public LogSink {
public:
    void Write(std::string_view line) override;
    bool Contains(std::string_view text) const;            // any line containing text
    int Count(std::string_view text) const;                 // lines containing text
    std::vector<std::string> Lines() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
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
