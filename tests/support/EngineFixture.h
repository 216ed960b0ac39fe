#pragma once
// A GoogleTest fixture for engine-level tests: a fresh Director per test with a
// 640 x 960 design area on a 640 x 960 window, a scene to build in, virtual time,
// and touches and keys delivered the way the host delivers them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

class OffscreenCapture;

class EngineFixture : public ::testing::Test {
  protected:
    EngineFixture();
    ~EngineFixture() override;
    void SetUp() override;
    void TearDown() override;

    engine::Director* director() const { return engine::Director::getInstance(); }

    // Window pixels and design area (ShowAll unless told otherwise).
    void setResolution(engine::Size frame, engine::Size design,
                       engine::ResolutionPolicy policy = engine::ResolutionPolicy::ShowAll);

    // The running scene; on first use an empty one is made and entered.
    engine::Scene* scene();
    // Makes `scene` the running scene now, without a frame passing.
    void runScene(engine::Scene* scene);

    // Runs `frames` frames of `dt` seconds each.
    void advance(int frames = 1, float dt = 1.0f / 60.0f);
    // Runs frames of `dt` until `seconds` have passed (the last frame may be shorter).
    void advanceSeconds(float seconds, float dt = 1.0f / 60.0f);

    // Touches at design (world) points, as the host sends them; no frame passes.
    void touchDown(engine::Vec2 world, int id = 0);
    void touchMove(engine::Vec2 world, int id = 0);
    void touchUp(engine::Vec2 world, int id = 0);
    void touchCancel(engine::Vec2 world, int id = 0);
    // Down and up at one point.
    void tap(engine::Vec2 world, int id = 0);
    // Down at `from`, `steps` moves to `to`, up at `to`.
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 4, int id = 0);
    // Press and release.
    void pressKey(engine::KeyCode key);

    // Pictures: attaches an offscreen renderer of the given pixel size as the window
    // (the design area is re-fitted to it). Later frames draw into it.
    OffscreenCapture& enableCapture(int width = 640, int height = 960);
    // Draws the running scene now and writes it as PNG; enables capture if needed.
    bool capture(const std::string& path);

    // Every engine log line written during the test.
    const std::vector<std::string>& logLines() const { return m_log; }
    bool logContains(const std::string& text) const;

  private:
    std::unique_ptr<OffscreenCapture> m_capture;
    std::vector<std::string> m_log;
};
