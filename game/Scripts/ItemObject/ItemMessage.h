// The prize message (panel ItemMessage): the picture and amount of a prize just won, over a
// slowly turning burst of light. The daily sign-in and the lucky wheel announce their prizes
// here; closing the message lets the wheel fly its prize icons to the profile bar.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/resources/Picture.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

// The prize pictures, by what they stand for. The sign-in and the wheel show one prize with one
// picture, so a player who won a radar hint never sees the information hint's picture for it.
namespace PrizePicture {
inline constexpr const char* Coins = "Picture/Item/Group 3";
inline constexpr const char* Power = "Picture/Item/Group 4";
inline constexpr const char* Information = "Picture/Item/Group 88";
inline constexpr const char* Radar = "Picture/Item/Group 244";
}  // namespace PrizePicture

class ItemMessage : public engine::Component {
public:
    static constexpr float kTurnDegreesPerSecond = 60;

    // [Fields] set by the panel template
    static engine::Handle<ItemMessage> Instance;
    engine::Handle<engine::ui::Button> back;
    engine::Handle<engine::ui::Image> image;
    engine::Handle<engine::ui::Text> text;
    engine::Handle<engine::GameObject> main;   // turns without end behind the prize
    engine::Handle<engine::GameObject> mains;  // the body that grows in and shrinks away

    // [Properties] set by the wheel: where its icons fly, and the sector won
    engine::Vector2 Vector() const { return vector_; }
    void SetVector(engine::Vector2 value) { vector_ = value; }
    int PrizeIndex() const { return prizeIndex_; }
    void SetPrizeIndex(int value) { prizeIndex_ = value; }

    // [Lifecycle]
    void Awake() override;     // becomes Instance; binds the back button, once
    void Start() override;
    void OnEnable() override;  // the opening animation
    void Update() override;    // turns main

    // [Actions]
    void ItemMe(std::shared_ptr<const engine::Picture> sprite, const std::string& it);
    void Back();

private:
    engine::Vector2 vector_;
    int prizeIndex_ = 0;
};
