/*
 * Passes each log line to a process-wide list of sinks and supplies the sinks themselves: a
 * standard stream, a size-limited file and an in-memory capture. A logging call copies the list
 * under a mutex, releases it, then calls the sinks in the order they were added. Ordinary and
 * each-frame lines take separate virtual calls, so the file and the capture can each shorten a run
 * in their own way.
 */
#include "engine/core/Debug.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace engine {
namespace {

// Built on first call, as is the list below, so logging also works while other files' static
// objects are being constructed.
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
        // A string_view need not end in a null character, so its length is passed.
        std::fwrite(line.data(), 1, line.size(), file_);
        std::fputc('\n', file_);
        std::fflush(file_);
    }

private:
    std::FILE* file_;
};

// Appends lines to a file of bounded size. A run of each-frame lines is kept as its first line
// and a count: a day on the victory panel is a few lines, not fifty megabytes.
class RotatingFileSink : public LogSink {
public:
    RotatingFileSink(std::filesystem::path file, std::uintmax_t maxBytes) : file_(std::move(file)), maxBytes_(maxBytes) {
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(file_, ec);
        // Rotate closes a stream that was never opened; that only sets its fail state, which a
        // successful open clears.
        if (!ec && size >= maxBytes_) Rotate();
        else Open();
    }
    // Without this the count of a run still going at shutdown would be lost.
    ~RotatingFileSink() override { EndEachFrameRun(); }

    void Write(std::string_view line) override {
        EndEachFrameRun();
        Append(line);
    }
    void WriteEachFrame(std::string_view line) override {
        // For 500 such lines the first is written at once; the other 499 only overwrite
        // lastEachFrame_ until the run ends.
        if (eachFrameRun_++ == 0) Append(line);
        else lastEachFrame_.assign(line);
    }

private:
    void Open() {
        out_.open(file_, std::ios::app | std::ios::binary);
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(file_, ec);
        written_ = ec ? 0 : size;
    }
    void Rotate() {
        out_.close();
        std::error_code ec;
        std::filesystem::rename(file_, Debug::OldLogFile(file_), ec);
        if (ec) std::filesystem::remove(file_, ec);  // the limit holds even where renaming fails
        Open();
    }
    void Append(std::string_view line) {
        // The 1 is the newline: with a limit of 100 and 90 written, a 9-byte line fits and a
        // 10-byte one rotates. An empty file takes a line of any length.
        if (written_ > 0 && written_ + line.size() + 1 > maxBytes_) Rotate();
        if (!out_) return;
        out_ << line << '\n';
        out_.flush();
        written_ += line.size() + 1;
    }
    // Goes through Append, since Write would call back here before the count is reset. A run of
    // one adds no summary.
    void EndEachFrameRun() {
        if (eachFrameRun_ > 1)
            Append("LOG: " + std::to_string(eachFrameRun_ - 1) + " more lines of that kind, once a frame, not kept here; the last: " +
                   lastEachFrame_);
        eachFrameRun_ = 0;
    }

    std::filesystem::path file_;
    std::uintmax_t maxBytes_;
    std::ofstream out_;
    std::uintmax_t written_ = 0;
    long long eachFrameRun_ = 0;  // each-frame lines since the last ordinary one
    std::string lastEachFrame_;
};

}  // namespace

namespace {
// Sinks run outside the lock, so one may log or change the list without deadlock, and the copied
// pointers keep a sink alive if it is removed meanwhile.
std::vector<std::shared_ptr<LogSink>> SinksNow() {
    std::lock_guard lock(SinkMutex());
    return Sinks();
}
}  // namespace

void Debug::Log(std::string_view line) {
    for (auto& s : SinksNow()) s->Write(line);
}

void Debug::LogEachFrame(std::string_view line) {
    for (auto& s : SinksNow()) s->WriteEachFrame(line);
}

void Debug::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(SinkMutex());
    Sinks().push_back(std::move(sink));
}

void Debug::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(SinkMutex());
    auto& v = Sinks();
    // Compares pointers: drops every entry for this sink, and does nothing if there is none.
    v.erase(std::remove(v.begin(), v.end(), sink), v.end());
}

void Debug::ClearSinks() {
    std::lock_guard lock(SinkMutex());
    Sinks().clear();
}

std::shared_ptr<LogSink> Debug::StderrSink() { return std::make_shared<StreamSink>(stderr); }
std::shared_ptr<LogSink> Debug::StdoutSink() { return std::make_shared<StreamSink>(stdout); }
std::shared_ptr<LogSink> Debug::FileSink(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    return std::make_shared<RotatingFileSink>(file, maxBytes);
}

std::filesystem::path Debug::OldLogFile(const std::filesystem::path& file) {
    std::filesystem::path old = file;
    // "logs/game.log" gives "logs/game.old.log".
    old.replace_filename(file.stem().string() + ".old" + file.extension().string());
    return old;
}

void LogCapture::Write(std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
    lastIsEachFrame_ = false;
}

void LogCapture::WriteEachFrame(std::string_view line) {
    std::lock_guard lock(mutex_);
    // A true flag implies lines_ is not empty, so back() is valid; Clear resets both together to
    // keep this so.
    if (lastIsEachFrame_) lines_.back().assign(line);
    else lines_.emplace_back(line);
    lastIsEachFrame_ = true;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    // A line counts once however often it holds the text.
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
    lastIsEachFrame_ = false;
}

ScopedLogCapture::ScopedLogCapture() : capture_(std::make_shared<LogCapture>()) {
    Debug::AddSink(capture_);
}
ScopedLogCapture::~ScopedLogCapture() { Debug::RemoveSink(capture_); }

}  // namespace engine
