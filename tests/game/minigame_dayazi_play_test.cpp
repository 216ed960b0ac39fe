// The duck pond played to its end by scripted players through the game driver, with the
// shipped tables: a strong player who wins points and is paid at the hub, a new player
// whose fair try at level 1 reaches the least score that earns, a weak one who loses and
// earns nothing, and what each level's row pays a good player. Each prints what it
// reached, so the balance can be read off a test run.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "game/dialogs/ItemTipDialog.h"
#include "game/frame/PZNotificationCenter.h"
#include "game/frame/PZNotifications.h"
#include "game/minigames/Game_Result.h"
#include "game/minigames/Game_WatchVideo.h"
#include "tests/game/minigame_dayazi_support.h"

namespace {

class DuckPondPlay : public DuckPondTest {
  protected:
    void SetUp() override {
        DuckPondTest::SetUp();
        PZNotificationCenter::getInstance()->observe(
            this, Notify::MinigameResult, [this](SmallGameResult* r) { m_Results.push_back(*r); });
    }
    void TearDown() override {
        PZNotificationCenter::getInstance()->removeNotification(this);
        DuckPondTest::TearDown();
    }
    // The hub without a rewarded video (a game over goes straight to the result).
    bool start() {
        desktop::GameDriverOptions options;
        options.host.video = desktop::HeadlessVideo::None;
        return startHub(options) != nullptr;
    }
    // The dog grown up to that level (the pond picks its row by it).
    void growTo(int level) {
        PZGameData* pet = PZGameData::getInstance();
        for (int i = 0; i < 200 && pet->getLevel() < level; ++i)
            pet->alterExperienceValue(pet->getMaxExperience());
        driver->frames(2);
    }
    // Plays a session to its end (the hearts gone) and goes home from the result.
    Session playToTheEnd(const DuckPlayer& player, unsigned seed, double limit = 420.0) {
        PZStdHelp::SeedRandom(seed);
        Game_DaYaZi* game = openDuckPond();
        EXPECT_NE(game, nullptr);
        if (!game) return {};
        m_Config = game->getConfig();
        Session session = play(player, limit, seed);
        if (!session.over) {
            // Long enough: the player stops and goes home from the pause dialog.
            EXPECT_TRUE(driver->tap("@Button_Pause"));
            driver->frames(2);
        } else {
            EXPECT_NE(childOf<Game_Result>(game), nullptr) << "the result after the last heart";
            driver->advance(1.0);
        }
        // The needs go on falling during play; what the game costs is paid on top.
        m_HealthBefore = PZGameData::getInstance()->getHealthyValue();
        m_StrengthBefore = PZGameData::getInstance()->getStrengthValue();
        EXPECT_TRUE(driver->tap("@Button_Home"));
        driver->frames(3);
        std::printf(
            "[duck pond] %-6s player, seed %u, level row %d-%d: score %d in %.0f s "
            "(%d shots)%s, least %d, gold %d, reward group %d\n",
            player.name, seed, m_Config.MinLevel, m_Config.MaxLevel, session.score, session.seconds,
            session.shots, session.over ? ", hearts gone" : "", m_Config.LeastFraction,
            m_Results.empty() ? 0 : m_Results.back().Gold,
            m_Results.empty() ? 0 : m_Results.back().RewardGroup);
        return session;
    }

    std::vector<SmallGameResult> m_Results;
    SmallGameConfig m_Config;
    int m_HealthBefore = 0;
    int m_StrengthBefore = 0;
};

}  // namespace

TEST_F(DuckPondPlay, AStrongPlayerWinsPointsAndThePayoutArrivesAtTheHub) {
    ASSERT_TRUE(start());
    PZGameData* pet = PZGameData::getInstance();
    ASSERT_EQ(pet->getLevel(), 1);
    int gold = pet->getGold();

    Session session = playToTheEnd(kStrongPlayer, 11, 150.0);
    ASSERT_EQ(m_Results.size(), 1u);
    const SmallGameResult& result = m_Results[0];
    EXPECT_GE(session.score, 3 * m_Config.LeastFraction) << "a good player earns well";
    EXPECT_EQ(result.RewardGroup, m_Config.RewardGroup);
    EXPECT_EQ(result.Gold,
              static_cast<int>(m_Config.IntegralRatio *
                               static_cast<float>(session.score - m_Config.LeastFraction)));
    EXPECT_GE(result.Gold, 25) << "a worthwhile payout: a few meals' worth";
    int minutes = static_cast<int>(session.seconds / 60.0);
    EXPECT_GE(result.HealthCost, minutes * m_Config.Health);
    EXPECT_GE(result.StrengthCost, minutes * m_Config.SP);

    // At the hub: the gold, the costs, and the reward dialog with what was won.
    expectBackHome();
    EXPECT_GE(pet->getGold(), gold + result.Gold) << "the gold (and any gold drawn)";
    EXPECT_EQ(pet->getHealthyValue(), std::max(0, m_HealthBefore - result.HealthCost));
    EXPECT_EQ(pet->getStrengthValue(), std::max(0, m_StrengthBefore - result.StrengthCost));
    ItemTipDialog* rewards = onTop<ItemTipDialog>();
    ASSERT_NE(rewards, nullptr) << "the hub shows what was won";
    EXPECT_GE(rewards->getEntries().size(), 2u) << "the gold and a draw from the reward group";
}

TEST_F(DuckPondPlay, ANewPlayersFairTryAtLevelOneReachesTheLeastScoreThatEarns) {
    ASSERT_TRUE(start());
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        m_Results.clear();
        Session session = playToTheEnd(kNewPlayer, seed);
        EXPECT_TRUE(session.over) << "a new player's game comes to its end";
        EXPECT_GE(session.score, m_Config.LeastFraction);
        ASSERT_EQ(m_Results.size(), 1u);
        EXPECT_EQ(m_Results[0].RewardGroup, m_Config.RewardGroup) << "the reward is theirs";
        while (ItemTipDialog* dialog = onTop<ItemTipDialog>()) dialog->removeFromParent();
        driver->frames(2);
    }
}

TEST_F(DuckPondPlay, AWeakPlayerLosesEveryHeartAndEarnsNothing) {
    ASSERT_TRUE(start());
    int gold = PZGameData::getInstance()->getGold();
    Session session = playToTheEnd(kWeakPlayer, 7);
    EXPECT_TRUE(session.over);
    EXPECT_LT(session.score, m_Config.LeastFraction);
    ASSERT_EQ(m_Results.size(), 1u);
    EXPECT_EQ(m_Results[0].RewardGroup, -1);
    EXPECT_EQ(m_Results[0].Gold, 0);
    expectBackHome();
    EXPECT_EQ(PZGameData::getInstance()->getGold(), gold);
    EXPECT_EQ(onTop<ItemTipDialog>(), nullptr) << "nothing won, nothing shown";
}

// Each level's row: what a strong player's game pays there, and that it pays at all.
TEST_F(DuckPondPlay, EveryLevelsRowPaysAGoodPlayer) {
    ASSERT_TRUE(start());
    int lastLeast = -1;
    for (int level : {1, 8, 15, 25, 35}) {
        SCOPED_TRACE(level);
        growTo(level);
        ASSERT_EQ(PZGameData::getInstance()->getLevel(), level);
        m_Results.clear();
        Session session = playToTheEnd(kStrongPlayer, 20u + static_cast<unsigned>(level), 180.0);
        EXPECT_GT(m_Config.LeastFraction, lastLeast) << "higher levels ask for more";
        lastLeast = m_Config.LeastFraction;
        ASSERT_EQ(m_Results.size(), 1u);
        EXPECT_GT(session.score, m_Config.LeastFraction);
        EXPECT_GT(m_Results[0].Gold, 0);
        EXPECT_GT(m_Results[0].RewardGroup, 0);
        while (ItemTipDialog* dialog = onTop<ItemTipDialog>()) dialog->removeFromParent();
        driver->frames(2);
    }
}
