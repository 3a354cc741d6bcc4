// Pointer input for the UI: a click at a screen position goes to the topmost graphic under it
// that takes hit tests (canvases in sorting order, later siblings above earlier ones), then up
// its parents to the first object with a click handler.
#pragma once

#include <vector>

#include "platform/math.h"

namespace kx {

class GameObject;
class Graphic;
class RectTransform;

struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    const void* pressEventCamera = nullptr;  // overlay canvases have none
    GameObject* pointerPress = nullptr;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

class EventSystem {
public:
    // Graphics under the point, topmost first.
    static std::vector<Graphic*> RaycastAll(Vector2 screenPoint);
    // Delivers a click; true when a handler received it.
    static bool Click(Vector2 screenPoint);
};

class RectTransformUtility {
public:
    // The screen point in rect's local space (relative to its pivot); false when it cannot be
    // converted.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const void* camera,
                                                   Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
};

}  // namespace kx
