// Drawing cost of the engine against the bare backend: 2000 textured sprites from
// one texture, each under a running action, drawn through the scene graph and the
// renderer's batching, against the same 2000 quads handed to the backend directly.
// A small surface keeps pixel filling out of the figure.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/base/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/render/sdl/OffscreenRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr int kSprites = 2000;

RefPtr<Texture> makeTexture() {
    std::vector<uint8_t> px(16 * 16 * 4, 255);
    return RefPtr<Texture>(Texture::createWithPixels(16, 16, px.data()));
}

// state.range(0): 1 = each sprite under a running action (the figure that counts),
// 0 = still sprites, which isolates the drawing path from the action manager.
void BM_SpritesAgainstDirectQuads(benchmark::State& state) {
    const bool withActions = state.range(0) != 0;
    Director* director = Director::getInstance();
    director->reset();
    OffscreenRenderer renderer(64, 96);
    director->setFrameSize(64, 96);
    director->setDesignResolutionSize(640, 960, ResolutionPolicy::ShowAll);
    director->setRenderer(&renderer);
    RefPtr<Texture> texture = makeTexture();

    Scene* scene = Scene::create();
    std::vector<Sprite*> sprites;
    for (int i = 0; i < kSprites; ++i) {
        Sprite* s = Sprite::createWithTexture(texture.get());
        s->setPosition(float(20 + (i * 37) % 600), float(20 + (i * 53) % 920));
        s->setRotation(float(i % 90) + 10);
        s->setScale(0.5f);
        float dx = (i % 2) ? 12.0f : -12.0f;
        if (withActions)
            s->runAction(RepeatForever::create(Sequence::create(
                MoveBy::create(1.0f, Vec2(dx, 0)), MoveBy::create(1.0f, Vec2(-dx, 0)))));
        scene->addChild(s);
        sprites.push_back(s);
    }
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60.0f);

    // The same quads, already in pixels, for the backend alone.
    const AffineTransform& view = director->getViewTransform();
    std::vector<PixelVertex> vertices;
    std::vector<int> indices;
    for (Sprite* s : sprites) {
        Vertex q[4];
        s->fillQuad(s->getNodeToWorldTransform(), q);
        int base = int(vertices.size());
        for (const Vertex& v : q) {
            Vec2 p = view.apply(v.position);
            vertices.push_back(
                {p.x, p.y, v.color.r, v.color.g, v.color.b, v.color.a, v.uv.x, v.uv.y});
        }
        for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(base + k);
    }

    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0, directSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        director->mainLoop(1.0f / 60.0f);  // actions, visit, batching, backend
        auto t1 = Clock::now();
        renderer.beginFrame(Color4B(0, 0, 0, 255));
        renderer.submitDirect(texture.get(), BlendMode::Normal, vertices.data(),
                              int(vertices.size()), indices.data(), int(indices.size()));
        renderer.endFrame();
        auto t2 = Clock::now();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        directSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    // The figures of one engine frame (the direct frames count no batches of their own).
    director->mainLoop(1.0f / 60.0f);
    int drawCalls = renderer.drawCallsLastFrame();
    int quads = renderer.quadsLastFrame();

    double n = double(state.iterations());
    state.counters["engine_ms"] = engineSeconds / n * 1e3;
    state.counters["direct_ms"] = directSeconds / n * 1e3;
    state.counters["ratio"] = directSeconds > 0 ? engineSeconds / directSeconds : 0;
    state.counters["draw_calls"] = drawCalls;
    state.counters["quads"] = quads;
    director->reset();
    director->setRenderer(nullptr);
}
BENCHMARK(BM_SpritesAgainstDirectQuads)
    ->ArgName("actions")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A 2048 x 2048 sheet of 32 x 32 soft round pictures (1024 frames) written once per run.
struct BigSheet {
    std::string dir;
    BigSheet() {
        dir = (std::filesystem::temp_directory_path() / "woof_bench_sheet").string();
        std::filesystem::create_directories(dir);
        const int side = 2048, cell = 64;
        std::vector<uint8_t> px(size_t(side) * side * 4, 0);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                int cx = x % cell - cell / 2, cy = y % cell - cell / 2;
                if (cx * cx + cy * cy > 28 * 28) continue;
                uint8_t* p = &px[(size_t(y) * side + x) * 4];
                p[0] = uint8_t(x * 7), p[1] = uint8_t(y * 3), p[2] = uint8_t((x ^ y) & 255);
                p[3] = 255;
            }
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), side, side, 32, side * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
        IMG_SavePNG(s, (dir + "/Big.png").c_str());
        SDL_FreeSurface(s);
        std::ofstream plist(dir + "/Big.plist");
        plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
              << "<key>frames</key>\n<dict>\n";
        for (int i = 0; i < (side / cell) * (side / cell); ++i) {
            int x = (i % (side / cell)) * cell, y = (i / (side / cell)) * cell;
            plist << "<key>cell_" << i << ".png</key>\n<dict>\n"
                  << "<key>frame</key><string>{{" << x + 4 << "," << y + 4
                  << "},{56,56}}</string>\n"
                  << "<key>offset</key><string>{0,0}</string>\n<key>rotated</key><false/>\n"
                  << "<key>sourceColorRect</key><string>{{4,4},{56,56}}</string>\n"
                  << "<key>sourceSize</key><string>{64,64}</string>\n</dict>\n";
        }
        plist << "</dict>\n<key>metadata</key>\n<dict>\n<key>format</key><integer>2</integer>\n"
              << "<key>textureFileName</key><string>Big.png</string>\n</dict>\n</dict>\n</plist>\n";
    }
};

// Loading a whole sheet through the engine (the property list, its 1024 frames and the
// texture, read from the files and ready to draw) against the plainest load of the
// same picture: IMG_Load of the PNG file into a surface, in the same run. The texture
// keeps the file and decodes on first use, so the sheet's figure includes decoding
// its pixels once (what its first draw would ask for).
void BM_SheetAgainstImageLoad(benchmark::State& state) {
    static BigSheet sheet;
    auto& files = FileUtils::instance();
    files.setSearchPaths({sheet.dir + "/"});
    const std::string png = sheet.dir + "/Big.png";
    using Clock = std::chrono::steady_clock;
    double sheetSeconds = 0, imageSeconds = 0;
    int frames = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        {
            SDL_Surface* surface = IMG_Load(png.c_str());
            benchmark::DoNotOptimize(surface);
            if (surface) SDL_FreeSurface(surface);
        }
        auto t1 = Clock::now();
        frames = SpriteFrameCache::instance().addSpriteFramesWithFile("Big.plist");
        if (Texture* texture = TextureCache::instance().getTextureForKey("Big.png")) {
            int channels = 0;
            benchmark::DoNotOptimize(texture->backendPixels(channels));
        }
        auto t2 = Clock::now();
        SpriteFrameCache::instance().removeSpriteFrames();
        TextureCache::instance().removeAllTextures();
        AutoreleasePool::current().drain();
        imageSeconds += std::chrono::duration<double>(t1 - t0).count();
        sheetSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    double n = double(state.iterations());
    state.counters["sheet_ms"] = sheetSeconds / n * 1e3;
    state.counters["image_load_ms"] = imageSeconds / n * 1e3;
    state.counters["ratio"] = imageSeconds > 0 ? sheetSeconds / imageSeconds : 0;
    state.counters["frames"] = frames;
    files.setSearchPaths({});
}
BENCHMARK(BM_SheetAgainstImageLoad)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
