// The full-screen view of the whole boot: background, download progress, tool bar (feedback
// and repair), age and agreement buttons and a login button for the game code.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "boot/screens/simple_view.h"
#include "boot/screens/view_bindings.h"
#include "platform/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace Skarnel::UI {

class PreloadView : public SimpleView<NullViewArgs> {
public:
    kx::Ref<kx::Transform> m_BgGroup, m_ResProgressGroup;
    kx::Ref<kx::Slider> m_ResSlider;
    kx::Ref<kx::Text> m_ResProgressText, m_LoadingStateText;
    kx::Ref<kx::Transform> m_ToolBarGroup;
    kx::Ref<kx::Button> m_FeedbackBtn, m_RepairBtn;
    kx::Ref<kx::Text> m_FeedbackBtnText, m_RepairBtnText;
    kx::Ref<kx::Button> m_AgeBtn, m_ProtocolBtn, m_LoginBtn;
    kx::Ref<kx::Text> m_LoginBtnText;
    std::function<void()> m_LoginCallback;

    void OnLoad() override;
    void Unload() override;

    void SetToolBarVisible(bool visible);
    bool IsToolBarVisible() const;
    void SetProgressBarVisible(bool visible);
    void SetProgress(float pcnt);
    void SetProgressText(std::string text);
    void SetLoadingStateText(std::string text);
    void SetLoginBtnCallback(std::function<void()> callback) { m_LoginCallback = std::move(callback); }
    void ShowLoginBtn(bool isShow, bool quickLogin);

    // Download progress: downloaded / max(total, 0.001), clamped to 0..1.
    static float ProgressRatio(int64_t downloadedBytes, int64_t totalBytes);
    // "{0}/{1}(MB) {2:P1}   speed {3:F2}MB" for the sizes in bytes and the speed in MB/s.
    static std::string ProgressText(int64_t downloadedBytes, int64_t totalBytes, double speedMBps);

    void OnFeedbackBtnClick();
    void OnRepairBtnClick();
    void OnAgeBtnClick();
    void OnProtocolBtnClick();
    void OnLoginBtnClick();

    static void RegisterType();

private:
    ViewBindings m_bindings;
    int m_loginKey = 0;
};

}  // namespace Skarnel::UI
