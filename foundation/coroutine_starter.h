// Starts and stops routines for code that is not itself a scene component. The host object
// "[CoroutineStarter]" is created on first use (again after it was destroyed) and is kept
// across scene loads.
#pragma once

#include "platform/component.h"
#include "platform/routine.h"

namespace KXCommon {

class CoroutineStarter {
public:
    class _CoroutineStarter : public kx::Component {};

    static kx::RoutineHandle StartCoroutine(kx::Routine routine);
    static void StopAllCoroutines();
    static void StopCoroutine(kx::RoutineHandle handle);

private:
    static _CoroutineStarter& Inst();
};

}  // namespace KXCommon
