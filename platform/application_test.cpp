/*
 * Follows isPlaying through the life of an engine: none yet, running, in editor mode, after a
 * quit, destroyed, and replaced by a new one.
 */
#include "platform/application.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine.h"

namespace kx {
namespace {

TEST(Application, IsPlayingOnlyWhileAnEngineRunsOutsideTheEditorWithoutQuit) {
    EXPECT_FALSE(Application::isPlaying());
    {
        Engine engine;
        EXPECT_TRUE(Application::isPlaying());
        engine.application().isEditor = true;
        EXPECT_FALSE(Application::isPlaying());
        // Editor mode is switched off again so that the next false can come only from the quit.
        engine.application().isEditor = false;
        Application::Quit();
        EXPECT_FALSE(Application::isPlaying());
    }
    EXPECT_FALSE(Application::isPlaying());
    // A new engine starts playing; the earlier quit does not carry over.
    Engine next;
    EXPECT_TRUE(Application::isPlaying());
}

}  // namespace
}  // namespace kx
