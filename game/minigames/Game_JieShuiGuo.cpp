/*
 * Drops things from a shuffled queue down the main panel and tests each against a catch rectangle
 * that moves with a finger-dragged monkey: fruit adds score, a bomb stuns the monkey and costs
 * seconds on the clock. onCreate reads the tables and loads the form before it looks up widgets,
 * since spawning, touch and clock all work on what it finds. Touch handling moves the panel at
 * once but leaves its distance in m_DragDx, which onUpdate turns into lean and walking before it
 * tests catches and runs the clock. m_Falling lists what can still be caught, and the monkey's tag
 * (1 while stunned) decides whether it may hop or walk.
 */
#include "game/minigames/Game_JieShuiGuo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/actions/Actions.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/Widget.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZStdHelp.h"
#include "game/tables/PZTableFile.h"

namespace {

// Action tags on the monkey, so one kind of motion replaces only its own kind.
constexpr int kWalkTag = 71;
constexpr int kStunTag = 72;
constexpr int kHopTag = 73;
// ... on the screen's form (the shake) and on the clock label (its pulses).
constexpr int kShakeTag = 74;
constexpr int kPulseTag = 75;

// One key serves both schedule and unschedule, so a new interval replaces the running spawn timer
// instead of adding a second one.
constexpr const char* kSpawnKey = "JieShuiGuo.AddItem";
constexpr const char* kDizzyName = "DizzyStars";
constexpr float kDizzyHeight = 116;  // round the monkey's head, in its panel
constexpr const char* kScoreFont = "Fonts/Number_Gold.fnt";
constexpr engine::Color3B kClockRed(255, 110, 110);
constexpr float kHalfTurn = 3.14159265f;  // radians

// Where the spark sits on each bomb picture: the tip of its fuse, as a fraction
// of the picture's size (both bombs are drawn with the fuse at the same place).
const engine::Vec2 kFuseTip(0.915f, 0.9f);

// NaN would pass straight through std::clamp, because its comparisons are all false, so anything
// not finite takes the fallback first. The clamp is done in double so that a huge number is
// brought into range before it is narrowed: with limits 0.2 and 10, 1e300 gives 10, while infinity
// gives the fallback.
float clampFinite(double value, float low, float high, float fallback) {
    if (!std::isfinite(value)) return fallback;
    return static_cast<float>(
        std::clamp(value, static_cast<double>(low), static_cast<double>(high)));
}

}  // namespace

// ---------------------------------------------------------------- tables

std::vector<Game_JieShuiGuo::ItemInfo> Game_JieShuiGuo::ReadItemFile(const std::string& path) {
    std::vector<ItemInfo> items;
    Json::Value rows;
    // An unreadable table gives an empty list, which makes an empty spawn bag, and AddItem then
    // drops nothing.
    if (!PZTableFile::Read(path, rows)) return items;
    for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
        const Json::Value& row = rows[i];
        ItemInfo item;
        item.ImageName = PZTableFile::Text(row, "ImageName");
        // A time of 0 (or nonsense) would make a thing cross the screen in no time.
        item.MoveSec = clampFinite(PZTableFile::Number(row, "MoveSec"), kMinMoveSec, 60.0f, 3.0f);
        // The match is exact: any other text, an empty one included, makes the thing a fruit whose
        // EffectValue is points. For an attack the same field is seconds.
        item.IsAttack = PZTableFile::Text(row, "EffectType") == "Attack";
        item.EffectValue = PZTableFile::Int(row, "EffectValue");
        // A count of 0 keeps the row, so the kinds after it keep their indices, but puts none of
        // it in the spawn bag.
        item.CreateNum = std::clamp(PZTableFile::Int(row, "CreateNum"), 0, kMaxPerKind);
        items.push_back(item);
    }
    return items;
}

// Each kind's index goes in CreateNum times, so the counts set how often kinds turn up relative to
// each other: counts 2, 0, 1 give the bag 0, 0, 2. The count is clamped again because the list may
// come from a caller other than ReadItemFile.
std::vector<int> Game_JieShuiGuo::MakeSpawnBag(const std::vector<ItemInfo>& items) {
    std::vector<int> bag;
    for (size_t kind = 0; kind < items.size(); ++kind)
        for (int n = 0; n < std::clamp(items[kind].CreateNum, 0, kMaxPerKind); ++n)
            bag.push_back(static_cast<int>(kind));
    return bag;
}

std::vector<Game_JieShuiGuo::WaveInfo> Game_JieShuiGuo::ReadWaveFile(const std::string& path) {
    std::vector<WaveInfo> waves;
    Json::Value rows;
    if (PZTableFile::Read(path, rows))
        for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
            const Json::Value& row = rows[i];
            WaveInfo wave;
            wave.StartSecond =
                clampFinite(PZTableFile::Number(row, "StartSecond"), 0.0f, 3600.0f, 0.0f);
            wave.Interval = clampFinite(PZTableFile::Number(row, "Interval"), 0.2f, 10.0f, 1.0f);
            wave.SpeedRatio =
                clampFinite(PZTableFile::Number(row, "SpeedRatio"), 0.25f, 4.0f, 1.0f);
            waves.push_back(wave);
        }
    // WaveAt needs ascending start times. The sort is stable so that rows with the same
    // StartSecond stay in file order, and the later row is then the one WaveAt picks.
    std::stable_sort(waves.begin(), waves.end(), [](const WaveInfo& a, const WaveInfo& b) {
        return a.StartSecond < b.StartSecond;
    });
    // The game starts in a wave even when the table begins later (or is missing).
    if (waves.empty() || waves.front().StartSecond > 0) waves.insert(waves.begin(), WaveInfo{});
    return waves;
}

// Runs through the whole sorted list and keeps the last wave that has begun: with starts 0, 20 and
// 40, second 25 gives the wave of 20. The result refers into the caller's vector, so it must not
// be kept after that vector changes; when no wave has begun it refers to the static default.
const Game_JieShuiGuo::WaveInfo& Game_JieShuiGuo::WaveAt(const std::vector<WaveInfo>& waves,
                                                         float seconds) {
    static const WaveInfo kSteady{};
    const WaveInfo* found = &kSteady;
    for (const WaveInfo& wave : waves)
        if (wave.StartSecond <= seconds) found = &wave;
    return *found;
}

// Whole seconds are cut, not rounded: 65.9 shows as 1/05, and the last fraction of a second
// already shows 0/00. The cap of 5999 (99/59) is applied before the conversion to int, so a huge
// time neither overflows it nor outgrows the buffer.
std::string Game_JieShuiGuo::ClockText(float secondsLeft) {
    int shown = secondsLeft > 0 ? static_cast<int>(std::min(secondsLeft, 5999.0f)) : 0;
    char text[16];
    std::snprintf(text, sizeof text, "%d/%02d", shown / 60, shown % 60);
    return text;
}

// Both points are in world space, and lastY is the height the thing had one frame earlier. With a
// basket from y 100 to 140, a step from 150 to 90 is never inside it, yet counts as caught because
// it began above and ended below. The x test comes first and uses the present position only.
bool Game_JieShuiGuo::IsCaught(const engine::Rect& rect, const engine::Vec2& now, float lastY) {
    if (now.x < rect.minX() || now.x > rect.maxX()) return false;
    if (rect.containsPoint(now)) return true;
    // A long frame may carry a thing from above the basket to below it in one step.
    return lastY > rect.maxY() && now.y < rect.minY();
}

void Game_JieShuiGuo::initConfigFromFile() {
    m_Items = ReadItemFile(kItemTable);
    m_SpawnQueue = MakeSpawnBag(m_Items);
    // The bag is shuffled once; AddItem walks it round and round, so the same order repeats after
    // the last entry.
    PZStdHelp::Shuffle(m_SpawnQueue);
    m_SpawnCursor = 0;
}

// ---------------------------------------------------------------- start and end

void Game_JieShuiGuo::registerAnimations() {
    // Besides onCreate, walk and stunMonkey call this again when the cache no longer holds their
    // animation, for example after an onExited has unloaded both.
    PZGameManager::preloadAnimation(
        PZEngineHelper::CreateAnimation({"jieshuiguo_houzi_01.png", "jieshuiguo_houzi_02.png"},
                                        kFrameDelay),
        kMoveAnimation);
    PZGameManager::preloadAnimation(
        PZEngineHelper::CreateAnimation({"jieshuiguo_houzi_baozha.png", "jieshuiguo_houzi_02.png"},
                                        kFrameDelay),
        kDeadAnimation);
}

void Game_JieShuiGuo::onCreate() {
    initConfigFromFile();
    m_Waves = ReadWaveFile(kWaveTable);
    PZGameManager::preloadPlistImage("Images/JieShuiGuo");
    m_GameUINode = loadFormFile(kLayout, true);
    initBase(SmallGame_JieShuiGuo);
    m_LeftTime = static_cast<float>(getConfig().Countdown);
    registerAnimations();

    m_MainPanel = find("@Panel_Main");
    m_PlayerPanel = find("@Panel_Player");
    m_EffectPanel = find("@Panel_Effect");
    m_CatchRect = PZEngineHelper::GetNodeWordRect(find("@Panel_Dest"));
    if (m_PlayerPanel) {
        // Whatever the layout put in the panel is replaced by the one monkey sprite, which is
        // centred in it. Dragging moves the panel, while lean, hop and animation act on the
        // sprite, so the two do not disturb each other.
        m_PlayerPanel->removeAllChildren();
        m_PlayerPanel->setTag(0);
        engine::Vec2 at =
            m_PlayerPanel->getParent()->convertToWorldSpace(m_PlayerPanel->getPosition());
        // The catch area is measured once from the layout and kept as an offset from the panel.
        // With the panel at (320, 200) and the area's corner at (270, 260) the offset is (-50,
        // 60); after a drag to x 400, getCatchRect puts the corner at (350, 260).
        m_CatchOffset = m_CatchRect.origin - at;
        m_Monkey = engine::Sprite::createWithSpriteFrameName(kStillFrame);
        if (m_Monkey) {
            m_Monkey->setPosition(m_PlayerPanel->getContentSize().toVec2() / 2);
            m_Monkey->setTag(0);
            m_PlayerPanel->addChild(m_Monkey);
        }
    }

    onTouch("@Image_BG", [this](engine::Widget* w, UITouchType t) { onDrag(w, t); });
    onTap(
        "@Button_Pause",
        [this](engine::Widget*) {
            PlaySound("Base_Button");
            showPauseLayer();
        },
        kPressSquash);

    // The goal beside the score: the score that earns a reward.
    PZEngineHelper::SetTextString(find("@AtlasLabel_Goal"), getDestScore());
    // The hint goes by itself after 3.5 seconds, or sooner at the first touch; hideHint acts on
    // whichever comes first.
    if (engine::Widget* hint = find("@Panel_Hint"))
        hint->runAction(engine::Sequence::create(engine::DelayTime::create(3.5f),
                                                 engine::CallFunc::create([this] { hideHint(); })));

    scheduleSpawn();
    // The direct call drops the first thing as play begins instead of waiting for the timer. The
    // two calls after it, with 0, change nothing and only bring the labels up to date.
    AddItem(0);
    updateScore(0);
    updateLeftTime(0);
    PlaySound("Game_Jieshuiguo_Background");
}

void Game_JieShuiGuo::onExited() {
    PZGameManager::unloadAnimation(kMoveAnimation);
    PZGameManager::unloadAnimation(kDeadAnimation);
}

// ---------------------------------------------------------------- falling things

void Game_JieShuiGuo::scheduleSpawn() {
    unschedule(kSpawnKey);
    // The interval is noted even when spawning is off. onUpdate compares it with the current
    // wave's, and without this note it would find a difference, and show the banner, in every
    // frame.
    m_SpawnInterval = getWave().Interval;
    if (m_Spawning) schedule([this](float dt) { AddItem(dt); }, m_SpawnInterval, kSpawnKey);
}

void Game_JieShuiGuo::setSpawning(bool on) {
    m_Spawning = on;
    scheduleSpawn();
}

void Game_JieShuiGuo::AddItem(float) {
    if (m_SpawnQueue.empty() || !m_MainPanel) return;
    int kind = m_SpawnQueue[m_SpawnCursor];
    m_SpawnCursor = (m_SpawnCursor + 1) % m_SpawnQueue.size();
    ++m_SpawnCount;
    int width = static_cast<int>(m_MainPanel->getContentSize().width);
    // The x is local to the main panel and keeps things off its edges: a panel 640 wide gives 30
    // to 580.
    spawnItem(kind, static_cast<float>(PZStdHelp::random(30, width - 60)));
}

// Returns nullptr, and adds nothing to m_Falling, for an index outside the item table or a missing
// picture.
engine::Node* Game_JieShuiGuo::spawnItem(int kind, float x) {
    using namespace engine;
    if (!m_MainPanel || kind < 0 || kind >= static_cast<int>(m_Items.size())) return nullptr;
    const ItemInfo& info = m_Items[static_cast<size_t>(kind)];
    // A kind without its picture would fall unseen: it is skipped.
    Sprite* item = Sprite::createWithSpriteFrameName(info.ImageName);
    if (!item) return nullptr;
    // The tag carries the kind to catchItem, which looks the item up again by it.
    item->setTag(kind);
    float height = m_MainPanel->getContentSize().height;
    item->setPosition(x, height + 50);
    m_MainPanel->addChild(item);
    // It starts 50 above the panel and falls the height plus 100, so it ends 50 below the bottom
    // edge, out of sight, before forgetItem removes it.
    float fall = static_cast<int>(height + 100);
    // The wave's ratio is read at the moment of spawning: a MoveSec of 3 at ratio 1.5 takes 2
    // seconds. Things already falling keep their own speed when the wave changes.
    float seconds = info.MoveSec / getWave().SpeedRatio;
    item->runAction(Sequence::create(MoveBy::create(seconds, Vec2(0, -fall)),
                                     CallFunc::create([this, item] { forgetItem(item); })));
    if (info.IsAttack) {
        // The fuse fizzes: a spark that flickers through its frames and throbs.
        if (Sprite* spark = Sprite::createWithSpriteFrameName("jieshuiguo_huohua_01.png")) {
            const Size& size = item->getContentSize();
            spark->setPosition(size.width * kFuseTip.x, size.height * kFuseTip.y);
            // As a child of the bomb the spark falls and rocks with it, and disappears with it
            // too.
            item->addChild(spark);
            if (Animate* fizz =
                    PZEngineHelper::CreateAnimate("jieshuiguo_huohua_%02d.png", 1, 3, 0.07f))
                spark->runAction(RepeatForever::create(fizz));
            spark->runAction(RepeatForever::create(
                Sequence::create(ScaleTo::create(0.12f, 1.25f), ScaleTo::create(0.12f, 0.85f))));
        }
        item->runAction(RepeatForever::create(
            Sequence::create(RotateTo::create(0.3f, -6), RotateTo::create(0.3f, 6))));
    } else {
        // Fruit tumbles gently as it drops.
        float swing = static_cast<float>(PZStdHelp::random(8, 16));
        item->setRotation(-swing);
        item->runAction(RepeatForever::create(
            Sequence::create(EaseSineInOut::create(RotateTo::create(0.7f, swing)),
                             EaseSineInOut::create(RotateTo::create(0.7f, -swing)))));
    }
    // The starting height is stored as lastY so that the first catch test already has a previous
    // position to compare with. Appending keeps the list in spawn order, which is the order in
    // which onUpdate tries catches.
    m_Falling.push_back({item, m_MainPanel->convertToWorldSpace(item->getPosition()).y});
    return item;
}

void Game_JieShuiGuo::clearItems() {
    std::vector<Falling> falling;
    // The swap empties m_Falling before any node is removed, so the list does not name nodes that
    // are already gone.
    falling.swap(m_Falling);
    for (const Falling& f : falling) f.node->removeFromParent();
}

engine::Node* Game_JieShuiGuo::itemAt(size_t index) const {
    return index < m_Falling.size() ? m_Falling[index].node : nullptr;
}

std::vector<engine::Node*> Game_JieShuiGuo::getFallingItems() const {
    std::vector<engine::Node*> out;
    for (const Falling& f : m_Falling) out.push_back(f.node);
    return out;
}

// A thing that reached the bottom uncaught costs nothing; it just goes.
void Game_JieShuiGuo::forgetItem(engine::Node* item) {
    // The record is erased before the node leaves its parent, which may free it. Both ways out
    // come through here: the end of the fall and a catch.
    m_Falling.erase(std::remove_if(m_Falling.begin(), m_Falling.end(),
                                   [item](const Falling& f) { return f.node == item; }),
                    m_Falling.end());
    item->removeFromParent();
}

// ---------------------------------------------------------------- each frame

engine::Rect Game_JieShuiGuo::getCatchRect() const {
    if (!m_PlayerPanel) return m_CatchRect;
    engine::Vec2 at = m_PlayerPanel->getParent()->convertToWorldSpace(m_PlayerPanel->getPosition());
    return engine::Rect(at + m_CatchOffset, m_CatchRect.size);
}

void Game_JieShuiGuo::onUpdate(float dt) {
    m_PlaySeconds += dt;
    // A new wave is noticed by its interval. One that differs only in SpeedRatio restarts no timer
    // and shows no banner, though spawnItem still uses its ratio.
    if (std::fabs(getWave().Interval - m_SpawnInterval) > 1e-4f) {
        scheduleSpawn();
        showBanner("Faster!");
    }

    // The monkey leans into its run and settles when the finger rests.
    if (m_Monkey && dt > 0) {
        // Drag distance over dt is speed, and a hundredth of it is the angle: 5 units in 1/60 s is
        // 300 a second, so 3 degrees, with the limit of 9 reached at 900. Each frame closes dt *
        // 12 of the gap, about a fifth at 60 frames a second; the cap of 1 stops a long frame from
        // overshooting.
        float target = std::clamp(m_DragDx / dt * 0.01f, -9.0f, 9.0f);
        m_Lean += (target - m_Lean) * std::min(1.0f, dt * 12);
        m_Monkey->setRotation(m_Lean);
        // Walking stops only after more than 0.2 s with hardly any movement, so a short rest of
        // the finger does not make the animation flicker on and off.
        m_StillFor = std::fabs(m_DragDx) > 0.5f ? 0 : m_StillFor + dt;
        if (m_Walking && m_StillFor > 0.2f) walk(false);
    }
    // onDrag adds up all moves between two frames, so the sum must start again from 0 once it has
    // been used.
    m_DragDx = 0;

    // 1. The catch rectangle follows the monkey. 2. The first thing in it, in the
    // order they fell, is caught: one a frame.
    m_CatchRect = getCatchRect();
    if (m_MainPanel) {
        for (size_t i = 0; i < m_Falling.size(); ++i) {
            const Falling& f = m_Falling[i];
            if (IsCaught(m_CatchRect, m_MainPanel->convertToWorldSpace(f.node->getPosition()),
                         f.lastY)) {
                catchItem(i);
                // Leaving the loop is necessary as well as a rule of play: catchItem erases from
                // m_Falling, after which f and the index no longer fit the list.
                break;
            }
        }
        // The heights are stored after the catch test. Done before it, lastY would equal the
        // present height and the jump across the basket could not be seen.
        for (Falling& f : m_Falling)
            f.lastY = m_MainPanel->convertToWorldSpace(f.node->getPosition()).y;
    }
    // 3. The clock.
    updateLeftTime(dt);
}

void Game_JieShuiGuo::catchItem(size_t index) {
    engine::Node* item = itemAt(index);
    if (!item) return;
    // Kind and position are read before forgetItem, since the node may not exist after it.
    int kind = item->getTag();
    engine::Vec2 at = m_MainPanel->convertToWorldSpace(item->getPosition());
    forgetItem(item);
    if (kind < 0 || kind >= static_cast<int>(m_Items.size())) return;
    ItemInfo info = m_Items[static_cast<size_t>(kind)];
    if (info.IsAttack)
        catchBomb(info, at);
    else
        catchFruit(info, at);
}

engine::Vec2 Game_JieShuiGuo::effectPoint(const engine::Vec2& world) const {
    return m_EffectPanel ? m_EffectPanel->convertToNodeSpace(world) : world;
}

// A quick squash and spring back of the monkey.
void Game_JieShuiGuo::hop(float scaleX, float scaleY) {
    using namespace engine;
    if (!m_Monkey || isStunned()) return;
    // An earlier hop may be cut off half way, so the scale is set back to 1 before the new one
    // starts. A stunned monkey does not hop, which leaves its scale to the stun.
    m_Monkey->stopActionByTag(kHopTag);
    m_Monkey->setScale(1.0f);
    Action* squash = Sequence::create(ScaleTo::create(0.06f, scaleX, scaleY),
                                      EaseBackOut::create(ScaleTo::create(0.18f, 1.0f)));
    squash->setTag(kHopTag);
    m_Monkey->runAction(squash);
}

void Game_JieShuiGuo::catchFruit(const ItemInfo& info, const engine::Vec2& at) {
    using namespace engine;
    ++m_Catches;
    // The score goes up before checkGoal, which reads it. Both come before the test for the effect
    // panel, so without that panel the points still count and just the burst is lost.
    updateScore(info.EffectValue);
    PlaySound("Game_Get_reward");
    checkGoal();

    // The basket bounces, a ring of light and a few stars pop out, and the points
    // rise from the basket.
    hop(1.08f, 0.92f);
    if (!m_EffectPanel) return;
    Vec2 point = effectPoint(Vec2(at.x, getCatchRect().maxY()));
    bool big = info.EffectValue >= 5;
    if (Sprite* ring = Sprite::createWithSpriteFrameName("jieshuiguo_guang.png")) {
        ring->setPosition(point);
        ring->setScale(0.4f);
        m_EffectPanel->addChild(ring);
        ring->runAction(Sequence::create(
            Spawn::create(ScaleTo::create(0.3f, big ? 1.5f : 1.0f), FadeOut::create(0.3f)),
            RemoveSelf::create()));
    }
    int stars = big ? 8 : 5;
    for (int i = 0; i < stars; ++i) {
        Sprite* star = Sprite::createWithSpriteFrameName("jieshuiguo_xingxing.png");
        if (!star) break;
        // The stars fan out over the upper half only, from 0.15 to 0.85 of a half turn. With 5
        // stars that is 27, 58.5, 90, 121.5 and 153 degrees. The counts are 5 and 8, so stars - 1
        // is not 0.
        float angle =
            kHalfTurn * (0.15f + 0.7f * static_cast<float>(i) / static_cast<float>(stars - 1));
        float reach = static_cast<float>(PZStdHelp::random(60, big ? 120 : 90));
        star->setPosition(point);
        star->setScale(big ? 0.45f : 0.35f);
        m_EffectPanel->addChild(star);
        star->runAction(Sequence::create(
            Spawn::create(EaseSineOut::create(MoveBy::create(
                              0.45f, Vec2(std::cos(angle) * reach, std::sin(angle) * reach))),
                          RotateBy::create(0.45f, 160), FadeOut::create(0.45f)),
            RemoveSelf::create()));
    }
    if (TextBMFont* number =
            TextBMFont::create("+" + std::to_string(info.EffectValue), kScoreFont)) {
        number->setPosition(point + Vec2(0, 30));
        number->setScale(0.5f);
        m_EffectPanel->addChild(number);
        float size = big ? 1.6f : 1.15f;
        number->runAction(Sequence::create(
            EaseBackOut::create(ScaleTo::create(0.18f, size)),
            Spawn::create(MoveBy::create(0.7f, Vec2(0, 90)),
                          Sequence::create(DelayTime::create(0.35f), FadeOut::create(0.35f))),
            RemoveSelf::create()));
    }
}

void Game_JieShuiGuo::catchBomb(const ItemInfo& info, const engine::Vec2& at) {
    using namespace engine;
    ++m_BombsCaught;
    PlaySound("Game_Explosion");
    stunMonkey();

    // The time icon flies from the middle of the screen to the clock; the seconds go
    // when it lands.
    Size area = getContentSize();
    Vec2 centre(area.width / 2, area.height / 2);
    Widget* clock = find("@AtlasLabel_Time");
    Vec2 to = clock ? clock->getWorldPosition() : centre;
    int seconds = info.EffectValue;
    // The callback runs when the icon lands, and the game may be gone by then; the weak reference
    // lets it notice that and do nothing.
    WeakRef<Game_JieShuiGuo> self(this);
    showAttackDescTime(centre, to, seconds, [self, seconds] {
        Game_JieShuiGuo* game = self.get();
        if (!game) return;
        PlaySound("Game_Reduce_Time");
        if (Widget* label = game->find("@AtlasLabel_Time")) {
            // A second bomb may land during the first pulse. Stopping it and setting the scale to
            // 1 makes the new pulse start from the normal size.
            label->stopActionByTag(kPulseTag);
            label->setScale(1.0f);
            Action* pulse =
                Sequence::create(ScaleTo::create(0.08f, 1.35f), ScaleTo::create(0.2f, 1.0f));
            pulse->setTag(kPulseTag);
            label->runAction(pulse);
        }
        // A positive value is time lost, the same as a frame's dt, so a bomb of 5 takes 5 seconds
        // and can end the game right here.
        game->updateLeftTime(static_cast<float>(seconds));
    });
    showAttackLayout();

    // The bang where it was caught, and the whole screen shakes once.
    if (m_EffectPanel)
        if (Sprite* boom = Sprite::createWithSpriteFrameName("jieshuiguo_baozha_yan.png")) {
            boom->setPosition(effectPoint(Vec2(at.x, getCatchRect().maxY() + 10)));
            boom->setScale(0.3f);
            m_EffectPanel->addChild(boom);
            boom->runAction(Sequence::create(
                EaseBackOut::create(ScaleTo::create(0.16f, info.EffectValue >= 10 ? 1.35f : 1.0f)),
                Spawn::create(ScaleTo::create(0.45f, 1.2f), FadeOut::create(0.45f),
                              RotateBy::create(0.45f, 25)),
                RemoveSelf::create()));
        }
    if (PZFormNode* form = getGameUINode()) {
        // The form rests at the layer's origin; a shake always ends back there.
        form->stopActionByTag(kShakeTag);
        form->setPosition(0, 0);
        Action* shake = Sequence::create(
            MoveTo::create(0.04f, Vec2(14, 0)), MoveTo::create(0.06f, Vec2(-12, 4)),
            MoveTo::create(0.06f, Vec2(8, -3)), MoveTo::create(0.05f, Vec2(-4, 0)),
            MoveTo::create(0.04f, Vec2(0, 0)));
        shake->setTag(kShakeTag);
        form->runAction(shake);
    }
}

// Little stars circling the monkey's head while it is dizzy, so the stun reads in
// every frame of its flickering animation.
void Game_JieShuiGuo::showDizzyStars(bool on) {
    using namespace engine;
    if (!m_PlayerPanel) return;
    // The old ring goes first, so a second bomb during a stun leaves one ring and not two.
    m_PlayerPanel->removeChildByName(kDizzyName);
    if (!on) return;
    Node* ring = Node::create();
    ring->setName(kDizzyName);
    ring->setPosition(m_PlayerPanel->getContentSize().width / 2, kDizzyHeight);
    m_PlayerPanel->addChild(ring, 1);
    const int count = 3;
    for (int i = 0; i < count; ++i)
        if (Sprite* star = Sprite::createWithSpriteFrameName("jieshuiguo_xingxing.png")) {
            star->setScale(0.42f);
            ring->addChild(star);
        }
    // The angle is shared because the scheduler keeps its own copy of the lambda, and the call
    // place(0) below must work on the same value. That call spreads the stars out before the first
    // tick; until then they all sit at the ring's centre.
    auto turn = std::make_shared<float>(0.0f);
    auto place = [ring, turn](float dt) {
        *turn += dt * 5.5f;
        const auto& stars = ring->getChildren();
        for (size_t i = 0; i < stars.size(); ++i) {
            // The stars are spaced evenly round a flat ellipse, 64 to each side and 16 up and
            // down; three of them stand 120 degrees apart. At 5.5 radians a second one round takes
            // about 1.1 s.
            float a =
                *turn + kHalfTurn * 2 * static_cast<float>(i) / static_cast<float>(stars.size());
            stars[i]->setPosition(std::cos(a) * 64, std::sin(a) * 16);
            stars[i]->setRotation(*turn * 40);
        }
    };
    place(0);
    ring->schedule(place, "JieShuiGuo.dizzy");
}

void Game_JieShuiGuo::stunMonkey() {
    using namespace engine;
    if (!m_Monkey) return;
    showDizzyStars(true);
    // This ends walk, hop and any earlier stun together, so another bomb restarts the stun at full
    // length. The walk action dies here without walk(false), which is why m_Walking is cleared by
    // hand; left true, it would make the next walk(true) return early.
    m_Monkey->stopAllActions();
    m_Monkey->setScale(1.0f);
    m_Walking = false;
    m_Monkey->setTag(1);
    if (!engine::AnimationCache::instance().getAnimation(kDeadAnimation)) registerAnimations();
    Animate* dizzy = PZGameManager::GetAnimate(kDeadAnimation);
    // Without the animation a plain delay stands in, as long as two frames times the loops, so the
    // monkey is still stunned for that time and the closing step still clears the tag.
    FiniteTimeAction* loops =
        dizzy ? static_cast<FiniteTimeAction*>(Repeat::create(dizzy, kStunLoops))
              : DelayTime::create(kFrameDelay * 2 * kStunLoops);
    Sprite* monkey = m_Monkey;
    Action* stun = Sequence::create(loops, CallFunc::create([this, monkey] {
                                        monkey->stopAllActions();
                                        monkey->setTag(0);
                                        monkey->setScale(1.0f);
                                        monkey->setSpriteFrame(kStillFrame);
                                        m_Walking = false;
                                        showDizzyStars(false);
                                    }));
    stun->setTag(kStunTag);
    m_Monkey->runAction(stun);
}

bool Game_JieShuiGuo::isStunned() const {
    return m_Monkey && m_Monkey->getTag() == 1;
}

void Game_JieShuiGuo::walk(bool on) {
    // A call that changes nothing returns here, so onDrag can ask for walking at every move
    // without restarting the animation from its first frame.
    if (!m_Monkey || on == m_Walking) return;
    if (on && isStunned()) return;
    m_Walking = on;
    m_Monkey->stopActionByTag(kWalkTag);
    if (!on) {
        // While the monkey is stunned its picture belongs to the stun animation, so it is left
        // alone.
        if (!isStunned()) m_Monkey->setSpriteFrame(kStillFrame);
        return;
    }
    if (!engine::AnimationCache::instance().getAnimation(kMoveAnimation)) registerAnimations();
    if (engine::Animate* step = PZGameManager::GetAnimate(kMoveAnimation)) {
        engine::Action* waddle = engine::RepeatForever::create(step);
        waddle->setTag(kWalkTag);
        m_Monkey->runAction(waddle);
    }
}

// ---------------------------------------------------------------- the finger

void Game_JieShuiGuo::onDrag(engine::Widget* surface, UITouchType type) {
    if (getState() != State_Playing) {
        // A touch during a pause or after the end drops the drag. Moves are then ignored until a
        // new touch begins, so the monkey does not jump by the distance the finger covered
        // meanwhile.
        m_Dragging = false;
        return;
    }
    switch (type) {
        case UITouchType::Began:
            m_LastTouch = surface->getTouchBeganPosition();
            m_Dragging = true;
            hideHint();
            hop(1.04f, 0.96f);  // the monkey feels the finger at once
            break;
        case UITouchType::Moved: {
            if (!m_Dragging || !m_PlayerPanel) break;
            engine::Vec2 touch = surface->getTouchMovePosition();
            float width = m_PlayerPanel->getParent()->getContentSize().width;
            float half =
                static_cast<float>(static_cast<int>(m_PlayerPanel->getContentSize().width * 0.5f));
            // The panel moves by as much as the finger did and does not jump to it. Its x is held
            // between half its width and the parent's width less that half: 100 to 540 for a panel
            // of 200 in 640. std::clamp needs low <= high, which the inner max keeps even for a
            // panel wider than its parent.
            float x = std::clamp(m_PlayerPanel->getPositionX() + (touch.x - m_LastTouch.x), half,
                                 std::max(half, width - half));
            // The distance counted is the one really moved, after the clamp, so pushing against
            // the edge neither leans the monkey nor makes it walk.
            m_DragDx += x - m_PlayerPanel->getPositionX();
            // The touch is stored even when the clamp held the panel back, so turning round at the
            // edge moves the monkey at once.
            m_LastTouch = touch;
            m_PlayerPanel->setPositionX(x);
            if (std::fabs(m_DragDx) > 0.5f) walk(true);
            break;
        }
        default:
            m_Dragging = false;
            walk(false);
            break;
    }
}

// ---------------------------------------------------------------- clock, goal, hints

void Game_JieShuiGuo::updateLeftTime(float dt) {
    // Frames, bombs and the revive all come through here; 0 just redraws the clock.
    m_LeftTime -= dt;
    engine::Widget* label = find("@AtlasLabel_Time");
    PZEngineHelper::SetTextString(label, ClockText(m_LeftTime));
    bool hurry = m_LeftTime > 0 && m_LeftTime <= kWarningSeconds;
    if (label) label->setColor(hurry ? kClockRed : engine::Color3B(255, 255, 255));
    // The warning is given once each time the clock enters its last stretch. m_Warned is cleared
    // when the time is above the limit again, so a revive that lifts it there lets the warning
    // sound anew.
    if (hurry && !m_Warned) {
        m_Warned = true;
        PlaySound("Game_Warning");
        showBanner("Hurry up!");
    }
    if (m_LeftTime > kWarningSeconds) m_Warned = false;
    if (m_LeftTime <= 0) showGameOverLayer();
}

void Game_JieShuiGuo::checkGoal() {
    if (m_GoalReached || getScore() < getDestScore()) return;
    m_GoalReached = true;
    PlaySound("Game_Score");
    PZEngineHelper::SetNodeVisible(find("@Image_Goal"), false);
    if (engine::Widget* done = find("@Image_GoalDone")) {
        done->setVisible(true);
        // The layout's own scale is read before the shrink, so that the pop ends at the size the
        // layout gave it.
        float scale = done->getScale();
        done->setScale(scale * 0.3f);
        done->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, scale)));
    }
    showBanner("Goal!");
}

void Game_JieShuiGuo::showBanner(const std::string& words) {
    using namespace engine;
    auto* banner = find<Text>("@Text_Banner");
    if (!banner) return;
    // All messages share one label and the newest wins. The old run may have stopped half faded or
    // half grown, so visibility, opacity and scale are all set again.
    banner->stopAllActions();
    banner->setString(words);
    banner->setVisible(true);
    banner->setOpacity(255);
    banner->setScale(0.3f);
    banner->runAction(Sequence::create(EaseBackOut::create(ScaleTo::create(0.25f, 1.0f)),
                                       DelayTime::create(0.7f), FadeOut::create(0.3f),
                                       Hide::create()));
}

void Game_JieShuiGuo::hideHint() {
    if (!m_HintShown) return;
    m_HintShown = false;
    if (engine::Widget* hint = find("@Panel_Hint")) {
        // This also ends the 3.5 second wait from onCreate when a touch came first. Cascading
        // opacity makes the panel's children fade along with it.
        hint->stopAllActions();
        hint->setCascadeOpacityEnabled(true);
        hint->runAction(
            engine::Sequence::create(engine::FadeOut::create(0.3f), engine::Hide::create()));
    }
}

// ---------------------------------------------------------------- pause and revive

void Game_JieShuiGuo::setPausedBelow(engine::Node* node, bool paused) {
    if (!node) return;
    if (paused)
        node->pause();
    else
        node->resume();
    // The recursion reaches children such as a bomb's spark or the dizzy ring, which run actions
    // or timers of their own.
    for (engine::Node* child : node->getChildren()) setPausedBelow(child, paused);
}

// Everything that moves stops: the base's effects, the monkey and its panel, every
// falling thing with its spark, the bursts and numbers, the shake and the banners,
// and this layer's own update and spawn timer.
void Game_JieShuiGuo::pauseGame() {
    pauseBase();
    // The finger may lift unseen during the pause, so the drag is dropped and a new touch has to
    // start one.
    m_Dragging = false;
    setPausedBelow(m_PlayerPanel, true);
    setPausedBelow(m_MainPanel, true);
    setPausedBelow(m_EffectPanel, true);
    if (PZFormNode* form = getGameUINode()) form->pause();
    // The form is paused as a single node, not through setPausedBelow, so the widgets that run
    // actions are named one by one. Another widget that gets an action must join this list and the
    // one in resumeGame.
    for (const char* name : {"@Panel_Hint", "@Text_Banner", "@Image_GoalDone", "@AtlasLabel_Time"})
        if (engine::Widget* widget = find(name)) widget->pause();
    pause();
}

void Game_JieShuiGuo::resumeGame() {
    resumeBase();
    setPausedBelow(m_PlayerPanel, false);
    setPausedBelow(m_MainPanel, false);
    setPausedBelow(m_EffectPanel, false);
    if (PZFormNode* form = getGameUINode()) form->resume();
    for (const char* name : {"@Panel_Hint", "@Text_Banner", "@Image_GoalDone", "@AtlasLabel_Time"})
        if (engine::Widget* widget = find(name)) widget->resume();
    resume();
}

void Game_JieShuiGuo::onWatchVideoEnd() {
    // The time is set, not added, so whatever the last frame or bomb took below 0 is not carried
    // over. The call with 0 then redraws the clock and its colour at once.
    m_LeftTime = kReviveSeconds;
    updateLeftTime(0);
}
