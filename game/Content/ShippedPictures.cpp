/*
 * Serves a picture from the shipped folder when one loads there and otherwise paints it in code,
 * and gathers three sources of painted pictures into one list.
 */
#include "Content/ShippedPictures.h"

#include "Content/RewardPictures.h"
#include "Content/UiKitPictures.h"
#include "Content/VictoryPictures.h"
#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"

namespace game {

std::shared_ptr<const engine::Image> ShippedPicture(std::string_view name, const PaintPicture& paint) {
    const std::string path = std::string(kShippedPictureFolder) + "/" + std::string(name);
    // A picture that loads but holds no image data counts as absent.
    if (auto picture = engine::Resources::LoadPicture(path); picture && !picture->image.Empty())
        return std::shared_ptr<const engine::Image>(picture, &picture->image);  // shares the cached file
    // With an empty resource root the fallback stays silent.
    if (!engine::Resources::Root().empty())
        engine::Debug::Log("PICTURES: [" + std::string(name) + "] not shipped; painted instead");
    // Nothing is kept here, so each fallback call paints again.
    return std::make_shared<const engine::Image>(paint());
}

std::vector<PaintedPicture> AllPaintedPictures() {
    std::vector<PaintedPicture> all;
    // List order sets result order; duplicate names stay.
    for (auto* list : {&UiKit::PaintedPictures, &RewardPaintedPictures, &VictoryPaintedPictures})
        for (PaintedPicture& p : (*list)()) all.push_back(std::move(p));
    return all;
}

}  // namespace game
