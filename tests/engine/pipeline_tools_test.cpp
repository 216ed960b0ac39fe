// Runs the content tools on small pictures, fonts and recipes made here, and
// checks the skeleton atlas they write and that bad input fails cleanly.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// The tools are built beside build/Resources.
const fs::path kTools = fs::path(WOOF_TEST_RESOURCES).parent_path() / "tools";
// The script is run by python3 straight from the source tree, unlike the built tools in kTools.
const fs::path kSoundScript = fs::path(WOOF_SOURCE_DIR) / "tools" / "sound" / "make_sound.py";

// Single quotes keep spaces and shell characters in a path literal; the path must not contain a
// single quote itself.
std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

// Gives each test its own folder and the means to write input, run a tool and read back the
// result. m_dir is set in SetUp, so the helpers work only from then on.
class PipelineTools : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // For a parameterised test the name includes the case after a slash, so the cases get
        // different folders.
        m_scratch = std::make_unique<ScratchFolder>("pipeline_" + std::string(info->name()));
        m_dir = m_scratch->path();
    }
    void TearDown() override { m_scratch.reset(); }

    fs::path write(const std::string& rel, const std::string& text) {
        fs::path p = m_dir / rel;
        fs::create_directories(p.parent_path());
        // An ofstream does not create folders, hence the step before. The temporary stream closes
        // at the end of this statement, so the text is on disk before a tool is started.
        std::ofstream(p) << text;
        return p;
    }
    // Exit status of a command; its output goes to a log in the temp folder.
    int run(const std::string& command) {
        // stdout is redirected first so that 2>&1 sends stderr to the same log. Every run
        // overwrites the log, so it describes the latest command only.
        int status = std::system((command + " > " + quoted(m_dir / "log.txt") + " 2>&1").c_str());
        // A command ended by a signal has no exit status of its own; -1 keeps it apart from the 0
        // and 1 the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A file that cannot be opened reads as an empty string, so a search in it finds nothing.
    std::string read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    std::unique_ptr<ScratchFolder> m_scratch;
    fs::path m_dir;
};

// Draws one filled rectangle, rw by rh at (x, y), on an otherwise transparent w by h picture; the
// bare margin is what the packer should trim.
std::string svgRect(int w, int h, int x, int y, int rw, int rh) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) +
           "\" height=\"" + std::to_string(h) + "\"><rect x=\"" + std::to_string(x) + "\" y=\"" +
           std::to_string(y) + "\" width=\"" + std::to_string(rw) + "\" height=\"" +
           std::to_string(rh) + "\" fill=\"#F4C48A\"/></svg>";
}

TEST_F(PipelineTools, SpineAtlasRecordsTrimmedRegions) {
    write("parts/head.svg", svgRect(40, 30, 5, 10, 20, 10));
    write("parts/tail.svg", svgRect(16, 16, 0, 0, 16, 16));
    // The output is a path prefix: "out/dog" becomes dog.atlas and dog.png. Only parts has been
    // created so far, so this run must fail.
    ASSERT_EQ(run(quoted(kTools / "woof_pack") + " --format spine --output " +
                  quoted(m_dir / "out" / "dog") + " " + quoted(m_dir / "parts")),
              1)
        << "the output folder does not exist yet";
    // The folder is the only thing that changes between the two runs, so the success below shows
    // that it caused the failure.
    fs::create_directories(m_dir / "out");
    ASSERT_EQ(run(quoted(kTools / "woof_pack") + " --format spine --output " +
                  quoted(m_dir / "out" / "dog") + " " + quoted(m_dir / "parts")),
              0)
        << read(m_dir / "log.txt");
    std::string atlas = read(m_dir / "out" / "dog.atlas");
    // rfind with position 0 matches only at the very start, so the atlas must open with an empty
    // line and then the page name.
    EXPECT_EQ(atlas.rfind("\ndog.png\nsize: ", 0), 0u) << atlas;
    EXPECT_NE(atlas.find("format: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"),
              std::string::npos);
    // head: 20 x 10 pixels, 5 from the left and 10 from the bottom of 40 x 30.
    size_t head = atlas.find("\nhead\n");
    ASSERT_NE(head, std::string::npos);
    // Cuts out head's block so that the checks below cannot be met by tail's lines. It relies on
    // head being written before tail.
    std::string region = atlas.substr(head, atlas.find("\ntail\n") - head);
    EXPECT_NE(region.find("  rotate: false\n"), std::string::npos);
    EXPECT_NE(region.find("  size: 20, 10\n"), std::string::npos);
    EXPECT_NE(region.find("  orig: 40, 30\n"), std::string::npos);
    EXPECT_NE(region.find("  offset: 5, 10\n"), std::string::npos);
    EXPECT_NE(region.find("  index: -1"), std::string::npos);
    EXPECT_NE(atlas.find("\ntail\n  rotate: false\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(m_dir / "out" / "dog.png"));
}

// One broken input and the tool that must reject it. The name also becomes part of the test name,
// so it must be unique and hold only letters, digits and underscores.
struct BadInput {
    const char* name;
    const char* file;  // relative to the temp folder
    const char* content;
    const char* tool;  // woof_pack, woof_image, woof_font or sound
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the
// struct's raw bytes.
void PrintTo(const BadInput& c, std::ostream* os) {
    *os << c.name;
}

class PipelineBadInput : public PipelineTools, public ::testing::WithParamInterface<BadInput> {};

TEST_P(PipelineBadInput, FailsWithAMessageAndNoOutput) {
    const BadInput& c = GetParam();
    fs::path src = write(c.file, c.content);
    std::string tool = c.tool;
    std::string cmd;
    fs::path out = m_dir / "out";
    // woof_pack takes a folder and the others a file. The sheet cases therefore put their input in
    // a subfolder, which keeps the log out of the folder being packed.
    if (tool == "woof_pack")
        cmd = quoted(kTools / tool) + " --output " + quoted(out) + " " + quoted(src.parent_path());
    else if (tool == "woof_image")
        cmd = quoted(kTools / tool) + " " + quoted(src) + " " + quoted(m_dir / "out.jpg");
    else if (tool == "woof_font")
        cmd = quoted(kTools / tool) + " --output " + quoted(out) + " " + quoted(src);
    else
        cmd =
            "python3 " + quoted(kSoundScript) + " " + quoted(src) + " " + quoted(m_dir / "out.ogg");
    // Exactly 1 is required: a shell that cannot find the tool returns 127, and a crash gives
    // another value, so neither passes as a proper refusal.
    EXPECT_EQ(run(cmd), 1);
    EXPECT_NE(read(m_dir / "log.txt").find("error"), std::string::npos) << read(m_dir / "log.txt");
    // The outputs would land in m_dir, which already exists, so their absence cannot be put down
    // to a missing folder.
    EXPECT_FALSE(fs::exists(m_dir / "out.png"));
    EXPECT_FALSE(fs::exists(m_dir / "out.jpg"));
    EXPECT_FALSE(fs::exists(m_dir / "out.ogg"));
}

// CharMapWithGaps asks for '0' (48) and 'x' (120), which are not consecutive codes, while a char
// map is addressed by a first character and a cell count.
INSTANTIATE_TEST_SUITE_P(
    Cases, PipelineBadInput,
    ::testing::Values(BadInput{"BrokenSvgInSheet", "sheet/a.svg",
                               "<svg xmlns=\"http://www.w3.org/2000/svg\"", "woof_pack"},
                      BadInput{"NotAPictureInSheet", "sheet/a.png", "not a png", "woof_pack"},
                      BadInput{"BrokenBackground", "bg.svg", "<<<", "woof_image"},
                      BadInput{"FontNotJson", "f.json", "{ \"kind\": ", "woof_font"},
                      BadInput{"FontUnknownKind", "f.json",
                               "{ \"kind\": \"vector\", \"chars\": \"0\" }", "woof_font"},
                      BadInput{"CharMapWithGaps", "f.json",
                               "{ \"kind\": \"charmap\", \"chars\": \"0x\" }", "woof_font"},
                      BadInput{"FontBadColour", "f.json",
                               "{ \"chars\": \"0\", \"fill\": \"white\" }", "woof_font"},
                      BadInput{"SoundUnknownStatement", "s.sox", "tone : 0.1 sine 440\nwobble 3\n",
                               "sound"},
                      BadInput{"SoundBadNote", "s.sox", "notes : H4/1\n", "sound"},
                      BadInput{"SoundNoVoice", "s.sox", "length 1\n", "sound"},
                      BadInput{"SoundBadSynth", "s.sox", "tone : 0.1 nosuchwave 440\n", "sound"}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.name); });

}  // namespace
