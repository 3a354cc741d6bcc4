// The preload view's tool-bar actions: open the feedback form, ask for and run the repair, open
// the age notice. The start-up component owns one, sets its preload view and hands it to the
// screens' manager; the preload view's buttons call it.
#pragma once

#include "boot/screens/age_tips_view.h"
#include "boot/screens/preload_view.h"

namespace Skarnel::UI {

class PreloadToolBar {
public:
    kx::Ref<PreloadView> preloadView;
    bool isAgeTipsShown = false;
    kx::Ref<AgeTipsView> ageTipsView;

    void HandleFeedbackBtnClick() { ShowFeedbackView(); }
    void ShowFeedbackView();
    // Asks with the repair dialog; the tool bar is hidden while it is up and shown again on
    // every way out, a failed repair included.
    void HandleRepairBtnClick();
    // Opens the age notice; ignored while one opened here is showing.
    void HandleAgeBtnClick();

    // Hides or shows the preload view's tool bar when there is one.
    void SetToolBarVisible(bool visible);

private:
    void AgeTipsViewClose();
    int m_ageCloseKey = 0;
};

}  // namespace Skarnel::UI
