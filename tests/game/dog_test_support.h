#pragma once
// Shared set-up for the dog controller's tests: a running scene, an in-memory store
// with the game's own tables, silent audio that records what plays, and a small
// stand-in skeleton that has every animation (each exactly one second long) and every
// slot the controller names, so the rules are tested apart from the real art.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "StateTestSupport.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/dog/DogNames.h"
#include "game/dog/DogSpine.h"
#include "game/frame/PZAudioHelp.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZNotificationCenter.h"
#include "game/frame/PZStdHelp.h"
#include "game/state/PZGameData.h"
#include "game/state/PZSQLiteData.h"
#include "support/EngineFixture.h"
#include "support/FakeLocalStorage.h"
#include "support/ScratchFolder.h"

// The stand-in skeleton: one bone, the outfit and mark slots of the real dog (marks
// shown in the setup pose, as the art has them) and a one-second act for every name.
inline std::string DogFixtureSkeletonJson() {
    std::ostringstream json;
    json << R"({"skeleton": {"spine": "3.8.99"}, "bones": [{"name": "root"}], "slots": [)";
    json << R"({"name": "body", "bone": "root", "attachment": "body"})";
    for (const DogSlotName& slot : DogNames::outfitSlots())
        json << R"(, {"name": ")" << slot.slot << R"(", "bone": "root"})";
    for (const std::string& slot : DogNames::markSlots())
        json << R"(, {"name": ")" << slot << R"(", "bone": "root", "attachment": ")" << slot
             << R"("})";
    json << R"(], "skins": [{"name": "default", "attachments": {)";
    json << R"("body": {"body": {"width": 100, "height": 100}})";
    for (const DogSlotName& slot : DogNames::outfitSlots())
        json << R"(, ")" << slot.slot << R"(": {")" << slot.attachment
             << R"(": {"width": 20, "height": 20}})";
    for (const std::string& slot : DogNames::markSlots())
        json << R"(, ")" << slot << R"(": {")" << slot << R"(": {"width": 10, "height": 10}})";
    json << R"(}}], "animations": {)";
    bool first = true;
    for (const std::string& name : DogNames::allAnimations()) {
        json
            << (first ? "" : ", ") << '"' << name
            << R"(": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 5}]}}})";
        first = false;
    }
    json << "}}";
    return json.str();
}

class DogTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_savedPaths = engine::FileUtils::instance().searchPaths();
        m_dir = m_scratch.path();
        std::filesystem::create_directories(m_dir / "Spine" / "Dog");
        if (useFixtureSkeleton())
            std::ofstream(m_dir / "Spine" / "Dog" / "dog.json") << DogFixtureSkeletonJson();
        std::vector<std::string> paths = {m_dir.string() + "/"};
        for (const std::string& dir : resourceDirs()) paths.push_back(dir);
        engine::FileUtils::instance().setSearchPaths(paths);
        engine::SkeletonAnimation::purgeCache();

        m_storage.install();
        m_storage.values()["need_guide"] = "false";
        PZSQLiteData::Init("memory/Common/common.conf", "CommonData");
        auto backend = std::make_unique<engine::SilentAudioBackend>();
        audio = backend.get();
        engine::AudioEngine::instance().setBackend(std::move(backend));
        PZAudioHelp::ResetForTests();
        PZStdHelp::SeedRandom(4242);
        bootGame();
    }

    void TearDown() override {
        DogSpine::Release();
        PZGameManager::Release();
        PZGameData::Release();
        PZSQLiteData::Release();
        PZNotificationCenter::purgeNotification();
        engine::AudioEngine::instance().setBackend(std::make_unique<engine::SilentAudioBackend>());
        m_storage.uninstall();
        engine::FileUtils::instance().setSearchPaths(m_savedPaths);
        engine::SkeletonAnimation::purgeCache();
        std::filesystem::remove_all(m_dir);
        EngineFixture::TearDown();
    }

    // The real dog's tests read the built skeleton instead.
    virtual bool useFixtureSkeleton() const { return true; }
    // The game's tables, then the built resources (sheets, the real dog).
    virtual std::vector<std::string> resourceDirs() const {
        return {GameResourcesDir(), std::string(WOOF_TEST_RESOURCES) + "/"};
    }

    PZGameData* bootGame() {
        PZGameData::Release();
        PZGameData* game = PZGameData::getInstance();
        game->InitOnce();
        return game;
    }

    // Needs in percent (level 1 keeps every maximum at 100); the pet state is reloaded.
    void setNeeds(int hunger, int hygiene, int mood, int health, int strength) {
        auto& v = m_storage.values();
        v["hunger"] = std::to_string(hunger);
        v["hygiene1"] = std::to_string(hygiene / 2);
        v["hygiene2"] = std::to_string(hygiene - hygiene / 2);
        v["mood"] = std::to_string(mood);
        v["healthy"] = std::to_string(health);
        v["strength"] = std::to_string(strength);
        v["level"] = "1";
        bootGame();
    }
    void setAllNeeds(int percent) { setNeeds(percent, percent, percent, percent, percent); }
    void setTutorial(bool on) {
        m_storage.values()["need_guide"] = on ? "true" : "false";
        bootGame();
    }

    // A room-like container in the running scene holding the dog.
    engine::Node* showDog(engine::Size size = engine::Size(400, 500)) {
        engine::Node* container = engine::Node::create();
        container->setContentSize(size);
        scene()->addChild(container);
        dog()->initDogSpine(container);
        return container;
    }

    DogSpine* dog() { return DogSpine::getInstance(); }
    engine::SkeletonAnimation* node() { return dog()->getDogNode(); }
    std::string nodeAnimation() {
        engine::TrackEntry* entry = node()->getCurrent(0);
        return entry ? entry->animationName() : "";
    }

    // Runs frames until the animation now on the dog ends and the next one has begun.
    void playThrough() {
        engine::TrackEntry* entry = node()->getCurrent(0);
        float last = entry ? entry->trackTime() : 0;
        for (int i = 0; i < 2000; ++i) {
            advance(1, 0.05f);
            engine::TrackEntry* now = node()->getCurrent(0);
            if (now != entry || (now && now->trackTime() < last)) return;
            last = now ? now->trackTime() : 0;
        }
        ADD_FAILURE() << "the animation never ended";
    }

    // The files played as effects, in order, from their "Sound/" folder on.
    std::vector<std::string> effectsPlayed() const {
        std::vector<std::string> files;
        for (const engine::AudioCall& call : audio->calls()) {
            if (call.op != "playEffect") continue;
            size_t folder = call.path.rfind("Sound/");
            files.push_back(folder == std::string::npos ? call.path : call.path.substr(folder));
        }
        return files;
    }

    std::vector<std::string> queue() {
        return std::vector<std::string>(dog()->getAniQueue().begin(), dog()->getAniQueue().end());
    }

    FakeLocalStorage m_storage;
    engine::SilentAudioBackend* audio = nullptr;
    ScratchFolder m_scratch{"dog"};
    std::filesystem::path m_dir;
    std::vector<std::string> m_savedPaths;
};
