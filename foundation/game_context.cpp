#include "foundation/game_context.h"

namespace KXCommon {

GameContextImpl& GameContext::Main() {
    static GameContextImpl _main;
    return _main;
}

}  // namespace KXCommon
