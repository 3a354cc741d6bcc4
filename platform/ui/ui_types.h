// Registers the UI toolkit's component types and their template properties with the type
// registry ("RectTransform", "Canvas", "CanvasGroup", "Image", "Text", "Button", "InputField",
// "Slider", "Toggle", "Scrollbar", "CanvasScaler", "RectMask2D", "MaskableGraphic",
// "EventSystem", "ScrollRect", the layout groups and elements, "ContentSizeFitter"). Safe to call
// more than once.
#pragma once

namespace kx {

void RegisterUiTypes();

}  // namespace kx
