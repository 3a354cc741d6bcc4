// The list tests' and benchmark's item template: an inactive "Templates" holder under the canvas
// with a "Row" (160 x 42, image, item view) and its "Caption" child text.
#pragma once

#include "platform/game_object.h"
#include "platform/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Orvanta::UI::testing {

template <typename View>
kx::Ref<View> MakeListRowTemplate(kx::GameObject& canvas) {
    auto holder = kx::GameObject::Create("Templates");
    holder->SetParent(&canvas, false);
    holder->AddComponent<kx::RectTransform>();
    auto row = kx::GameObject::Create("Row");
    row->SetParent(holder.get(), false);
    row->AddComponent<kx::RectTransform>()->sizeDelta = {160, 42};
    auto image = row->AddComponent<kx::Image>();
    auto view = row->AddComponent<View>();
    auto caption = kx::GameObject::Create("Caption");
    caption->SetParent(row.get(), false);
    caption->AddComponent<kx::RectTransform>();
    view->m_CaptionText = caption->AddComponent<kx::Text>();
    view->m_BgImage = image;
    holder->SetActive(false);
    return view;
}

}  // namespace Orvanta::UI::testing
