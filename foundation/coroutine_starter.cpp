#include "foundation/coroutine_starter.h"

#include "platform/engine.h"
#include "platform/game_object.h"

namespace KXCommon {

namespace {
kx::Ref<CoroutineStarter::_CoroutineStarter>& Host() {
    static kx::Ref<CoroutineStarter::_CoroutineStarter> mInst;
    return mInst;
}
}  // namespace

CoroutineStarter::_CoroutineStarter& CoroutineStarter::Inst() {
    auto& mInst = Host();
    if (!mInst) {
        auto go = kx::GameObject::Create("[CoroutineStarter]");
        mInst = go->AddComponent<_CoroutineStarter>();
        go->DontDestroyOnLoad();
    }
    return *mInst;
}

kx::RoutineHandle CoroutineStarter::StartCoroutine(kx::Routine routine) { return Inst().StartCoroutine(std::move(routine)); }
void CoroutineStarter::StopAllCoroutines() { Inst().StopAllCoroutines(); }
void CoroutineStarter::StopCoroutine(kx::RoutineHandle handle) { Inst().StopCoroutine(handle); }

}  // namespace KXCommon
