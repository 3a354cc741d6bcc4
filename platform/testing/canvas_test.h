// Test support for the UI toolkit: a screen (100 x 100 unless a test makes another) with a root
// canvas, and rectangles placed by their lower left corner.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/application.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace kx {

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override { MakeCanvas(100, 100); }
    void MakeCanvas(int screenWidth, int screenHeight) {
        engine.application().screenWidth = screenWidth;
        engine.application().screenHeight = screenHeight;
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
    }
    // A new object under parent whose rectangle covers r, from the parent's lower left corner.
    static Ref<GameObject> Place(GameObject* parent, Rect r, std::string name = "g") {
        auto go = GameObject::Create(std::move(name));
        go->SetParent(parent, false);
        auto rt = go->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->SetAnchoredPosition({r.x, r.y});
        rt->sizeDelta = {r.width, r.height};
        return go;
    }

    Engine engine;
    Ref<GameObject> canvas;
};

}  // namespace kx
