// A fresh engine with a portrait screen and helpers to build widgets and press them the way the
// window does: through injected mouse or touch events and engine frames.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Screen.h"

namespace engine::ui::test {

class UiTest : public ::testing::Test {
protected:
    Engine engine;

    // A top-level canvas object.
    GameObject& MakeCanvas(const std::string& name, int sortOrder = 0) {
        GameObject& go = GameObject::Create(name);
        go.AddComponent<RectTransform>();
        go.AddComponent<Canvas>().sortOrder = sortOrder;
        return go;
    }

    // An image at `center` (canvas units from the canvas's lower-left corner) of the given size.
    Image& MakeImage(GameObject& parent, const std::string& name, Vector2 center, Vector2 size) {
        RectTransform& rt = RectTransform::Create(name, parent);
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetAnchoredPosition(center);
        rt.SetSizeDelta(size);
        return rt.gameObject().AddComponent<Image>();
    }

    // A button with counted clicks.
    Button& MakeButton(GameObject& parent, const std::string& name, Vector2 center, Vector2 size, int* clicks) {
        Image& image = MakeImage(parent, name, center, size);
        Button& b = image.gameObject().AddComponent<Button>();
        if (clicks) b.onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    void MouseDown(Vector2 p) {
        Input::InjectMouseButton(0, true, p);
        engine.Step();
    }
    void MouseUp(Vector2 p) {
        Input::InjectMouseButton(0, false, p);
        engine.Step();
    }
    void Click(Vector2 p) {
        MouseDown(p);
        MouseUp(p);
    }
};

}  // namespace engine::ui::test
