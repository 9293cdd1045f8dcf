// References that never dangle: a Handle reads as empty once its object is destroyed.
#pragma once
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared by an object and every handle to it; the object clears it when it dies.
struct LifeToken {
    Object* object = nullptr;
};

// Base of everything that lives in a scene (objects and components).
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeToken>& Token() const { return token_; }
    // Empties every handle to this object. The engine calls it just before deleting the object,
    // so that nothing reaches it while its destructors run.
    void ClearToken() { token_->object = nullptr; }

private:
    std::shared_ptr<LifeToken> token_;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : ptr_(target) {
        if (target) token_ = static_cast<const Object*>(target)->Token();
    }
    Handle(T& target) : Handle(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}

    T* Get() const { return token_ && token_->object ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { token_.reset(); ptr_ = nullptr; }

private:
    std::shared_ptr<LifeToken> token_;
    T* ptr_ = nullptr;
};

}  // namespace engine
