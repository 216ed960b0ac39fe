/*
 * Runs a fishing game against the clock. onUpdate drives a line whose state goes from Line_Swing
 * to Line_Cast on a tap, to Line_Reel on a catch or at the edge of the scene, and back to
 * Line_Swing once it is wound in. Fish are children of m_Main and carry their index in m_Items as
 * their tag, which becomes -1 once they are landed. A catch hangs on m_Hooked until the line is
 * in; onCapFish then turns it into time lost, time won or stars. Points and time are credited by
 * callbacks after an animation, so the end of the game has to account for what is still in flight.
 */
#include "game/minigames/Game_DiaoYu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/render/Animate.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Widget.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZStdHelp.h"
#include "game/tables/PZTableFile.h"

namespace {

constexpr const char* kLayout = "SmallGame/DiaoYu/UI_DiaoYu.csb";
constexpr const char* kSupplyAnimation = "supply_animation";
constexpr const char* kAttackAnimation = "attack_animation";
constexpr const char* kSpawnJob = "DiaoYu.spawn";
// Tags let a new mood or pulse replace the earlier one on its node without stopping the rest. The
// player, for instance, may also be in the middle of shakeOnce, and stopping all its actions would
// leave it out of place.
constexpr int kMoodActionTag = 2001;
constexpr int kPulseActionTag = 2002;
constexpr float kPi = 3.14159265358979f;
// A slow frame moves the line as far as the frames it stood for, up to a tenth of a
// second (a longer stall is not made up in one jump).
constexpr float kMaxStep = 0.1f;
// The clock warns in its last seconds: red from ten, a tick from five.
constexpr int kWarnSeconds = 10;
// Must not exceed kWarnSeconds: the tick is played inside the warning branch of showClock.
constexpr int kTickSeconds = 5;

// The node's whole content rectangle in world space, so the empty margins of a frame count as part
// of the fish in the hit test.
engine::Rect worldBox(engine::Node* node) {
    engine::AffineTransform toWorld = node->getNodeToWorldTransform();
    return toWorld.applyRect(engine::Rect(engine::Vec2(), node->getContentSize()));
}

// A position is relative to the parent, so it is the parent that converts it. A node without a
// parent gives its plain position, and null gives (0, 0).
engine::Vec2 worldOf(engine::Node* node) {
    if (!node || !node->getParent()) return node ? node->getPosition() : engine::Vec2();
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

}  // namespace

// ---------------------------------------------------------------- the item table

int Game_DiaoYu::EffectTypeOf(const std::string& text) {
    // The match is exact and case-sensitive; other text, the empty string included, makes an
    // ordinary fish worth points.
    if (text == "Attack") return Effect_Attack;
    if (text == "Supply") return Effect_Supply;
    return Effect_Fish;
}

namespace {

// Turns the rows into items and, when a bag is given, adds the index of each row to it CreateNum
// times. Rows with CreateNum 2, 0 and 1 give the bag 0, 0, 2: the second kind stays in the item
// list but is never drawn. The index is taken before the item is pushed, so it is the item's own
// place in the list.
std::vector<Game_DiaoYu::ItemInfo> itemsOf(const Json::Value& table, std::vector<int>* bag) {
    using Item = Game_DiaoYu::ItemInfo;
    std::vector<Item> items;
    for (Json::ArrayIndex i = 0; i < table.size(); ++i) {
        const Json::Value& row = table[i];
        Item item;
        item.ImageName = PZTableFile::Text(row, "ImageName");
        float seconds = static_cast<float>(PZTableFile::Number(row, "MoveSec"));
        // NaN is caught first because std::clamp would hand it back unchanged: both of its
        // comparisons are false for NaN. The result becomes the duration of the swim in addFish.
        item.MoveSec = std::isnan(seconds) ? Game_DiaoYu::kMinMoveSec
                                           : std::clamp(seconds, Game_DiaoYu::kMinMoveSec,
                                                        Game_DiaoYu::kMaxMoveSec);
        item.EffectType = Game_DiaoYu::EffectTypeOf(PZTableFile::Text(row, "EffectType"));
        item.EffectValue = PZTableFile::Int(row, "EffectValue");
        item.RotateOnCap = PZTableFile::Flag(row, "RotateOnCap");
        // At least 1, since tryCapFish divides the cast speed by it; a larger value means a slower
        // haul.
        item.CapSpeed = std::clamp(PZTableFile::Int(row, "CapSpeed"), 1, Game_DiaoYu::kMaxCapSpeed);
        // A negative count would become a huge size_t in the insert below, so it is cut to 0 here,
        // and the upper limit bounds the size of the bag.
        int count = std::clamp(PZTableFile::Int(row, "CreateNum"), 0, Game_DiaoYu::kMaxCreateNum);
        if (bag)
            bag->insert(bag->end(), static_cast<size_t>(count), static_cast<int>(items.size()));
        items.push_back(item);
    }
    return items;
}

}  // namespace

std::vector<Game_DiaoYu::ItemInfo> Game_DiaoYu::ReadItemFile(const std::string& path,
                                                             std::vector<int>* bag) {
    // Emptied before reading, so a failed read leaves no indexes behind that point into an older
    // item list.
    if (bag) bag->clear();
    Json::Value table;
    if (!PZTableFile::Read(path, table)) return {};
    return itemsOf(table, bag);
}

std::vector<Game_DiaoYu::ItemInfo> Game_DiaoYu::ParseItemTable(const std::string& text,
                                                               std::vector<int>* bag) {
    if (bag) bag->clear();
    Json::Value table;
    if (!PZTableFile::Parse(text, table)) return {};
    return itemsOf(table, bag);
}

// The bag is shuffled once and becomes the spawn queue. If the table cannot be read, both the
// items and the queue are empty and AddFish does nothing.
void Game_DiaoYu::initConfigFromFile() {
    std::vector<int> bag;
    m_Items = ReadItemFile(kItemFile, &bag);
    PZStdHelp::Shuffle(bag);
    m_SpawnQueue.assign(bag.begin(), bag.end());
}

// ---------------------------------------------------------------- start and end

void Game_DiaoYu::onCreate() {
    // The items have to be loaded before AddFish is called further down, as the queue holds
    // indexes into m_Items.
    initConfigFromFile();
    m_GameUINode = loadFormFile(kLayout, true);
    initBase(SmallGame_DiaoYu);
    m_LeftTime = static_cast<float>(getConfig().Countdown);
    m_LineSpeed = kCastSpeed;
    m_Hooked = nullptr;
    m_LineState = Line_Swing;
    m_LineLength = kRestLength;
    m_SwingTime = 0;

    m_Root = m_GameUINode ? dynamic_cast<engine::Widget*>(m_GameUINode->getRootWidget()) : nullptr;
    m_Main = find("@Panel_Main");
    m_Effect = find("@Panel_Effect");
    m_Decor = find("@Panel_Decor");
    m_Line = find("@Image_Line");
    m_Hook = find("@Image_YuGou");
    m_Player = find("@Image_Player");
    m_Time = find("@AtlasLabel_Time");
    m_ScoreLabel = find(kScoreLabel);
    m_Goal = find("@Image_Goal");
    // The same angle the pendulum formula in onUpdate gives at m_SwingTime 0, so the line does not
    // jump on the first frame.
    if (m_Line) m_Line->setRotation(-kSwingDegrees);
    applyLine();

    onTap("@Image_BG", [this](engine::Widget*) { beginDiaoYu(); });
    onTap(
        "@Button_Pause",
        [this](engine::Widget*) {
            PlaySound("Base_Button");
            showPauseLayer();
        },
        kPressSquash);

    // Both animations are registered before the first fish is added, because addFish looks them up
    // by name for the glow of attack and supply fish. onExited unloads them under the same names.
    PZGameManager::preloadAnimation(
        PZEngineHelper::CreateAnimation("fish_ani_zengyi_%02d.png", 1, 0.1f), kSupplyAnimation);
    PZGameManager::preloadAnimation(
        PZEngineHelper::CreateAnimation("fish_ani_jianyi_%02d.png", 1, 0.1f), kAttackAnimation);

    // The goal: the score that earns a reward, shown beside the score.
    int goal = getDestScore();
    PZEngineHelper::SetTextString(find("@AtlasLabel_Goal"), goal);
    // A goal of 0 or less means there is none: the number and its picture are hidden, and
    // addPoints skips its goal check as well.
    PZEngineHelper::SetNodeVisible(find("@AtlasLabel_Goal"), goal > 0);
    PZEngineHelper::SetNodeVisible(m_Goal, goal > 0);

    schedule([this](float dt) { AddFish(dt); }, kSpawnSeconds, kSpawnJob);
    // Puts the first fish in the water at once instead of after kSpawnSeconds.
    AddFish(0);
    startDecor();
    // Zero changes neither the score nor the time here; the calls are made to bring the labels up
    // to date.
    updateScore(0);
    updateLeftTime(0);
    PlaySound("Game_DiaoYu_Background");
}

void Game_DiaoYu::onExited() {
    PZGameManager::unloadAnimation(kSupplyAnimation);
    PZGameManager::unloadAnimation(kAttackAnimation);
}

// Clouds drift and bubbles rise from the weeds; they stop with the game.
void Game_DiaoYu::startDecor() {
    // Children are chosen by the start of their names. The counter k advances for every child,
    // matching or not, so the phase depends on the order in the layout and keeps neighbours out of
    // step. A cloud that is third has phase 1.4, which gives a reach of 41.2 units and 15.4
    // seconds each way.
    if (!m_Decor) return;
    using namespace engine;
    int k = 0;
    for (Node* node : m_Decor->getChildren()) {
        const std::string& name = node->getName();
        float phase = 0.7f * static_cast<float>(k++);
        if (name.rfind("Image_Cloud", 0) == 0) {
            float reach = 30.0f + 8.0f * phase;
            node->runAction(RepeatForever::create(Sequence::create(
                EaseSineInOut::create(MoveBy::create(14.0f + phase, Vec2(reach, 0))),
                EaseSineInOut::create(MoveBy::create(14.0f + phase, Vec2(-reach, 0))))));
        } else if (name.rfind("Image_Balloon", 0) == 0) {
            node->runAction(RepeatForever::create(
                Sequence::create(EaseSineInOut::create(MoveBy::create(3.0f, Vec2(-10, 16))),
                                 EaseSineInOut::create(MoveBy::create(3.0f, Vec2(10, -16))))));
        } else if (name.rfind("Image_Bubble", 0) == 0) {
            Vec2 from = node->getPosition();
            // The bubble climbs to 20 units below the surface at 90 units per second, so a rise of
            // 270 takes 3 seconds. It has to start lower than that point for the duration to be
            // positive. Place puts it back while it is still faded out, which hides the jump.
            float rise = kSurfaceY - 20 - from.y;
            node->setOpacity(0);
            node->runAction(RepeatForever::create(Sequence::create(
                DelayTime::create(0.8f + phase), Place::create(from), FadeIn::create(0.2f),
                MoveBy::create(rise / 90.0f, Vec2(0, rise)), FadeOut::create(0.2f))));
        }
    }
}

// ---------------------------------------------------------------- fish

void Game_DiaoYu::AddFish(float) {
    // The kind taken from the front goes straight to the back, so the queue never runs dry. The
    // shuffled order repeats, and one full round brings each kind as often as its CreateNum says.
    if (m_SpawnQueue.empty() || !m_Main) return;
    int kind = m_SpawnQueue.front();
    m_SpawnQueue.pop_front();
    m_SpawnQueue.push_back(kind);
    // Kept at 1 or more so that random gets a usable range even when the panel has no height.
    int height = std::max(1, static_cast<int>(m_Main->getContentSize().height));
    float y = static_cast<float>(PZStdHelp::random(height));
    addFish(kind, y, PZStdHelp::random(100) <= 50);
}

// Places one fish just outside the field and sends it across. Returns nullptr when there is no
// field, the kind is out of range or its frame cannot be made into a sprite. The field owns the
// fish through addChild.
engine::Sprite* Game_DiaoYu::addFish(int kind, float y, bool fromRight) {
    using namespace engine;
    if (!m_Main || kind < 0 || kind >= static_cast<int>(m_Items.size())) return nullptr;
    const ItemInfo& info = m_Items[kind];
    Sprite* fish = Sprite::createWithSpriteFrameName(info.ImageName);
    if (!fish) return nullptr;
    // The tag is how tryCapFish and onCapFish find the item again.
    fish->setTag(kind);
    float width = PZGameManager::m_RealDesignSize.width;
    // The way from 50 units beyond one side to 50 beyond the other. With a width of 1280 a fish
    // from the right starts at 1330 and ends at -50, a distance of 1380. From the left the sign is
    // turned round, so the same MoveBy carries it to the right.
    float distance = static_cast<float>(static_cast<int>(width + 100));
    if (fromRight) {
        fish->setPosition(width + 50, y);
    } else {
        fish->setPosition(-50, y);
        fish->setFlippedX(true);
        distance = -distance;
    }
    m_Main->addChild(fish);
    // A fish nobody catches removes itself at the far side. A catch must stop this sequence, or
    // the fish would vanish while m_Hooked still points to it.
    fish->runAction(
        Sequence::create(MoveBy::create(info.MoveSec, Vec2(-distance, 0)), RemoveSelf::create()));
    const Size& size = fish->getContentSize();
    if (info.EffectType == Effect_Attack || info.EffectType == Effect_Supply) {
        bool attack = info.EffectType == Effect_Attack;
        if (Animate* animate =
                PZGameManager::GetAnimate(attack ? kAttackAnimation : kSupplyAnimation)) {
            // As a child of the fish the glow moves with it and is removed with it.
            Sprite* aura = Sprite::create();
            aura->setPosition(size.width / 2, size.height / 2 + (attack ? 10.0f : 0.0f));
            fish->addChild(aura, -1);  // the glow behind, the sparkles round the edge
            aura->runAction(RepeatForever::create(animate));
        }
    }
    return fish;
}

// Fish that can still be caught and the one on the hook; landed fish jumping home have tag -1 and
// are left out.
std::vector<engine::Sprite*> Game_DiaoYu::getFish() const {
    std::vector<engine::Sprite*> out;
    if (!m_Main) return out;
    for (engine::Node* child : m_Main->getChildren())
        if (child->getTag() >= 0)
            if (auto* fish = dynamic_cast<engine::Sprite*>(child)) out.push_back(fish);
    return out;
}

// ---------------------------------------------------------------- the line

float Game_DiaoYu::getLineRotation() const {
    return m_Line ? m_Line->getRotation() : 0.0f;
}

engine::Vec2 Game_DiaoYu::getPivot() const {
    return worldOf(m_Player);
}

// Brings the line's length, the hook and m_HookPoint into agreement with m_LineLength and the
// line's rotation. Call it after changing either, before anything reads m_HookPoint.
void Game_DiaoYu::applyLine() {
    if (m_Line) m_Line->setContentSize(engine::Size(m_Line->getContentSize().width, m_LineLength));
    float r = getLineRotation();
    if (m_LineState == Line_Swing && m_Hook) m_Hook->setRotation(r);
    // The hook hangs at the end of the line: the point straight under the pivot,
    // turned about it as the line is.
    engine::Vec2 pivot = getPivot();
    // A positive rotation swings the hook to the left. With the pivot at (400, 900), a length of
    // 200 and a rotation of 30 degrees, the hook is at (300, 726.8); at -30 degrees its x is 500.
    float a = r * kPi / 180.0f;
    m_HookPoint =
        engine::Vec2(pivot.x - m_LineLength * std::sin(a), pivot.y - m_LineLength * std::cos(a));
    if (m_Hook && m_Hook->getParent())
        m_Hook->setPosition(m_Hook->getParent()->convertToNodeSpace(m_HookPoint));
}

void Game_DiaoYu::beginDiaoYu() {
    // Taps during a cast or a haul are ignored. The angle stays as it was at the tap, since
    // m_SwingTime stands still outside Line_Swing, and the pendulum later carries on from there.
    if (m_LineState != Line_Swing || getState() != State_Playing) return;
    PlaySound("Game_Fishing");
    // Needed on every cast, because the last catch may have left the slower hauling speed behind.
    m_LineSpeed = kCastSpeed;
    m_LineState = Line_Cast;
}

// One frame, in a fixed order: move the line, recompute the hook, check surface and edges, try for
// a fish, carry the catch, then run the clock. The later steps read m_HookPoint, so they must
// follow applyLine.
void Game_DiaoYu::onUpdate(float dt) {
    if (getState() != State_Playing) return;
    // The speed is in units per frame at 60 frames a second. A speed of 10 moves 10 units in a
    // sixtieth of a second, and at most 60 after a stall. The clock at the end of the method gets
    // the full dt.
    float step = static_cast<float>(m_LineSpeed) * std::clamp(dt, 0.0f, kMaxStep) * 60.0f;
    if (m_LineState == Line_Reel) {
        m_LineLength -= step;
        if (m_LineLength < kRestLength) {
            m_LineLength = kRestLength;
            m_LineState = Line_Swing;
            // The state is already Line_Swing and onCapFish clears m_Hooked, so the landed fish is
            // not pulled back to the hook further down and can make its jump home.
            if (m_Hooked) onCapFish();
        }
    } else if (m_LineState == Line_Cast) {
        m_LineLength += step;
    } else {
        // The pendulum: slow at the ends, quickest through the middle.
        m_SwingTime += std::max(0.0f, dt);
        // Half a period takes kSwingSeconds: the angle is -kSwingDegrees at 0, zero at half that
        // time and +kSwingDegrees at its end, then it goes back.
        float r = -kSwingDegrees * std::cos(kPi * m_SwingTime / kSwingSeconds);
        if (m_Line) m_Line->setRotation(r);
    }
    applyLine();

    engine::Vec2 local = m_Root ? m_Root->convertToNodeSpace(m_HookPoint) : m_HookPoint;
    bool underWater = local.y < kSurfaceY;
    // A change of side means the hook broke the surface, going in or coming out. The flag is also
    // kept up while swinging, but without a splash.
    if (underWater != m_HookUnderWater && m_LineState != Line_Swing) splashAt(m_HookPoint);
    m_HookUnderWater = underWater;
    if (m_LineState == Line_Cast) {
        float width =
            m_Root ? m_Root->getContentSize().width : PZGameManager::m_RealDesignSize.width;
        // The bottom and both sides end a cast. No fish is on the hook at this point, because a
        // catch switches to Line_Reel; the way back keeps the cast speed.
        if (local.y < 0 || local.x < 0 || local.x > width) {
            m_LineState = Line_Reel;
            PlaySound("Game_Take_pole");
            missed();
        }
    }
    // Also tried while reeling in empty, so a fish can be caught on the way up.
    tryCapFish(m_HookPoint);
    if (m_Hooked && m_Main) m_Hooked->setPosition(m_Main->convertToNodeSpace(m_HookPoint));
    updateLeftTime(dt);
}

// Hooks the first fish in child order whose box holds the point, and returns true if there was
// one. With a catch already on the hook, or while swinging, nothing is taken.
bool Game_DiaoYu::tryCapFish(const engine::Vec2& hook) {
    using namespace engine;
    if (m_Hooked || m_LineState == Line_Swing || !m_Main) return false;
    for (Node* child : m_Main->getChildren()) {
        auto* fish = dynamic_cast<Sprite*>(child);
        if (!fish || fish->getTag() < 0 || fish->getTag() >= static_cast<int>(m_Items.size()))
            continue;
        if (!worldBox(fish).containsPoint(hook)) continue;
        const ItemInfo& info = m_Items[fish->getTag()];
        // Ends the swim together with its RemoveSelf, so the fish lives on for as long as m_Hooked
        // refers to it.
        fish->stopAllActions();
        m_LineState = Line_Reel;
        // Fish from the left were mirrored; undoing that gives both directions the same pose on
        // the hook.
        fish->setFlippedX(false);
        if (info.RotateOnCap) {
            // A quarter turn clockwise brings the left end of the frame to the top, and the anchor
            // at 0.1 hangs the fish by that end. Kinds that are not turned hang from near their
            // top edge instead. onUpdate places this anchor on the hook.
            fish->setRotation(90);
            fish->setAnchorPoint(Vec2(0.1f, 0.5f));
        } else {
            fish->setAnchorPoint(Vec2(0.5f, 0.9f));
        }
        m_LineSpeed = kCastSpeed / info.CapSpeed;
        m_Hooked = fish;
        // It wriggles on the hook all the way up.
        fish->runAction(RepeatForever::create(Sequence::create(
            RotateBy::create(0.1f, 10), RotateBy::create(0.2f, -20), RotateBy::create(0.1f, 10))));
        splashAt(hook);
        return true;
    }
    return false;
}

// Pays out the catch once the line is in. The fish jumps to the player for one second and removes
// itself, while the effect of its kind starts from where it was landed.
void Game_DiaoYu::onCapFish() {
    using namespace engine;
    Sprite* fish = m_Hooked;
    m_Hooked = nullptr;
    if (!fish || fish->getTag() < 0 || fish->getTag() >= static_cast<int>(m_Items.size())) return;
    const ItemInfo info = m_Items[fish->getTag()];
    PlaySound("Game_Hooked");
    Vec2 at = worldOf(fish);
    Vec2 home = m_Main ? m_Main->convertToNodeSpace(getPivot()) : getPivot();
    fish->stopAllActions();
    fish->runAction(
        Sequence::create(Spawn::create(JumpTo::create(1.0f, home, 200, 1), ScaleTo::create(1.0f, 0),
                                       RotateBy::create(1.0f, 360)),
                         RemoveSelf::create()));
    Vec2 here = convertToNodeSpace(at);
    // Without a clock label the number has no target and stays where the fish was landed.
    Vec2 clock = m_Time ? convertToNodeSpace(worldOf(m_Time)) : here;
    switch (info.EffectType) {
        case Effect_Attack: {
            PlaySound("Game_Reduce_Time");
            int seconds = info.EffectValue;
            showAttackDescTime(here, clock, seconds,
                               [this, seconds] { updateLeftTime(static_cast<float>(seconds)); });
            showAttackLayout();
            shakeOnce();
            showPlayerMood("diaoyu_player_sad.png");
            break;
        }
        case Effect_Supply: {
            PlaySound("Game_Increase Time");
            int seconds = info.EffectValue;
            // Counted while the number flies, so that updateLeftTime holds the clock at zero
            // instead of ending the game before the won time arrives.
            ++m_SupplyInFlight;
            showSupplyAddTime(here, clock, seconds, [this, seconds] {
                // Lowered before the time is added, so that updateLeftTime no longer counts this
                // win as on its way. With the clock held at 0, a win of 5 seconds sets it to 5.
                m_SupplyInFlight = std::max(0, m_SupplyInFlight - 1);
                updateLeftTime(-static_cast<float>(seconds));
            });
            showPlayerMood("diaoyu_player_happy.png");
            break;
        }
        default:
            PlaySound("Game_Get_reward");
            // A fish worth nothing still gets the sound and the happy face, but no stars.
            if (info.EffectValue > 0) {
                landStars(at, info.EffectValue);
                showPop(at, info.EffectValue);
                if (m_Effect)
                    PZEngineHelper::RunEffectAt("SmallGame/DiaoYu/effect_diaoyu_catch.plist",
                                                m_Effect, m_Effect->convertToNodeSpace(at));
            }
            showPlayerMood("diaoyu_player_happy.png");
            break;
    }
    // Done last, since the item was looked up through the tag. From here the fish cannot be hooked
    // again, though the player may cast anew while it is still jumping.
    fish->setTag(-1);
}

// ---------------------------------------------------------------- points

void Game_DiaoYu::addPoints(int points) {
    updateScore(points);
    if (m_ScoreLabel) {
        // Stars can land faster than a pulse ends, so the running one is replaced. Both scales are
        // absolute, which brings the label back to 1 even after an interrupted pulse.
        m_ScoreLabel->stopActionByTag(kPulseActionTag);
        engine::Action* pulse = engine::Sequence::create(engine::ScaleTo::create(0.06f, 1.25f),
                                                         engine::ScaleTo::create(0.12f, 1.0f));
        pulse->setTag(kPulseActionTag);
        m_ScoreLabel->runAction(pulse);
    }
    // m_GoalReached makes this happen once, however many points follow.
    if (!m_GoalReached && getDestScore() > 0 && getScore() >= getDestScore()) {
        m_GoalReached = true;
        PlaySound("Game_DiaoYu_Goal");
        if (auto* flag = dynamic_cast<engine::ImageView*>(m_Goal)) {
            flag->loadTexture("diaoyu_goal_done.png");
            flag->runAction(engine::Sequence::create(engine::ScaleTo::create(0.12f, 1.5f),
                                                     engine::ScaleTo::create(0.25f, 1.0f)));
        }
    }
}

// Each star is one point: it hops out of the catch, then flies to the score.
void Game_DiaoYu::landStars(const engine::Vec2& world, int count) {
    using namespace engine;
    if (!m_Effect) {
        // With nowhere to draw stars the points are credited at once; likewise a star that cannot
        // be created pays its point directly, so the total is count either way.
        addPoints(count);
        return;
    }
    Vec2 from = m_Effect->convertToNodeSpace(world);
    Vec2 to = m_Effect->convertToNodeSpace(m_ScoreLabel ? worldOf(m_ScoreLabel) : world);
    for (int i = 0; i < count; ++i) {
        Sprite* star = Sprite::createWithSpriteFrameName("ui_minigame_floor_stars.png");
        if (!star) {
            addPoints(1);
            continue;
        }
        star->setPosition(from);
        star->setVisible(false);
        m_Effect->addChild(star);
        // m_Stars lists the points not yet credited; settleStarsInFlight relies on it.
        m_Stars.push_back(star);
        float dx = static_cast<float>(PZStdHelp::randomRaw() % 100 - 50);
        float dy = static_cast<float>(PZStdHelp::randomRaw() % 60 - 130);
        // Star i reaches the score after 1.3 + 0.06 x i seconds: three stars arrive at 1.30, 1.36
        // and 1.42.
        float height = static_cast<float>(PZStdHelp::randomRaw() % 60 + 70);
        // a few hundredths apart, so a big catch pours into the score
        star->runAction(Sequence::create(
            DelayTime::create(0.2f + 0.06f * static_cast<float>(i)), Show::create(),
            JumpBy::create(0.3f, Vec2(dx, dy), height, 1), DelayTime::create(0.3f),
            Spawn::create(MoveTo::create(0.5f, to), ScaleTo::create(0.5f, 0.2f)),
            CallFunc::create([this, star] {
                // Off the list first, so the point cannot be counted a second time when the clock
                // runs out. Removing the star comes last because it may destroy the star and this
                // callback with it.
                m_Stars.erase(std::remove(m_Stars.begin(), m_Stars.end(), star), m_Stars.end());
                addPoints(1);
                star->removeFromParent();
            })));
    }
}

// When the clock runs out, the points still flying count at once.
void Game_DiaoYu::settleStarsInFlight() {
    std::vector<engine::Node*> stars;
    // Taking the whole list leaves m_Stars empty, and stopping the actions keeps the stars' own
    // callbacks from adding the same points again.
    stars.swap(m_Stars);
    for (engine::Node* star : stars) {
        star->stopAllActions();
        star->removeFromParent();
    }
    if (!stars.empty()) addPoints(static_cast<int>(stars.size()));
}

// "+3" pops up where the fish was landed.
void Game_DiaoYu::showPop(const engine::Vec2& world, int points) {
    using namespace engine;
    auto* model = dynamic_cast<TextAtlas*>(find("@AtlasLabel_Pop"));
    if (!model || !m_Effect) return;
    // The label in the layout serves as a model and is copied, so several pops can be on screen
    // together.
    auto* pop = dynamic_cast<TextAtlas*>(model->clone());
    if (!pop) return;
    pop->setName("Pop");
    pop->setString(PZStdHelp::makeString("/%d", points));
    pop->setVisible(true);
    pop->setPosition(m_Effect->convertToNodeSpace(world) + Vec2(0, 40));
    pop->setScale(0.4f);
    m_Effect->addChild(pop);
    pop->runAction(Sequence::create(
        EaseBackOut::create(ScaleTo::create(0.25f, 1.3f)),
        Spawn::create(MoveBy::create(0.7f, Vec2(0, 70)),
                      Sequence::create(DelayTime::create(0.35f), FadeOut::create(0.35f))),
        RemoveSelf::create()));
}

void Game_DiaoYu::showPlayerMood(const std::string& frame) {
    auto* player = dynamic_cast<engine::ImageView*>(m_Player);
    if (!player) return;
    player->loadTexture(frame);
    // Cancels the earlier return to the plain face, which would otherwise cut the new mood short
    // of its 1.2 seconds.
    player->stopActionByTag(kMoodActionTag);
    engine::Action* back = engine::Sequence::create(
        engine::DelayTime::create(1.2f),
        engine::CallFunc::create([player] { player->loadTexture("diaoyu_player.png"); }));
    back->setTag(kMoodActionTag);
    player->runAction(back);
}

void Game_DiaoYu::splashAt(const engine::Vec2& world) {
    if (m_Effect)
        PZEngineHelper::RunEffectAt("SmallGame/DiaoYu/effect_diaoyu_splash.plist", m_Effect,
                                    m_Effect->convertToNodeSpace(world));
}

// A hurt shakes the scene once (the top bar stays put).
void Game_DiaoYu::shakeOnce() {
    using namespace engine;
    // The four moves add up to zero (-10 + 20 - 16 + 6), so each node ends where it began. The
    // hook is not in the list because applyLine places it from the player's position, which shakes
    // too.
    for (Widget* node : {m_Main, m_Decor, m_Line, m_Player}) {
        if (!node) continue;
        node->runAction(Sequence::create(
            MoveBy::create(0.04f, Vec2(-10, 0)), MoveBy::create(0.08f, Vec2(20, 0)),
            MoveBy::create(0.08f, Vec2(-16, 0)), MoveBy::create(0.04f, Vec2(6, 0))));
    }
}

// An empty cast: the bobber blinks grey on its way back.
void Game_DiaoYu::missed() {
    auto* hook = dynamic_cast<engine::ImageView*>(m_Hook);
    if (!hook) return;
    hook->loadTexture("diaoyu_hook_miss.png");
    hook->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f),
        engine::CallFunc::create([hook] { hook->loadTexture("diaoyu_hook.png"); })));
}

// ---------------------------------------------------------------- the clock

void Game_DiaoYu::updateLeftTime(float dt) {
    // A negative dt gives time back. The game ends from here when nothing is left, whether the
    // loss came from a frame or from an attack fish.
    m_LeftTime -= dt;
    if (m_LeftTime <= 0 && m_SupplyInFlight > 0) {
        // Time won on its way to the clock still counts: the clock waits for it.
        m_LeftTime = 0;
        showClock();
        return;
    }
    showClock();
    if (m_LeftTime <= 0 && getState() == State_Playing) {
        // Before the game over layer, so the points in flight are in the score by then. The state
        // check above keeps a late attack number from ending the game twice.
        settleStarsInFlight();
        showGameOverLayer();
    }
}

void Game_DiaoYu::showClock() {
    // Fractions are dropped: 75.8 seconds left give 75, written as 1 and 15.
    int shown = m_LeftTime > 0 ? static_cast<int>(m_LeftTime) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%d/%02d", shown / 60, shown % 60);
    PZEngineHelper::SetTextString(m_Time, text);
    // The colour and the pulse are handled once per shown second, not on every frame.
    if (!m_Time || shown == m_ShownSeconds) return;
    bool warn = shown <= kWarnSeconds && m_LeftTime > 0;
    m_Time->setColor(warn ? engine::Color3B(255, 123, 123) : engine::Color3B(255, 255, 255));
    // Pulse and tick need a falling count. Time won that lifts the clock from 3 to 8 leaves it
    // red, but without a beat.
    if (warn && m_ShownSeconds > shown) {
        m_Time->stopActionByTag(kPulseActionTag);
        engine::Action* pulse = engine::Sequence::create(engine::ScaleTo::create(0.08f, 1.3f),
                                                         engine::ScaleTo::create(0.2f, 1.0f));
        pulse->setTag(kPulseActionTag);
        m_Time->runAction(pulse);
        if (shown <= kTickSeconds) PlaySound("Game_DiaoYu_Tick");
    }
    m_ShownSeconds = shown;
}

void Game_DiaoYu::onWatchVideoEnd() {
    // Replaces the time left rather than adding to it; the call with 0 then redraws the clock.
    m_LeftTime = kReviveSeconds;
    updateLeftTime(0);
}

// ---------------------------------------------------------------- pause

void Game_DiaoYu::pauseTree(engine::Node* node) {
    if (!node) return;
    node->pause();
    for (engine::Node* child : node->getChildren()) pauseTree(child);
}

void Game_DiaoYu::resumeTree(engine::Node* node) {
    if (!node) return;
    node->resume();
    for (engine::Node* child : node->getChildren()) resumeTree(child);
}

// Entries may be null when the layout lacks a node; pauseTree and resumeTree skip those. A new
// animated part outside these subtrees has to be added here, or it keeps moving during a pause.
std::vector<engine::Node*> Game_DiaoYu::movingParts() const {
    return {m_Main, m_Effect, m_Decor, m_Line, m_Hook, m_Player, m_Time, m_ScoreLabel, m_Goal};
}

// Everything that moves stops: the base's effects, this layer's update and spawn
// timer, the fish and what is on the hook, the stars and splashes, the clouds and
// bubbles, the dog, the bobber and the top bar's numbers.
void Game_DiaoYu::pauseGame() {
    pauseBase();
    pause();
    for (engine::Node* node : movingParts()) pauseTree(node);
}

// Mirrors pauseGame over the same list of parts, so what was stopped there starts again here.
void Game_DiaoYu::resumeGame() {
    resumeBase();
    resume();
    for (engine::Node* node : movingParts()) resumeTree(node);
}
