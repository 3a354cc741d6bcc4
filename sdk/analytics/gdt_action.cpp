/*
 * Writes one info line for each logged call of the do-nothing conversion tracker. No call stores
 * anything, so Init, Start and the setters need no particular order here.
 */
#include "sdk/analytics/gdt_action.h"

#include "platform/format.h"
#include "platform/log.h"

namespace KXCore::SDK::Analytics {

using kx::Log;

void DummyGDTAction::Init() { Log::Info("DummyGDTAction Init"); }

void DummyGDTAction::SetUserUniqueId(const std::string& uniqueId) {
    Log::Info("DummyGDTAction SetUserUniqueId, uniqueId: " + uniqueId);
}

// The flag is only printed, not remembered, so it has no effect on later calls.
void DummyGDTAction::setAnidEnable(bool enable) { Log::Info(kx::Format("DummyGDTAction setAnidEnable, enable: {0}", enable)); }

void DummyGDTAction::Start() { Log::Info("DummyGDTAction Start"); }

void DummyGDTAction::LogAction(const std::string& actionType) {
    Log::Info("DummyGDTAction LogAction, actionType: " + actionType);
}

// The outcome is part of the line, so failed and successful registrations can be told apart in the
// log.
void DummyGDTAction::OnRegister(const std::string& method, bool success) {
    Log::Info(kx::Format("DummyGDTAction OnRegister, method: {0}, success: {1}", method, success));
}

void DummyGDTAction::OnLogin(const std::string& method, bool success) {
    Log::Info(kx::Format("DummyGDTAction OnLogin, method: {0}, success: {1}", method, success));
}

void DummyGDTAction::OnPurchase(const std::string& type, const std::string& name, const std::string& id, int number,
                                const std::string& channel, const std::string& currency, int value, bool success) {
    // Eight values for {0} to {7}; a value added in the middle shifts the number of each one after
    // it, so change text and arguments together.
    Log::Info(kx::Format("DummyGDTAction OnPurchase, type:{0}, name:{1}, id:{2}, number:{3}, channel:{4}, "
                         "currency:{5}, value:{6}, success:{7}",
                         type, name, id, number, channel, currency, value, success));
}

}  // namespace KXCore::SDK::Analytics
