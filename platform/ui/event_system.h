// Pointer and submit input for the UI. A pointer press goes to the topmost graphic under it that
// takes hit tests (canvases in sorting order, later siblings above earlier ones; points are in
// screen pixels, hit tests in canvas units), then up its parents to the first object with a
// handler of that kind. Up goes to the object that took the down; a click follows when the
// pointer is released over the object that was pressed; enter and exit follow the pointer;
// submit goes to the selected object. The routing state belongs to the current engine.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"

namespace kx {

class Graphic;
class RectTransform;

enum class InputButton { Left, Right, Middle };

struct BaseEventData {
    GameObject* selectedObject = nullptr;
};

struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    const void* pressEventCamera = nullptr;  // overlay canvases have none
    GameObject* pointerPress = nullptr;
    GameObject* pointerEnter = nullptr;
    InputButton button = InputButton::Left;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit(const BaseEventData& eventData) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(const BaseEventData& eventData) = 0;
    virtual void OnDeselect(const BaseEventData& eventData) = 0;
};

// The scene's event system: its presence says pointer input is routed. The static routing
// below also works without one (tests drive it directly).
class EventSystem : public Component {
public:
    // The first active event system, or null.
    static EventSystem* current();

    // Graphics under the point, topmost first.
    static std::vector<Graphic*> RaycastAll(Vector2 screenPoint);
    // Down and up at the point; true when a click handler received the click.
    static bool Click(Vector2 screenPoint, InputButton button = InputButton::Left);
    static void PointerDown(Vector2 screenPoint, InputButton button = InputButton::Left);
    // True when a click handler received a click.
    static bool PointerUp(Vector2 screenPoint, InputButton button = InputButton::Left);
    // Moves the pointer: exit to the objects it left, enter to those it reached.
    static void PointerMove(Vector2 screenPoint);
    // Submit to the selected object; true when a handler received it.
    static bool Submit();

    static GameObject* currentSelectedGameObject();
    // Deselects the previous object (ISelectHandler) and selects object (null: none).
    static void SetSelectedGameObject(GameObject* object);

    // Calls fn on every active handler component of object; returns how many received it.
    template <class Handler, class Data>
    static int Execute(GameObject& object, const Data& data, void (Handler::*fn)(const Data&)) {
        int n = 0;
        auto components = object.components();  // handlers may add or destroy components
        for (auto& c : components) {
            if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<Handler*>(c.get())) {
                (h->*fn)(data);
                ++n;
            }
        }
        return n;
    }
    // The first object from object up its parents with an active Handler, or null.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* object) {
        for (auto* o = object; o; o = o->parent())
            for (auto& c : o->components())
                if (!c->IsDestroyed() && c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return o;
        return nullptr;
    }
};

class RectTransformUtility {
public:
    // The screen point in rect's local space (relative to its pivot, in canvas units); false
    // when it cannot be converted.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const void* camera,
                                                   Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
    // A screen point in the canvas units of the canvas above object (unchanged without one).
    static Vector2 ScreenToCanvas(const GameObject& object, Vector2 screenPoint);
};

}  // namespace kx
