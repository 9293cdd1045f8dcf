#include "engine/render/RenderResource.h"

#include <algorithm>
#include <mutex>

namespace engine {

namespace {

std::atomic<std::uint64_t> nextId{1};

// Queues of the live devices; resources may die on any thread, so the list is locked. Both are
// never destroyed: resources held in static objects still die after them at exit.
std::mutex& QueuesMutex() {
    static auto* m = new std::mutex;
    return *m;
}
std::vector<RenderResource::ReleaseQueue*>& Queues() {
    static auto* q = new std::vector<RenderResource::ReleaseQueue*>;
    return *q;
}

}  // namespace

RenderResource::RenderResource() : id_(nextId.fetch_add(1)) {}

RenderResource::RenderResource(const RenderResource& other)
    : id_(nextId.fetch_add(1)), revision_(other.revision_) {}

RenderResource& RenderResource::operator=(const RenderResource&) {
    MarkChanged();
    return *this;
}

RenderResource::~RenderResource() {
    if (!uploaded_.load(std::memory_order_relaxed)) return;
    std::lock_guard lock(QueuesMutex());
    for (ReleaseQueue* q : Queues()) q->released_.push_back(id_);
}

RenderResource::ReleaseQueue::ReleaseQueue() {
    std::lock_guard lock(QueuesMutex());
    Queues().push_back(this);
}

RenderResource::ReleaseQueue::~ReleaseQueue() {
    std::lock_guard lock(QueuesMutex());
    auto& q = Queues();
    q.erase(std::remove(q.begin(), q.end(), this), q.end());
}

std::vector<std::uint64_t> RenderResource::ReleaseQueue::Drain() {
    std::lock_guard lock(QueuesMutex());
    std::vector<std::uint64_t> out;
    out.swap(released_);
    return out;
}

}  // namespace engine
