// The newer parts of skeleton JSON from arbitrary bytes: the input is read on its own
// and also dropped into a small skeleton as a mesh, a clipping polygon, a path, a
// constraint list and a deform / constraint timeline, so mutations reach those readers
// even when the rest would not parse. Whatever is read must pose, play and draw safely.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonRenderer.h"

namespace {

// A renderer whose backend discards everything, so the skeleton drawing code runs in full without
// a window or a graphics device.
class NullRenderer : public engine::Renderer {
  public:
    // Textures are released here, while this class's overrides still exist; during the base
    // destructor a virtual call could no longer reach backendDestroyTexture.
    ~NullRenderer() override { releaseBackendTextures(); }

  protected:
    void backendClear(engine::Color4B) override {}
    void backendSubmit(const Batch&) override {}
    void backendPresent() override {}
    engine::Size backendPixelSize() const override { return engine::Size(64, 64); }
    void backendSetClip(const int*) override {}
    // Any non-null pointer will do as a handle, because no method of this class looks into it.
    void* backendCreateTexture(const engine::Texture&, bool) override { return this; }
    void backendUpdateTexture(void*, const engine::Texture&) override {}
    void backendDestroyTexture(void*) override {}
    bool backendSetTarget(void*) override { return true; }
    bool backendReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
};

// Every '@' of the template becomes the input (which may hold '@' itself).
std::string fill(const std::string& templ, const std::string& with) {
    // Only the template is scanned, never the output, so an '@' inside the input is copied as it
    // is: "[@]" filled with "a@b" gives "[a@b]" and the loop ends. Each hole gets a full copy, so
    // the timeline template, with six holes, grows by six times the input's length.
    std::string out;
    for (char c : templ) {
        if (c == '@')
            out += with;
        else
            out += c;
    }
    return out;
}

// Bones a, b, c, d; slots on each; the hole takes the input.
const char* const kTemplates[] = {
    // As an attachment (a mesh, clipping, path, linked mesh ...).
    R"({"skeleton": {"spine": "3.8"}, "bones": [{"name": "a"}, {"name": "b", "parent": "a",
      "length": 10}, {"name": "c", "parent": "b", "x": 10}, {"name": "d", "parent": "a"}],
      "slots": [{"name": "s", "bone": "b", "attachment": "x"}, {"name": "t", "bone": "c",
      "attachment": "m", "dark": "ff0000", "blend": "screen"}],
      "path": [{"name": "p", "bones": ["d"], "target": "s"}],
      "skins": [{"name": "default", "attachments": {"s": {"x": @}, "t": {"m": {"type": "mesh",
      "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2], "vertices": [0, 0, 9, 0, 0, 9]}}}}],
      "animations": {"go": {"deform": {"default": {"s": {"x": [{"vertices": [1, 2]},
      {"time": 1, "offset": 1, "vertices": [3]}]}}}}}})",
    // As the constraint lists.
    R"({"skeleton": {"spine": "4.1"}, "bones": [{"name": "a"}, {"name": "b", "parent": "a",
      "length": 10}, {"name": "c", "parent": "b", "x": 10, "length": 5}, {"name": "d", "parent": "a"}],
      "slots": [{"name": "s", "bone": "b", "attachment": "x"}],
      "ik": @, "transform": @, "path": @,
      "skins": [{"name": "default", "attachments": {"s": {"x": {"type": "path", "vertexCount": 6,
      "vertices": [0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5], "lengths": [5]}}}}],
      "animations": {"go": {"ik": {"i": [{"mix": 0.5}]}}}})",
    // As timelines.
    R"({"skeleton": {"spine": "4.2"}, "bones": [{"name": "a"}, {"name": "b", "parent": "a",
      "length": 10}, {"name": "c", "parent": "b", "x": 10, "length": 5}],
      "slots": [{"name": "s", "bone": "b", "attachment": "x"}],
      "ik": [{"name": "i", "bones": ["b", "c"], "target": "a", "softness": 3, "stretch": true}],
      "transform": [{"name": "t", "bones": ["c"], "target": "a", "local": true}],
      "skins": [{"name": "default", "attachments": {"s": {"x": {"type": "mesh",
      "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2], "vertices": [1, 1, 0, 0, 1, 1, 2, 5, 0,
      1, 1, 2, 0, 5, 1]}}}}],
      "animations": {"go": {"ik": {"i": @}, "transform": {"t": @},
      "attachments": {"default": {"s": {"x": {"deform": @, "sequence": @}}}},
      "slots": {"s": {"rgba2": @, "rgb": @}}}}})",
};

// Poses, plays and draws one parsed skeleton; null, meaning the parser turned the text down, is
// simply skipped. Skeleton, state and renderer are local, so nothing posed for one document
// reaches the next.
void exercise(const std::shared_ptr<engine::SkeletonData>& data) {
    if (!data) return;
    engine::Skeleton skeleton(data);
    engine::AnimationState state(data);
    state.setDefaultMix(0.1f);
    NullRenderer renderer;
    engine::SkeletonRenderer drawer;
    std::vector<std::string> skins;
    for (const engine::Skin& s : data->skins) skins.push_back(s.name);
    // Puts on all the skins together, so that attachments outside the default skin are exercised
    // as well.
    skeleton.setSkins(skins);
    for (const engine::SkeletonClip& clip : data->animations) {
        // Replaces the clip on track 0 without clearing it, so from the second clip on the change
        // goes through the 0.1 second default mix.
        state.setAnimation(0, clip.name, true);
        for (int i = 0; i < 3; ++i) {
            // The order matters: update moves the time on, apply poses the bones from it, and
            // updateWorldTransform turns that pose into the world transforms that drawing relies
            // on. The three rounds land at 0.2, 0.4 and 0.6 seconds, which for the first
            // template's deform keys at 0 and 1 is between two keys each time.
            state.update(0.2f);
            state.apply(skeleton);
            skeleton.updateWorldTransform();
            renderer.beginFrame(engine::Color4B());
            drawer.draw(renderer, skeleton, engine::AffineTransform::identity(), engine::Color4F());
            renderer.endFrame();
        }
    }
    std::vector<float> points;
    // Stands outside the clip loop, so slots are also read for a skeleton without animations; the
    // one vector is handed to each slot in turn, whatever the previous call left in it.
    for (size_t i = 0; i < skeleton.slots().size(); ++i) skeleton.slotVertices(int(i), points);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogQuiet(true);
    std::string text(reinterpret_cast<const char*>(data), size);
    // Built once and shared by all inputs. The regions are called x and m like the attachments in
    // the templates, so those find a picture; they are packed at 90 and 270 degrees, and x is also
    // trimmed, 32 by 16 out of 40 by 20, which brings rotation and offsets into play.
    static const std::shared_ptr<engine::Atlas> atlas = engine::Atlas::parse(
        "p.png\nsize: 64,64\npma: true\nx\n rotate: 90\n xy: 0,0\n size: 32,16\n orig: 40, 20\n"
        " offset: 2, 2\nm\n rotate: 270\n xy: 32,0\n size: 16,16\n",
        "", [](const std::string&) {
            // Four bytes for each of the 64 by 64 pixels, 16384 in all, set to 200, so the picture
            // is neither fully opaque nor empty.
            static std::vector<uint8_t> px(64 * 64 * 4, 200);
            return engine::Texture::createWithPixels(64, 64, px.data());
        });
    // The input as a whole document comes first; most mutated bytes fail here, and exercise then
    // gets null.
    exercise(engine::SkeletonJson::parse(text, atlas, 1, "fuzz"));
    for (const char* t : kTemplates) {
        // A fragment such as [1, 2] is no skeleton by itself but becomes a valid JSON value in a
        // hole, so the readers for that part still see it. Where a template has several holes,
        // they all get the same text.
        exercise(engine::SkeletonJson::parse(fill(t, text), atlas, 1, "fuzz"));
    }
    // Drained once per input, after all the documents made from it have been exercised and their
    // skeletons destroyed.
    engine::AutoreleasePool::current().drain();
    return 0;
}
