// The engine demo shows text and plays music and a sound through the audio player.
#include <gtest/gtest.h>

#include "desktop/DemoScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/ui/Label.h"
#include "support/EngineFixture.h"

class DemoSceneTest : public EngineFixture {};

TEST_F(DemoSceneTest, ShowsTextAndPlaysMusicAndASound) {
    // The file utilities are a process-wide instance, so the paths are saved here and put back at
    // the end for later tests.
    auto saved = engine::FileUtils::instance().searchPaths();
    engine::FileUtils::instance().setSearchPaths({std::string(WOOF_TEST_RESOURCES) + "/"});
    auto backend = std::make_unique<engine::SilentAudioBackend>();
    // The engine takes ownership in the move below; this plain pointer is kept to question the
    // backend and is used only before end().
    engine::SilentAudioBackend* audio = backend.get();
    engine::AudioEngine::instance().setBackend(std::move(backend));

    desktop::DemoScene* demo = desktop::DemoScene::create();
    ASSERT_NE(demo, nullptr);
    runScene(demo);
    int labels = 0;
    for (engine::Node* child : demo->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child))
            labels += !label->getString().empty();
    EXPECT_EQ(labels, 2) << "the title in the game font and the gold counter";
    EXPECT_EQ(audio->musicPath().find("Music_Hall.ogg") != std::string::npos, true);
    // The sound need not start with the scene; it only has to have played by the end of the first
    // second.
    advanceSeconds(1.0f);
    EXPECT_GE(audio->count("playEffect"), 1u);

    engine::AudioEngine::instance().end();
    engine::FileUtils::instance().setSearchPaths(saved);
}
