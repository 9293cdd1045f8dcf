// Identity of CPU-side data that the GPU keeps a copy of (meshes, images).
// The render device caches uploads by id and revision; an object that was uploaded reports its id
// when it dies, so the device frees the copy at its next frame instead of holding a stale pointer.
#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

namespace engine {

class RenderResource {
public:
    RenderResource();
    RenderResource(const RenderResource&);             // a copy is a new resource
    RenderResource& operator=(const RenderResource&);  // keeps this object's id, marks it changed
    virtual ~RenderResource();

    std::uint64_t Id() const { return id_; }
    std::uint32_t Revision() const { return revision_; }
    // Call after editing the data so that the GPU copy is refreshed before the next draw.
    void MarkChanged() { ++revision_; }

    // [Device side] A device marks what it uploaded and drains the ids of dead resources.
    void MarkUploaded() const { uploaded_.store(true, std::memory_order_relaxed); }
    class ReleaseQueue;

private:
    std::uint64_t id_;
    std::uint32_t revision_ = 0;
    mutable std::atomic<bool> uploaded_{false};
};

// Ids of uploaded resources that have died since the last Drain, for one device.
class RenderResource::ReleaseQueue {
public:
    ReleaseQueue();   // starts listening
    ~ReleaseQueue();  // stops listening
    ReleaseQueue(const ReleaseQueue&) = delete;
    ReleaseQueue& operator=(const ReleaseQueue&) = delete;

    std::vector<std::uint64_t> Drain();

private:
    friend class RenderResource;
    std::vector<std::uint64_t> released_;
};

}  // namespace engine
