/*
 * Start builds one endless tween sequence, which then moves the pointer without an Update here.
 */
#include "Scripts/ItemObject/Steer.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"

void Steer::Start() {
    engine::ui::RectTransform& rect = engine::ui::RectTransform::Of(gameObject());
    // Read once as the fixed base: from y = 40 each loop runs to 140 and back to 40, so repeats do
    // not drift.
    const float y = rect.anchoredPosition().y;
    engine::Sequence::Create(this)
        .Append(engine::Tweens::AnchorPosYTo(rect, y + moveDistance, duration).SetEase(easeType))
        .Append(engine::Tweens::AnchorPosYTo(rect, y, duration).SetEase(easeType))
        .SetLoops(-1);
}
