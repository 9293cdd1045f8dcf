// Placement of a scene object: local position, rotation and scale relative to its parent.
// World values are computed through the parent chain on request and kept until the object or
// one of its ancestors changes (checked by comparing versions up the chain, which costs no math).
// The chain's version itself is kept until any transform anywhere changes, so asking again in a
// stretch where nothing moved (the physics step, the renderer) costs no walk either.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

class Transform : public Object {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }

    // [Local placement]
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; Touch(); }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { localRotation_ = q.Normalized(); Touch(); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; Touch(); }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    // [World placement]
    Vector3 position() const { return World().position; }
    void SetPosition(Vector3 p);
    Quaternion rotation() const { return World().rotation; }
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }  // each in 0 ... 360
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const { return World().scale; }
    Matrix4x4 localToWorldMatrix() const { return World().matrix; }
    Matrix4x4 worldToLocalMatrix() const { return WorldInverse(); }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    // [Motion]
    void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void Translate(Vector3 delta, Space space = Space::Self);
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());

    Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldInverse().MultiplyPoint(world); }
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }

    // [Hierarchy] forwarded to the owning object
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view relativePath) const;  // includes inactive children

    // Changes with every change of the local placement: a cheap "has it moved?" for caches
    // (physics) that compare it with the value they saw last.
    std::uint64_t version() const { return version_; }
    // The highest version on the way to the root. Versions come from one rising counter, so any
    // change on the chain (a reparenting included, which touches the child) gives a new value.
    std::uint64_t chainVersion() const;

    // [Change log] For a cache that follows a few transforms among many (the physics world's
    // static colliders): a watched transform that changes is noted once in a log, which its one
    // reader drains. Watching is for life: a stale watch costs a note, never a wrong answer.
    // Only one reader at a time is given the log; another gets false and must look for itself.
    static bool OpenChangeLog();
    static void CloseChangeLog();
    void Watch() const { watched_ = true; }
    // The watched transforms changed since the last call (none of them destroyed since).
    static void TakeChanged(std::vector<Transform*>& out);

    ~Transform() override;

private:
    friend class GameObject;  // a new parent is a change of placement

    struct WorldPose {
        std::uint64_t chainVersion = ~std::uint64_t{0};  // what it was computed for; none yet
        std::uint64_t inverseFor = ~std::uint64_t{0};    // the chainVersion `inverse` belongs to
        Matrix4x4 matrix;
        Matrix4x4 inverse;  // taken on first use: children placed by world position need it
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };

    void Touch() {
        version_ = ++changeCounter_;  // also ends every cached chain version
        if (watched_ && !logged_ && changeLogOpen_) Log();
    }
    void Log();
    const WorldPose& World() const;
    const Matrix4x4& WorldInverse() const;
    static inline std::uint64_t changeCounter_ = 0;
    static inline bool changeLogOpen_ = false;

    GameObject* owner_;
    std::uint64_t version_ = 0;
    mutable bool watched_ = false;
    bool logged_ = false;
    std::uint32_t logSlot_ = 0;  // where it stands in the change log while logged_
    mutable std::uint64_t chainSeenAt_ = ~std::uint64_t{0};  // changeCounter_ when chainCache_ was taken
    mutable std::uint64_t chainCache_ = 0;
    mutable WorldPose world_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
};

}  // namespace engine
