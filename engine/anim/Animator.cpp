/*
 * Lays the summed offsets of the playing clips over wherever each object stands. SetTrigger only
 * sets flags on a track; Update advances the tracks, gathers one pose per transform and passes it
 * to Apply, where the transforms are written. applied_ remembers from frame to frame what was
 * written, so that the next frame can tell this animator's offset from a move by other code.
 * Trigger clips and idle loops share tracks_, and an empty trigger name marks a loop.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Combined offset of two clips on one transform.
AnimPose Compose(const AnimPose& a, const AnimPose& b) {
    // Positions and angles add up while scales multiply: two clips that each scale by 1.1 give
    // 1.21.
    return {a.position + b.position, a.eulerAngles + b.eulerAngles, Vector3::Scale(a.scale, b.scale)};
}

// A clip may shrink an axis to 0, and that cannot be divided out again; the caller's fallback
// stands in then. 3 by 1.5 gives 2, 3 by 0 gives the fallback.
float Divide(float value, float by, float fallback) { return std::fabs(by) > 1e-6f ? value / by : fallback; }

Vector2 Xy(Vector3 v) { return {v.x, v.y}; }

// Reading and writing a placement go through this pair, so both sides of the comparison in Apply
// use the same coordinates. For a UI element z is reported as 0 and dropped on writing.
Vector3 PlacePosition(Transform& t, ui::RectTransform* rect) {
    if (rect) {
        Vector2 p = rect->anchoredPosition();
        return {p.x, p.y, 0};
    }
    return t.localPosition();
}

void SetPlacePosition(Transform& t, ui::RectTransform* rect, Vector3 p) {
    if (rect)
        rect->SetAnchoredPosition(Xy(p));
    else
        t.SetLocalPosition(p);
}

}  // namespace

Animator::Animator() = default;

void Animator::AddTriggerClip(std::string trigger, AnimClip clip, Transform* target, Retrigger retrigger) {
    // Replacing in place leaves playing, pending and time alone: a clip swapped in during a run
    // carries on from the time already reached.
    if (Track* existing = Find(trigger)) {
        existing->clip = std::move(clip);
        existing->target = target;
        existing->ownTransform = target == nullptr;
        existing->retrigger = retrigger;
        return;
    }
    Track track;
    track.trigger = std::move(trigger);
    track.clip = std::move(clip);
    track.target = target;
    track.ownTransform = target == nullptr;
    track.retrigger = retrigger;
    tracks_.push_back(std::move(track));
}

void Animator::AddIdleClip(AnimClip clip, Transform* target, float phaseSeconds) {
    Track idle;
    idle.clip = std::move(clip);
    idle.target = target;
    idle.ownTransform = target == nullptr;
    // An empty clip is kept but not started. A started loop has no end in Update, which skips the
    // duration check for idle tracks.
    idle.playing = !idle.clip.empty();
    idle.time = phaseSeconds;
    tracks_.push_back(std::move(idle));
}

// The offsets of the removed loops are still on their transforms. Their entries in applied_ make
// the next Update write a pose without them.
void Animator::ClearIdleClips() {
    std::erase_if(tracks_, [](const Track& t) { return t.trigger.empty(); });
}

bool Animator::HasTrigger(std::string_view trigger) const { return !trigger.empty() && Find(trigger); }

void Animator::SetTrigger(std::string_view trigger) {
    if (!enabled() || trigger.empty()) return;
    Track* track = Find(trigger);
    if (!track) return;
    // pending is a flag, not a count: three triggers during one run add a single further run.
    if (!track->playing || track->retrigger == Retrigger::Restart) {
        track->playing = true;
        track->time = 0;
    } else {
        track->pending = true;
    }
}

bool Animator::IsPlaying(std::string_view trigger) const {
    const Track* track = Find(trigger);
    return track && track->playing;
}

void Animator::Update() {
    const float dt = Time::deltaTime() * speed;
    // Every transform this animator moves gets one combined offset per frame; those whose
    // clips all ended get the identity, which takes the last offset off.
    auto& poses = poses_;
    poses.clear();
    // The returned reference lasts only until the next call, which may grow the vector; use it at
    // once.
    auto poseFor = [&](Transform* t) -> AnimPose& {
        for (auto& [target, pose] : poses)
            if (target == t) return pose;
        poses.emplace_back(t, AnimPose{});
        return poses.back().second;
    };
    for (const Applied& a : applied_)
        if (Transform* t = a.target.Get()) poseFor(t);

    for (Track& track : tracks_) {
        Transform* target = TargetOf(track);
        if (!target || !track.playing) continue;
        track.time += dt;
        const bool isIdle = track.trigger.empty();
        // The end is tested before sampling, so an ended one-shot adds nothing in this frame. With
        // a duration of 0.5, a time of 0.48 and a step of 0.03 the clip ends at 0.51; if pending,
        // it restarts at 0 and the extra 0.01 is dropped.
        if (!isIdle && !track.clip.loop() && track.time >= track.clip.duration()) {
            if (track.pending) {
                track.pending = false;
                track.time = 0;
            } else {
                track.playing = false;
                continue;
            }
        }
        AnimPose& pose = poseFor(target);
        pose = Compose(pose, track.clip.Sample(track.time));
    }

    for (auto& [target, pose] : poses) Apply(*target, pose);
    // Only after Apply has written the identity may an entry go, since Apply needs its base to
    // take the old offset off. The next clip then starts from the placement found at that time.
    std::erase_if(applied_, [](const Applied& a) { return !a.target || a.pose.IsIdentity(); });
}

Animator::Track* Animator::Find(std::string_view trigger) {
    // Without this an empty name would match the first idle loop.
    if (trigger.empty()) return nullptr;
    for (Track& t : tracks_)
        if (t.trigger == trigger) return &t;
    return nullptr;
}

const Animator::Track* Animator::Find(std::string_view trigger) const {
    return const_cast<Animator*>(this)->Find(trigger);
}

Transform* Animator::TargetOf(const Track& track) const {
    // The flag tells "no target given" from "target destroyed". Both leave the handle empty, but a
    // clip for a lost child must not start moving the animator's own transform.
    return track.ownTransform ? &transform() : track.target.Get();
}

void Animator::Apply(Transform& target, const AnimPose& pose) {
    auto it = std::find_if(applied_.begin(), applied_.end(), [&](const Applied& a) { return a.target == &target; });
    if (it == applied_.end()) {
        // Nothing was written here before and there is nothing to add, so the transform stays
        // untouched.
        if (pose.IsIdentity()) return;
        Applied fresh;
        fresh.target = &target;
        fresh.rect = target.gameObject().GetComponent<ui::RectTransform>();
        // Base and written start out equal to the current placement, so the comparisons below see
        // no foreign move on the first write.
        fresh.basePosition = fresh.writtenPosition = PlacePosition(target, fresh.rect.Get());
        fresh.baseRotation = fresh.writtenRotation = target.localRotation();
        fresh.baseScale = fresh.writtenScale = target.localScale();
        applied_.push_back(fresh);
        it = applied_.end() - 1;
    }
    // The placement without our offset is kept from the last write, unless someone else moved
    // the object since: then it is what they left, less our old offset.
    Applied& a = *it;
    ui::RectTransform* rect = a.rect.Get();
    const Vector3 position = PlacePosition(target, rect);
    // Base 10 with offset 2 was written as 12. If other code moves the object to 15, the base
    // becomes 13, and a new offset of 1 writes 14.
    if (!(position == a.writtenPosition)) a.basePosition = position - a.pose.position;
    if (!(target.localRotation() == a.writtenRotation))
        a.baseRotation = target.localRotation() * Quaternion::Inverse(Quaternion::Euler(a.pose.eulerAngles));
    const Vector3 scale = target.localScale();
    if (!(scale == a.writtenScale))
        a.baseScale = {Divide(scale.x, a.pose.scale.x, scale.x), Divide(scale.y, a.pose.scale.y, scale.y),
                       Divide(scale.z, a.pose.scale.z, scale.z)};

    SetPlacePosition(target, rect, a.basePosition + pose.position);
    target.SetLocalRotation(a.baseRotation * Quaternion::Euler(pose.eulerAngles));
    target.SetLocalScale(Vector3::Scale(a.baseScale, pose.scale));
    a.pose = pose;
    // Read back instead of storing the computed values: a UI element loses the z of the offset,
    // and the computed sum would look like a foreign move in the next frame.
    a.writtenPosition = PlacePosition(target, rect);
    a.writtenRotation = target.localRotation();
    a.writtenScale = target.localScale();
}

}  // namespace engine
