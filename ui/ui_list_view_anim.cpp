// Item animations of UIListView: views queued during a frame start one after another, with
// waits that grow along a quarter cosine, on scaled game time.
#include <algorithm>
#include <cmath>

#include "ui/ui_list_item_view_base.h"
#include "ui/ui_list_view.h"

namespace Orvanta::UI {

namespace {

// Plays enter and exit animations of item views with staggered starts. QueueEnter and QueueExit
// collect views, AnimationStep turns a queue into a waiting list with one interval per view, and
// AnimRoutine sleeps through each interval before playing the view at the front. Starting one
// direction through the Play methods stops the other's routine and discards its entries. The
// waiting list and its intervals run in parallel and must change together.
bool Holds(const std::vector<ItemAnimInfo::QueueItem>& queue, const UIListItemViewBase& view) {
    return std::any_of(queue.begin(), queue.end(), [&](const ItemAnimInfo::QueueItem& q) { return q.view.get() == &view; });
}

void ClearInfo(ItemAnimInfo& info) {
    info.waittingQueue.clear();
    info.intervals.clear();
    info.queue.clear();
}

}  // namespace

void UIListView::QueueEnter(UIListItemViewBase& view, const OptionalText& tag) {
    // Looks only at views not yet taken over by AnimationStep; within that queue the first tag
    // given for a view stands.
    if (Holds(m_enterItemAnimInfo.queue, view)) return;
    m_enterItemAnimInfo.queue.push_back({tag, kx::RefTo(view)});
    // The view is prepared as soon as it is queued, not when its wait ends.
    view.InitForEnterAnim(ScrollMovement(), tag);
}

void UIListView::QueueExit(UIListItemViewBase& view, const OptionalText& tag) {
    if (Holds(m_exitItemAnimInfo.queue, view)) return;
    m_exitItemAnimInfo.queue.push_back({tag, kx::RefTo(view)});
}

void UIListView::PlayItemsEnterAnim(int order, OptionalText animTag) {
    if (m_exitRoutine) {
        StopCoroutine(m_exitRoutine);
        m_exitRoutine = {};
    }
    ClearInfo(m_exitItemAnimInfo);
    auto queue = [&](int index) {
        if (auto* v = ItemToView(index).get()) QueueEnter(*v, animTag);
    };
    // Zero counts as forward; only a negative order walks the in-view indices backwards.
    if (order >= 0)
        for (int index : m_inViewItemIndices) queue(index);
    else
        for (auto it = m_inViewItemIndices.rbegin(); it != m_inViewItemIndices.rend(); ++it) queue(*it);
}

void UIListView::PlayItemsExitAnim(int order, OptionalText animTag) {
    if (m_enterRoutine) {
        StopCoroutine(m_enterRoutine);
        m_enterRoutine = {};
    }
    ClearInfo(m_enterItemAnimInfo);
    auto queue = [&](int index) {
        if (auto* v = ItemToView(index).get()) QueueExit(*v, animTag);
    };
    if (order >= 0)
        for (int index : m_inViewItemIndices) queue(index);
    else
        for (auto it = m_inViewItemIndices.rbegin(); it != m_inViewItemIndices.rend(); ++it) queue(*it);
}

void UIListView::AnimationStep() {
    // One direction is served per call, enter first; a filled exit queue is left for a later call.
    ItemAnimInfo* info = !m_enterItemAnimInfo.queue.empty()  ? &m_enterItemAnimInfo
                         : !m_exitItemAnimInfo.queue.empty() ? &m_exitItemAnimInfo
                                                             : nullptr;
    if (!info) return;
    // A single waiting entry keeps its place and its wait; two or more start over with the queue.
    m_scratchQueue.clear();
    if (info->waittingQueue.size() >= 2) {
        m_scratchQueue.swap(info->waittingQueue);
        info->waittingQueue.clear();
        info->intervals.clear();
    }
    m_scratchQueue.insert(m_scratchQueue.end(), info->queue.begin(), info->queue.end());
    const int n = static_cast<int>(m_scratchQueue.size());
    const float total = m_ItemAnimParam.intervalAvg * static_cast<float>(static_cast<int>(info->queue.size()) - 1);
    constexpr float kHalfPi = 1.5707964f;
    float previous = 0;
    for (int k = 1; k <= n; ++k) {
        info->waittingQueue.push_back(m_scratchQueue[k - 1]);
        // t is the start time of view k measured from the first wait, and the interval is its
        // distance from the previous one. With intervalAvg 0.02 and three queued views, total is
        // 0.04, the times are about 0.005, 0.02 and 0.04, and the waits about 0.005, 0.015 and
        // 0.02. A single new view has total 0 and does not wait.
        float t = total - total * std::cos(static_cast<float>(k) / static_cast<float>(n) * kHalfPi);
        info->intervals.push_back(t - previous);
        previous = t;
    }
    m_scratchQueue.clear();
    if (!m_enterItemAnimInfo.queue.empty())
        m_enterRoutine = StartCoroutine(AnimRoutine(true));
    else if (!m_exitItemAnimInfo.queue.empty())
        m_exitRoutine = StartCoroutine(AnimRoutine(false));
    // Cleared last, since the choice of routine above still tests the queues.
    info->queue.clear();
}

kx::Routine UIListView::AnimRoutine(bool enter) {
    ItemAnimInfo& info = enter ? m_enterItemAnimInfo : m_exitItemAnimInfo;
    for (;;) {
        if (info.waittingQueue.empty()) {
            (enter ? m_enterRoutine : m_exitRoutine) = {};
            co_return;
        }
        co_await kx::Seconds{info.intervals.front()};
        // The list may have been emptied during the wait, for instance by ClearInfo, so it is
        // tested again before front is read.
        if (info.waittingQueue.empty()) continue;
        // Copied out, because the erase below destroys the stored entry.
        ItemAnimInfo::QueueItem entry = info.waittingQueue.front();
        info.waittingQueue.erase(info.waittingQueue.begin());
        info.intervals.erase(info.intervals.begin());
        // A view released since it was queued is skipped: played, it would stay faded out.
        auto* view = entry.view.get();
        if (!view || !view->isActiveAndEnabled() || view->isReleased()) continue;
        if (enter)
            view->PlayEnterAnim(ScrollMovement(), entry.tag);
        else
            view->PlayExitAnim(ScrollMovement(), entry.tag);
    }
}

}  // namespace Orvanta::UI
