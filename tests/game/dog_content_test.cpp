// The built dog has every name the game asks of it, and the controller runs on it.
#include <fstream>
#include <regex>
#include <set>

#include "dog_test_support.h"
#include "engine/skeleton/SkeletonCache.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/tables/PZDataData.h"

namespace {

class DogContentTest : public DogTest {
  protected:
    // Turns off the fixture skeleton, so these tests look at the dog the build makes.
    bool useFixtureSkeleton() const override { return false; }
    void SetUp() override {
        DogTest::SetUp();
        // Names are looked up straight in the loaded data, so most tests need no dog on screen.
        data = engine::SkeletonCache::instance().get("Spine/Dog/dog.json", "Spine/Dog/dog.atlas",
                                                     1.0f);
        ASSERT_TRUE(data) << "the build makes Spine/Dog/dog.json";
    }
    std::shared_ptr<const engine::SkeletonData> data;
};

// The animations docs/dog.md lists for the rooms and screens (its table of acts).
std::vector<std::string> documentedActs() {
    // If the file cannot be opened no line is read and the list comes back empty; the count check
    // in the test below catches that.
    std::ifstream doc(std::string(WOOF_SOURCE_DIR) + "/docs/dog.md");
    std::vector<std::string> acts;
    // Takes only table rows whose first cell is a quoted name in lower case, digits or
    // underscores: a row starting | "ku02" | gives ku02, while the heading row and the dashes
    // under it are passed over.
    std::regex row(R"re(^\| "([a-z0-9_]+)" \|)re");
    std::string line;
    std::smatch m;
    bool inActs = false;
    while (std::getline(doc, line)) {
        // Each "## " heading decides anew whether rows count, and only an exact "## Acts" turns
        // them on. A "### " heading does not match the prefix, so it leaves the section open.
        if (line.rfind("## ", 0) == 0) inActs = line == "## Acts";
        if (inActs && std::regex_search(line, m, row)) acts.push_back(m[1]);
    }
    return acts;
}

TEST_F(DogContentTest, EveryAnimationTheGamePlaysIsThere) {
    for (const std::string& name : DogNames::allAnimations())
        EXPECT_NE(data->findAnimation(name), nullptr) << name;
    std::vector<std::string> documented = documentedActs();
    // Guards against a docs table that moved or changed its form: with nothing parsed, the loops
    // below would pass without checking anything.
    EXPECT_GE(documented.size(), DogNames::soundTable().size());
    for (const std::string& name : documented)
        EXPECT_NE(data->findAnimation(name), nullptr) << name << " (docs/dog.md)";
    // And the code knows every act the docs promise the rooms.
    std::vector<std::string> known = DogNames::allAnimations();
    for (const std::string& name : documented)
        EXPECT_NE(std::find(known.begin(), known.end(), name), known.end()) << name;
}

TEST_F(DogContentTest, OutfitSlotsHaveTheirAttachments) {
    const engine::Skin* skin = data->defaultSkin();
    ASSERT_NE(skin, nullptr);
    for (const DogSlotName& slot : DogNames::outfitSlots()) {
        int index = data->findSlot(slot.slot);
        // Has to stop the test, because a negative index turned into size_t would read far outside
        // the slots.
        ASSERT_GE(index, 0) << slot.slot;
        EXPECT_NE(skin->find(index, slot.attachment), nullptr)
            << slot.slot << " " << slot.attachment;
        // Dressed only by the game.
        EXPECT_EQ(data->slots[size_t(index)].attachment, "") << slot.slot;
    }
}

TEST_F(DogContentTest, EveryMarkSlotShowsItsMark) {
    for (const std::string& slot : DogNames::markSlots()) {
        int index = data->findSlot(slot);
        ASSERT_GE(index, 0) << slot;
        // The reverse of the outfit slots: a mark has to be set in the setup pose already, and the
        // skin must hold the attachment it names.
        const std::string& setup = data->slots[size_t(index)].attachment;
        EXPECT_FALSE(setup.empty()) << slot;
        EXPECT_NE(data->defaultSkin()->find(index, setup), nullptr) << slot;
    }
}

TEST_F(DogContentTest, EveryWoundOfTheTableHasItsSlot) {
    const std::vector<WoundItem>& rows = PZGameData::getInstance()->getDataData()->getWoundList();
    ASSERT_FALSE(rows.empty());
    // Indexed by the row's group, 1 to 3; the empty entry only fills place 0. The assert in the
    // loop keeps other groups from reading past the array.
    const char* formats[] = {"", DogNames::kCiFormat, DogNames::kShangBaFormat,
                             DogNames::kShangKouFormat};
    for (const WoundItem& row : rows) {
        ASSERT_TRUE(row.Group >= 1 && row.Group <= 3) << row.ID;
        std::string slot = PZStdHelp::makeString(formats[row.Group], row.PosInGroup);
        EXPECT_GE(data->findSlot(slot), 0) << slot << " (wound " << row.ID << ")";
    }
}

TEST_F(DogContentTest, EverySoundTheDogPlaysIsBuilt) {
    PZDataData* tables = PZGameData::getInstance()->getDataData();
    for (const DogSoundName& row : DogNames::soundTable()) {
        std::string file = tables->getSoundFileName(row.soundKey);
        // An empty name must stop here: the path would then be the resource folder itself, which
        // exists, and the check below would pass.
        ASSERT_FALSE(file.empty()) << row.soundKey << " is in the sound table";
        EXPECT_TRUE(std::filesystem::exists(std::string(WOOF_TEST_RESOURCES) + "/" + file)) << file;
    }
}

TEST_F(DogContentTest, TheControllerRunsOnTheRealDog) {
    // Needs are filled before the dog is shown, and it is then expected to begin with "stand".
    setAllNeeds(100);
    showDog();
    EXPECT_EQ(nodeAnimation(), "stand");
    dog()->changeMaoZi("dog_maozi_03.png");
    dog()->changeYiFu("dog_yifu_03.png");
    dog()->changeXieZi("dog_xiezi1_03.png", "dog_xiezi2_03.png");
    // Changing an outfit must leave a real attachment in the slot, which also shows that the skin
    // has the pictures named above.
    for (const char* slot : {DogNames::kMaoZiSlot, DogNames::kYiFuSlot, DogNames::kXieZi1Left}) {
        ASSERT_NE(node()->findSlot(slot), nullptr);
        EXPECT_NE(node()->findSlot(slot)->attachment, nullptr) << slot;
    }
    dog()->onClickDogHeader();
    dog()->onClickDogHeader();
    // The first entry is the name the controller gives right after the second click; the next
    // three are what the node plays after each run through. So "manyi" leads to "xiao01" and then
    // "stand", and the second "stand" shows that it stays there.
    std::vector<std::string> played = {dog()->getAniName()};
    for (int i = 0; i < 3; ++i) {
        playThrough();
        played.push_back(nodeAnimation());
    }
    EXPECT_EQ(played, (std::vector<std::string>{"manyi", "xiao01", "stand", "stand"}));
    // This animation uses the second pair of shoe slots, so the controller has to show those and
    // hide the first pair, or both would be drawn.
    dog()->runDogAni("ku02");
    EXPECT_TRUE(node()->isSlotVisible(DogNames::kXieZi2Left));
    EXPECT_FALSE(node()->isSlotVisible(DogNames::kXieZi1Left));
    dog()->setWuGouVisible(3, true);
    EXPECT_TRUE(dog()->isWuGouVisible(3));
    // Looks through the log of the whole test, so a file that failed to load in any step above is
    // caught here.
    EXPECT_FALSE(logContains("could not be read"));
}

}  // namespace
