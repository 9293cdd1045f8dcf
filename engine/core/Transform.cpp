/*
 * Computes world placement lazily from local values and keeps it until something on the parent
 * chain changes. Setters store local values, converted from world space where needed, and call
 * Touch, which takes a new version from a shared counter. Readers go through World, which compares
 * the chain's highest version with the one its cached pose was built for. Hierarchy calls go to
 * the owning GameObject. A log shared by all transforms collects watched ones that changed, for
 * one reader.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    owner_->SetParent(p ? &p->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return owner_->childCount(); }

Transform* Transform::GetChild(int index) const {
    GameObject* c = owner_->GetChild(index);
    return c ? &c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view relativePath) const {
    GameObject* c = owner_->FindChild(relativePath);
    return c ? &c->transform() : nullptr;
}

namespace {
// Watched transforms changed since the reader last looked; a destroyed one leaves a null.
std::vector<Transform*> g_changeLog;
}  // namespace

bool Transform::OpenChangeLog() {
    if (changeLogOpen_) return false;
    changeLogOpen_ = true;
    return true;
}

void Transform::CloseChangeLog() {
    // Draining also resets logged_ on the transforms in the log; one left set would keep Touch
    // from ever logging that transform again.
    std::vector<Transform*> drop;
    TakeChanged(drop);
    changeLogOpen_ = false;
}

void Transform::Log() {
    logged_ = true;
    // The slot lets the destructor find its entry without a search; it holds because entries are
    // not moved before the whole log is cleared.
    logSlot_ = static_cast<std::uint32_t>(g_changeLog.size());
    g_changeLog.push_back(this);
}

void Transform::TakeChanged(std::vector<Transform*>& out) {
    out.clear();
    for (Transform* t : g_changeLog)
        if (t) {
            t->logged_ = false;
            out.push_back(t);
        }
    g_changeLog.clear();
}

Transform::~Transform() {
    // The entry is nulled, not erased, since erasing would shift the slots other transforms
    // remember.
    if (logged_ && logSlot_ < g_changeLog.size() && g_changeLog[logSlot_] == this) g_changeLog[logSlot_] = nullptr;
}

std::uint64_t Transform::chainVersion() const {
    // Any change on any chain (a reparenting included) passes through Touch and moves the counter.
    if (chainSeenAt_ == changeCounter_) return chainCache_;
    // The highest version on the chain stands for the whole chain: own version 5 under a parent at
    // 9 gives 9, and a later change of either takes a number above both.
    std::uint64_t highest = version_;
    if (const GameObject* p = owner_->parent()) {
        // The parent keeps its own answer, so siblings and deeper children share one walk.
        const std::uint64_t above = p->transform().chainVersion();
        if (above > highest) highest = above;
    }
    chainCache_ = highest;
    chainSeenAt_ = changeCounter_;
    return highest;
}

const Transform::WorldPose& Transform::World() const {
    const std::uint64_t chain = chainVersion();
    if (world_.chainVersion == chain) return world_;
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (const Transform* p = parent()) {
        // Recursion brings the ancestors up to date first; each keeps its own pose, so siblings
        // reuse the parent's.
        const WorldPose& up = p->World();
        world_.matrix = up.matrix * local;
        // The product's last column is the parent's matrix applied to the local position, summed
        // in the same order as MultiplyPoint (and the placement matrices keep w at 1).
        world_.position = {world_.matrix.m[3][0], world_.matrix.m[3][1], world_.matrix.m[3][2]};
        world_.rotation = (up.rotation * localRotation_).Normalized();
        world_.scale = Vector3::Scale(up.scale, localScale_);
    } else {
        world_.matrix = local;
        world_.position = localPosition_;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    world_.chainVersion = chain;
    return world_;
}

const Matrix4x4& Transform::WorldInverse() const {
    const WorldPose& pose = World();
    // The inverse has its own version mark, because World() can renew the matrix without it. The
    // pose refers to world_ itself, so both marks are compared in place.
    if (pose.inverseFor != pose.chainVersion) {
        world_.inverse = pose.matrix.Inverse();
        world_.inverseFor = pose.chainVersion;
    }
    return world_.inverse;
}

void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 is stored as local x = 2.
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
    Touch();
}

void Transform::SetRotation(Quaternion q) {
    Transform* p = parent();
    // Cancels the parent's rotation, so that World(), multiplying it back on the left, arrives at
    // q.
    localRotation_ = p ? (Quaternion::Inverse(p->rotation()) * q).Normalized() : q.Normalized();
    Touch();
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    Quaternion r = Quaternion::AngleAxis(degrees, axis);
    if (space == Space::Self) SetLocalRotation(localRotation_ * r);
    else SetRotation(r * rotation());
}

void Transform::Rotate(Vector3 euler, Space space) {
    Quaternion r = Quaternion::Euler(euler);
    if (space == Space::Self) SetLocalRotation(localRotation_ * r);
    else SetRotation(r * rotation());
}

void Transform::Translate(Vector3 delta, Space space) {
    // The delta is turned by the rotation but not scaled, so its length stays in world units.
    if (space == Space::Self) SetPosition(position() + rotation() * delta);
    else SetPosition(position() + delta);
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 dir = worldPoint - position();
    // Points closer than about 1e-6 give no usable direction; the rotation and version stay as
    // they were.
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

}  // namespace engine
