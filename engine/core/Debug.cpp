#include "engine/core/Debug.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace engine {
namespace {

std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::shared_ptr<LogSink>>& Sinks() {
    static std::vector<std::shared_ptr<LogSink>> sinks;
    return sinks;
}

class StreamSink : public LogSink {
public:
    explicit StreamSink(std::FILE* f) : file_(f) {}
    void Write(std::string_view line) override {
        std::fwrite(line.data(), 1, line.size(), file_);
        std::fputc('\n', file_);
        std::fflush(file_);
    }

private:
    std::FILE* file_;
};

class AppendFileSink : public LogSink {
public:
    explicit AppendFileSink(const std::filesystem::path& p) : out_(p, std::ios::app) {}
    void Write(std::string_view line) override {
        if (!out_) return;
        out_ << line << '\n';
        out_.flush();
    }

private:
    std::ofstream out_;
};

}  // namespace

void Debug::Log(std::string_view line) {
    std::vector<std::shared_ptr<LogSink>> copy;
    {
        std::lock_guard lock(SinkMutex());
        copy = Sinks();
    }
    for (auto& s : copy) s->Write(line);
}

void Debug::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(SinkMutex());
    Sinks().push_back(std::move(sink));
}

void Debug::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(SinkMutex());
    auto& v = Sinks();
    v.erase(std::remove(v.begin(), v.end(), sink), v.end());
}

void Debug::ClearSinks() {
    std::lock_guard lock(SinkMutex());
    Sinks().clear();
}

std::shared_ptr<LogSink> Debug::StderrSink() { return std::make_shared<StreamSink>(stderr); }
std::shared_ptr<LogSink> Debug::StdoutSink() { return std::make_shared<StreamSink>(stdout); }
std::shared_ptr<LogSink> Debug::FileSink(const std::filesystem::path& file) {
    return std::make_shared<AppendFileSink>(file);
}

void LogCapture::Write(std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
        return l.find(text) != std::string::npos;
    }));
}

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

ScopedLogCapture::ScopedLogCapture() : capture_(std::make_shared<LogCapture>()) {
    Debug::AddSink(capture_);
}
ScopedLogCapture::~ScopedLogCapture() { Debug::RemoveSink(capture_); }

}  // namespace engine
