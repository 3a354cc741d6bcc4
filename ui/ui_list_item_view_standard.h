// The ready-made item view: a background image tinted when its item is selected and a
// caption text showing the item's caption; a switched-off item is closed to input.
#pragma once

#include <memory>
#include <string>

#include "platform/ref.h"
#include "ui/ui_list_item_view_base.h"

namespace kx {
class Image;
class Sprite;
class Text;
}  // namespace kx

namespace Orvanta::UI {

class UIListItemViewStandard : public UIListItemViewBase {
public:
    kx::Ref<kx::Image> m_BgImage;
    kx::Ref<kx::Text> m_CaptionText;
    std::shared_ptr<kx::Sprite> m_BgSprite;

    kx::Ref<kx::Image> BgImage() const { return m_BgImage; }
    void SetBgImage(kx::Ref<kx::Image> v) { m_BgImage = std::move(v); }
    kx::Ref<kx::Text> CaptionText() const { return m_CaptionText; }
    void SetCaptionText(kx::Ref<kx::Text> v) { m_CaptionText = std::move(v); }
    const std::shared_ptr<kx::Sprite>& BgSprite() const { return m_BgSprite; }
    void SetBgSprite(std::shared_ptr<kx::Sprite> v) { m_BgSprite = std::move(v); }

    void Awake() override;

    // The selection marks: a warm tint, or white.
    virtual void OnItemSelect();
    virtual void OnItemDeselect();

protected:
    void OnCommitData(const ListItemPtr& item) override;
    void OnDataPropertyChanged(const std::string& key, const std::any& newValue, const std::any& oldValue) override;

private:
    void ShowCaption();  // the item's caption in place, without a copy
};

// Registers the list view's component types with the type registry (so templates copy).
void RegisterListViewTypes();

}  // namespace Orvanta::UI
