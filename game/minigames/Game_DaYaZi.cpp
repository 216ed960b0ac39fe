/*
 * Runs a shooting game: targets fly in waves along paths read from a table, and the player shoots
 * them with a limited store of bullets that has to be reloaded. onCreate reads both tables and
 * draws one set of waves at random. A target counts in m_LiveCount until it reaches its path's end
 * or is shot; either way must pass through descNodeCount exactly once, since the last target there
 * schedules the next wave. updateHeart and updateLeftPao change hearts and bullets and redraw
 * them, and a heart count of zero ends the game.
 */
#include "game/minigames/Game_DaYaZi.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/actions/Actions.h"
#include "engine/actions/EaseActions.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"
#include "game/frame/PZCustomActions.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZStdHelp.h"
#include "game/tables/PZTableFile.h"

namespace {

const char* const kLayout = "SmallGame/DaYaZi/UI_DaYaZi.csb";
const char* const kItemTable = "SmallGame/DaYaZi/Conf_DaYaZi_Item.json";
const char* const kPathTable = "SmallGame/DaYaZi/Conf_DaYaZi_Path.json";
const char* const kMuzzleEffects[] = {"SmallGame/DaYaZi/effect_game_qiang01.plist",
                                      "SmallGame/DaYaZi/effect_game_qiang02.plist"};
const char* const kHitEffects[] = {"SmallGame/DaYaZi/effect_game_baozha01.plist",
                                   "SmallGame/DaYaZi/effect_game_baozha02.plist"};
const char* const kReloadKey = "DaYaZi.reload";
const char* const kNextWaveKey = "DaYaZi.nextWave";
// How long the opening line stays before it fades.
constexpr float kTipSeconds = 2.6f;
// The gun never turns further than flat to either side.
constexpr float kGunMaxTurn = 90.0f;

// Kinds the table does not know read as all zero and empty.
const Game_DaYaZi::NodeItem& NoItem() {
    static const Game_DaYaZi::NodeItem none;
    return none;
}

}  // namespace

// ---------------------------------------------------------------- tables

std::map<int, Game_DaYaZi::NodeItem> Game_DaYaZi::ReadItemTable(const std::string& text) {
    std::map<int, NodeItem> items;
    Json::Value rows;
    PZTableFile::Parse(text, rows);
    for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
        const Json::Value& row = rows[i];
        if (!row.isObject()) continue;
        NodeItem item;
        item.TypeID = PZTableFile::Int(row, "TypeID");
        item.Speed = PZTableFile::Int(row, "Speed");
        // Only whether a kind scores is kept: a table value of 5 becomes 1, and hitTarget adds a
        // single point for it.
        item.Score = PZTableFile::Int(row, "Score") != 0 ? 1 : 0;
        item.DescHP = PZTableFile::Int(row, "DescHP");
        item.OutHP = PZTableFile::Int(row, "OutHP");
        item.DeadImageName = PZTableFile::Text(row, "DeadImageName");
        std::vector<std::string> frames;
        PZStdHelp::SplitString(PZTableFile::Text(row, "ImageName"), "|", frames);
        // Empty names are dropped, so "a.png|" counts as one frame and gets no animation.
        frames.erase(std::remove(frames.begin(), frames.end(), std::string()), frames.end());
        item.frames = frames;
        item.image = frames.empty() ? std::string() : frames.front();
        // The name comes from the row's position, not from its kind: the third row gets
        // DaYaZiAni_03. It is the key under which the animation is later registered, fetched and
        // unloaded.
        if (frames.size() >= 2)
            item.animation = PZStdHelp::makeString("DaYaZiAni_%02d", static_cast<int>(i) + 1);
        // A later row of the same kind replaces the earlier one.
        items[item.TypeID] = item;
    }
    return items;
}

engine::Vec2 Game_DaYaZi::ReadPoint(const std::string& text, float scaleX, float scaleY) {
    std::vector<std::string> parts;
    PZStdHelp::SplitString(text, ",", parts);
    // Text without exactly two parts yields (0, 0), which the path then uses like any other
    // position. With scales 1.5 and 2, "100,-50" becomes (150, -100).
    if (parts.size() != 2) return engine::Vec2();
    // Whole numbers as atoi reads them, but a number too long for an int stops at its
    // limit instead of being undefined.
    auto whole = [](const std::string& part) {
        // Decimals are cut off before scaling, so "12.7" reads as 12, and a part that does not
        // start with a number reads as 0.
        long value = std::strtol(part.c_str(), nullptr, 10);
        return static_cast<float>(std::clamp<long>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
    };
    return engine::Vec2(whole(parts[0]) * scaleX, whole(parts[1]) * scaleY);
}

Game_DaYaZi::RandGroupStu& Game_DaYaZi::FindRandGroup(std::vector<RandGroupStu>& sets,
                                                      int randGroup) {
    for (RandGroupStu& set : sets)
        if (set.RandGroup == randGroup) return set;
    // A set is added when its number first appears. The reference returned points into the vector
    // and may dangle once another set is added, so ReadPathTable looks its set up afresh for each
    // row.
    sets.push_back({randGroup, {}});
    return sets.back();
}

Game_DaYaZi::PathGroupStu& Game_DaYaZi::FindPathGroup(RandGroupStu& set, int groupId) {
    for (PathGroupStu& group : set.Groups)
        if (group.GroupID == groupId) return group;
    set.Groups.push_back({groupId, {}});
    return set.Groups.back();
}

std::vector<Game_DaYaZi::RandGroupStu> Game_DaYaZi::ReadPathTable(const std::string& text,
                                                                  float scaleX, float scaleY) {
    std::vector<RandGroupStu> sets;
    Json::Value rows;
    PZTableFile::Parse(text, rows);
    for (const Json::Value& row : rows) {
        if (!row.isObject()) continue;
        PathStu path;
        path.TypeID = PZTableFile::Int(row, "TypeID");
        path.DelayTime = static_cast<float>(PZTableFile::Number(row, "DelayTime"));
        path.Speed = static_cast<float>(PZTableFile::Number(row, "Speed"));
        path.StartPos = ReadPoint(PZTableFile::Text(row, "StartPos"), scaleX, scaleY);
        path.EndPos = ReadPoint(PZTableFile::Text(row, "EndPos"), scaleX, scaleY);
        RandGroupStu& set = FindRandGroup(sets, PZTableFile::Int(row, "RandGroup"));
        // Groups stay in the order in which their ids first appear in the table, not in the order
        // of the ids, and the waves are played in that order.
        FindPathGroup(set, PZTableFile::Int(row, "GroupID")).Paths.push_back(path);
    }
    return sets;
}

int Game_DaYaZi::NextWaveIndex(const RandGroupStu& set, int index) {
    const int count = static_cast<int>(set.Groups.size());
    if (count == 0) return 0;
    // Waves advance one by one; after the last, play goes back to the first group whose id is at
    // least kFirstRepeatGroup, so the groups before it are not played again. Without such a group
    // the last one repeats. With four groups, index 1 gives 2, while index 3 starts the search.
    if (index + 1 < count) return index + 1;
    for (int i = 0; i < count; ++i)
        if (set.Groups[i].GroupID >= kFirstRepeatGroup) return i;
    return count - 1;
}

float Game_DaYaZi::FlightSeconds(const PathStu& path, const NodeItem& kind) {
    // The two speeds multiply: 1.5 in the path and 2 in the kind give 3, and the flight takes a
    // third of the time it would at speed 1. The negated test also catches a NaN, and the -1 tells
    // spawn to leave the target out.
    float speed = path.Speed * static_cast<float>(kind.Speed);
    if (!(speed > 0)) return -1;
    float distance = std::floor(path.StartPos.distance(path.EndPos));
    return distance / kUnitsPerSecond / speed;
}

int Game_DaYaZi::BulletBarPercent(int bullets) {
    if (bullets >= kMaxBullets) return 100;
    // Whole-number arithmetic, so the multiplication must come first: 3 bullets give 240 / 6 = 40,
    // whereas 80 / 6 rounded down and then tripled would give 39. One bullet gives 13. A full
    // store never gets here and shows 100.
    return std::max(0, bullets) * 80 / 6;
}

void Game_DaYaZi::initConfigFromFile() {
    m_Items = ReadItemTable(PZEngineHelper::ReadStringFormFile(kItemTable));
    m_RandGroups = ReadPathTable(PZEngineHelper::ReadStringFormFile(kPathTable),
                                 PZGameManager::getSceneScaleX(), PZGameManager::getSceneScaleY());
    // Must follow the reading of the item table, because it walks m_Items.
    registerAnimations();
    // One set of waves for the whole game; without a path table nothing flies.
    m_ChosenSet =
        m_RandGroups.empty() ? -1 : PZStdHelp::random(static_cast<int>(m_RandGroups.size()));
}

void Game_DaYaZi::registerAnimations() {
    // The flag pairs each registration with one unloading. onCreate registers through
    // initConfigFromFile, so a following onEntered does nothing; after onExited has unloaded the
    // animations, the next onEntered registers them again.
    if (m_AnimationsRegistered) return;
    m_AnimationsRegistered = true;
    for (const auto& [type, item] : m_Items)
        if (!item.animation.empty())
            PZGameManager::preloadAnimation(PZEngineHelper::CreateAnimation(item.frames, 0.3f),
                                            item.animation);
}

void Game_DaYaZi::unregisterAnimations() {
    if (!m_AnimationsRegistered) return;
    m_AnimationsRegistered = false;
    for (const auto& [type, item] : m_Items)
        if (!item.animation.empty()) PZGameManager::unloadAnimation(item.animation);
}

const Game_DaYaZi::RandGroupStu* Game_DaYaZi::getChosenSet() const {
    if (m_ChosenSet < 0 || m_ChosenSet >= static_cast<int>(m_RandGroups.size())) return nullptr;
    return &m_RandGroups[static_cast<size_t>(m_ChosenSet)];
}

const Game_DaYaZi::NodeItem& Game_DaYaZi::itemOf(int typeId) const {
    auto it = m_Items.find(typeId);
    return it != m_Items.end() ? it->second : NoItem();
}

// ---------------------------------------------------------------- start and end

void Game_DaYaZi::onCreate() {
    m_CanShoot = true;
    PZGameManager::preloadPlistImage("Images/DaYaZi");
    m_GameUINode = loadFormFile(kLayout, true);
    initConfigFromFile();
    initBase(SmallGame_DaYaZi);

    m_Main = find("@Panel_Main");
    m_Effect = find("@Panel_Effect");
    m_Gun = find("@Image_PaoTong");
    m_Muzzle = m_Gun ? m_Gun->getChildByName("Node_Effect1") : nullptr;
    onTouch("@Panel_Main", [this](engine::Widget* field, UITouchType type) {
        // The shot goes off when the finger lifts, and aims at the point where it lifted, not
        // where it first came down.
        if (type == UITouchType::Ended) shootAt(field->getTouchEndPosition());
    });
    onTouch("@Panel_ZiDan", [this](engine::Widget*, UITouchType type) {
        if (type == UITouchType::Ended) tapBulletTray();
    });
    onTap(
        "@Button_Pause",
        [this](engine::Widget*) {
            PlaySound("Base_Button");
            showPauseLayer();
        },
        kPressSquash);

    m_WaveIndex = 0;
    // Must be zero before the first wave is made, since delayToCreateNode adds its targets to it.
    m_LiveCount = 0;
    delayToCreateNode(0);
    m_Hearts = kMaxHearts;
    // A change of 0 only redraws: the hearts were set just above, and the bar shakes for losses
    // alone.
    updateHeart(0);
    updateScore(0);
    m_Bullets = kMaxBullets;
    updateLeftPao(0);
    PZEngineHelper::SetNodeVisible(find("@Panel_ZhuangDan"), false);

    // The opening line says what to do, then fades (it takes no touches).
    if (engine::Widget* tip = find("@Panel_Tip")) {
        using namespace engine;
        tip->runAction(Sequence::create(DelayTime::create(kTipSeconds), FadeOut::create(0.4f),
                                        Hide::create()));
    }
    PlaySound("Game_DaYaZi_Background");
}

void Game_DaYaZi::onEntered() {
    PZSmallGameBase::onEntered();
    registerAnimations();
}

void Game_DaYaZi::onExited() {
    unregisterAnimations();
}

// ---------------------------------------------------------------- waves

void Game_DaYaZi::delayToCreateNode(float) {
    const RandGroupStu* set = getChosenSet();
    if (!set || set->Groups.empty()) return;
    m_WaveIndex = std::clamp(m_WaveIndex, 0, static_cast<int>(set->Groups.size()) - 1);
    const PathGroupStu& wave = set->Groups[static_cast<size_t>(m_WaveIndex)];
    int made = 0;
    for (const PathStu& path : wave.Paths) made += spawn(path) ? 1 : 0;
    m_LiveCount += made;
    // From here on m_WaveIndex names the wave to come, not the one in the air.
    m_WaveIndex = NextWaveIndex(*set, m_WaveIndex);
    // A wave with nothing that can fly must not stop the game: the next one comes.
    if (made == 0)
        scheduleOnce([this](float dt) { delayToCreateNode(dt); }, kWaveGap, kNextWaveKey);
}

engine::Sprite* Game_DaYaZi::launch(const PathStu& path) {
    // spawn does not count what it makes. Here the single target is counted at once, while
    // delayToCreateNode adds up a whole wave first.
    engine::Sprite* target = spawn(path);
    if (target) ++m_LiveCount;
    return target;
}

// One target of a wave, hidden until its delay is over; nullptr when none was made.
engine::Sprite* Game_DaYaZi::spawn(const PathStu& path) {
    using namespace engine;
    if (!m_Main) return nullptr;
    const NodeItem& kind = itemOf(path.TypeID);
    float seconds = FlightSeconds(path, kind);
    // A kind the table lacks has no speed: it would hang in the air for ever and the
    // wave would never end, so it is left out.
    if (seconds < 0) return nullptr;
    Sprite* target = kind.image.empty() ? nullptr : Sprite::createWithSpriteFrameName(kind.image);
    // Without a picture an empty sprite still flies the path, so the target is counted and ends
    // like the others.
    if (!target) target = Sprite::create();
    if (!target) return nullptr;
    target->setPosition(path.StartPos);
    // The tag carries the kind to onPathEnd and hitTarget. Tag 0 marks a target that has already
    // been shot, so the kinds in the table must not be 0.
    target->setTag(path.TypeID);
    target->setRotation(static_cast<float>(
        PZStdHelp::calc_angle(path.EndPos.x, path.EndPos.y, path.StartPos.x, path.StartPos.y)));
    // The pictures face left; turned round to fly right they would be upside down, so
    // those are mirrored top to bottom as well.
    target->setFlippedY(path.EndPos.x > path.StartPos.x);
    target->setVisible(false);
    m_Main->addChild(target);
    const int type = path.TypeID;
    // The target waits hidden, appears, flies at an even speed and then reports its end. hitTarget
    // stops this sequence, so a target that was shot never reaches onPathEnd and is not counted
    // out twice.
    target->runAction(Sequence::create(DelayTime::create(std::max(0.0f, path.DelayTime)),
                                       Show::create(), CallFunc::create([type] {
                                           // Heard as it shows up, not while it still waits off
                                           // stage.
                                           if (type == 9) PlaySound("Game_Missile");
                                           if (type == 10) PlaySound("Game_UFO");
                                       }),
                                       MoveTo::create(seconds, path.EndPos),
                                       CallFunc::create([this, target] { onPathEnd(target); })));
    if (!kind.animation.empty())
        if (Animate* flap = PZGameManager::GetAnimate(kind.animation))
            target->runAction(RepeatForever::create(flap));
    // A game stopped meanwhile (a dialog is open) keeps its new target still too.
    if (getState() != State_Playing) target->pause();
    return target;
}

void Game_DaYaZi::descNodeCount() {
    // Decided before the count drops: from 2 it goes to 1 and nothing follows, from 1 it goes to 0
    // and the next wave is due after kWaveGap. The lower limit keeps a call at 0 from making the
    // count negative.
    bool last = m_LiveCount <= 1;
    m_LiveCount = std::max(0, m_LiveCount - 1);
    if (last) scheduleOnce([this](float dt) { delayToCreateNode(dt); }, kWaveGap, kNextWaveKey);
}

void Game_DaYaZi::onPathEnd(engine::Sprite* target) {
    const NodeItem& kind = itemOf(target->getTag());
    descNodeCount();
    if (kind.OutHP > 0) {
        PlaySound("Game_Injured");
        engine::Size design = PZGameManager::m_RealDesignSize;
        loseHearts(engine::Vec2(design.width / 2, design.height / 2), kind.OutHP);
    }
    // Removal comes last because it may free the target, whose tag was needed above.
    target->removeFromParent();
}

// A heart (or a few) flies from `from` (world) to the hearts and is lost there.
void Game_DaYaZi::loseHearts(const engine::Vec2& from, int hearts) {
    engine::Widget* bar = find("@Panel_HeartAll");
    engine::Vec2 to = bar ? bar->getWorldPosition() : from;
    // The hearts are not lost here but in the callback handed to the flying heart. If the bar is
    // missing, the heart's goal is its own starting point.
    showAttackDescHeart(convertToNodeSpace(from), convertToNodeSpace(to),
                        [this, hearts] { updateHeart(-hearts); });
    showAttackLayout();
}

// ---------------------------------------------------------------- shooting

void Game_DaYaZi::shootAt(const engine::Vec2& world) {
    using namespace engine;
    if (getState() != State_Playing) return;
    // Bullets that are already back do not allow a shot: m_CanShoot stays false until the reload
    // has reached its goal.
    if (!m_CanShoot || m_Bullets <= 0) {
        // Still loading: the sign bounces so the tap is seen to be heard.
        if (Widget* sign = find("@Panel_ZhuangDan"); sign && sign->isVisible()) {
            sign->stopAllActions();
            sign->setScale(1.0f);
            sign->runAction(
                Sequence::create(ScaleTo::create(0.06f, 1.12f), ScaleTo::create(0.12f, 1.0f)));
        }
        return;
    }
    PlaySound("Game_Shot");
    if (m_Gun) {
        Vec2 pivot = m_Gun->getWorldPosition();
        float turn =
            static_cast<float>(PZStdHelp::calc_angle(world.x, world.y, pivot.x, pivot.y)) - 90.0f;
        // calc_angle answers -180..180; below the pivot the gun stays flat to that side.
        if (turn < -180.0f) turn += 360.0f;
        // An answer of -170 becomes -260, then 100 after the full turn is added, and is held at
        // 90. An answer of -60 becomes -150 and is held at -90.
        m_Gun->setRotation(std::clamp(turn, -kGunMaxTurn, kGunMaxTurn));
        // A little kick back.
        float sx = m_Gun->getScaleX(), sy = m_Gun->getScaleY();
        m_Gun->stopAllActions();
        m_Gun->runAction(Sequence::create(ScaleTo::create(0.04f, sx * 1.04f, sy * 0.9f),
                                          ScaleTo::create(0.1f, sx, sy)));
    }
    // The bullet is spent before the hit is worked out, so a miss costs one too. If it was the
    // last, the reload starts here, yet this shot still counts.
    updateLeftPao(-1);
    onTouchAt(world);
    if (m_Muzzle)
        for (const char* effect : kMuzzleEffects)
            PZEngineHelper::RunEffectAt(effect, m_Muzzle, Vec2());
}

// The topmost target whose box (1.5 times its picture, unturned) holds the point.
void Game_DaYaZi::onTouchAt(const engine::Vec2& world) {
    if (!m_Main) return;
    engine::Vec2 point = m_Main->convertToNodeSpace(world);
    const std::vector<engine::Node*>& children = m_Main->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* target = dynamic_cast<engine::Sprite*>(*it);
        // Targets still waiting off stage, and ones already dropping, cannot be hit.
        if (!target || target->getTag() == 0 || !target->isVisible()) continue;
        // The picture is turned upright for the test and turned back only on a miss. After a hit
        // it stays upright, which hitTarget relies on for the fall.
        float rotation = target->getRotation();
        target->setRotation(0);
        engine::Size size = target->getContentSize();
        engine::Vec2 at = target->getPosition();
        // The box is centred on the target's position: a picture of 100 by 60 at (200, 100) can be
        // hit from 125 to 275 across and from 55 to 145 upwards.
        engine::Rect box(at.x - size.width * 0.75f, at.y - size.height * 0.75f, size.width * 1.5f,
                         size.height * 1.5f);
        if (box.containsPoint(point)) {
            // hitTarget may take the target out of the very list being walked, so the loop must be
            // left straight afterwards.
            hitTarget(target);
            return;
        }
        target->setRotation(rotation);
    }
    showMissPuff(world);
}

void Game_DaYaZi::hitTarget(engine::Sprite* target) {
    using namespace engine;
    // Kind and type are read before the tag is cleared; score, hearts and sounds below still need
    // them, when the target itself may be gone.
    const int type = target->getTag();
    const NodeItem& kind = itemOf(type);
    target->stopAllActions();
    target->setTag(0);  // it drops now: no second hit, no second point
    // Upright, facing the way it flew (it keeps no turn).
    bool rightward = target->isFlippedY();
    // spawn mirrors only the targets that fly right, so the old flag tells the direction, which
    // now becomes a left-right mirroring.
    target->setFlippedY(false);
    target->setFlippedX(rightward);
    // Kept in world coordinates because the score sign and the hearts use the place after the
    // target may have been removed.
    Vec2 world = m_Main->convertToWorldSpace(target->getPosition());
    if (!kind.DeadImageName.empty()) {
        Vec2 at = m_Effect ? m_Effect->convertToNodeSpace(world) : world;
        for (const char* effect : kHitEffects)
            PZEngineHelper::RunEffectAt(effect, m_Effect ? m_Effect : m_Main, at);
        target->setSpriteFrame(kind.DeadImageName);
        // The fall ends at height 0 of the field wherever it began: from 300 it moves by -300. The
        // target is counted out only on landing, so the next wave waits for it. A kind without a
        // dead picture vanishes and is counted out at once.
        target->runAction(Sequence::create(
            EaseIn::create(MoveBy::create(kDropSeconds, Vec2(0, -target->getPositionY())), 2.0f),
            CallFunc::create([this, target] {
                target->removeFromParent();
                descNodeCount();
            })));
    } else {
        target->removeFromParent();
        descNodeCount();
    }
    if (kind.Score != 0) {
        updateScore(1);
        PlaySound("Game_Get_reward");
        showScorePop(world);
    }
    // The sign of DescHP decides: 2 costs two hearts, -1 wins one and 0 changes nothing.
    if (kind.DescHP > 0) {
        loseHearts(world, kind.DescHP);
    } else if (kind.DescHP < 0) {
        // A heart balloon: the heart flies home and is won there.
        engine::Widget* bar = find("@Panel_HeartAll");
        Vec2 to = bar ? bar->getWorldPosition() : world;
        const int hearts = -kind.DescHP;
        PlaySound("Game_Get_reward");
        showSupplyAddHeart(convertToNodeSpace(world), convertToNodeSpace(to),
                           [this, hearts] { updateHeart(hearts); });
    }
    // Kinds 6 and 7, and those above 11, make no sound of their own here.
    if (type <= 5)
        PlaySound("Game_Death");
    else if (type == 8)
        PlaySound("Game_Injured");
    else if (type >= 9 && type <= 11)
        PlaySound("Game_Explosion");
}

void Game_DaYaZi::showScorePop(const engine::Vec2& world) {
    using namespace engine;
    if (!m_Effect) return;
    Sprite* pop = Sprite::createWithSpriteFrameName("dayazi_jiafen.png");
    if (!pop) return;
    pop->setPosition(m_Effect->convertToNodeSpace(world) + Vec2(0, 50));
    pop->setScale(0.4f);
    m_Effect->addChild(pop);
    // The inner steps of 0.18, 0.27 and 0.25 seconds add up to the 0.7 of the rise, so the sign
    // has faded just as it stops. Change them together.
    pop->runAction(Sequence::create(
        Spawn::create(MoveBy::create(0.7f, Vec2(0, 70)),
                      Sequence::create(EaseBackOut::create(ScaleTo::create(0.18f, 1.0f)),
                                       DelayTime::create(0.27f), FadeOut::create(0.25f))),
        RemoveSelf::create()));
}

void Game_DaYaZi::showMissPuff(const engine::Vec2& world) {
    using namespace engine;
    if (!m_Effect) return;
    Sprite* puff = Sprite::createWithSpriteFrameName("dayazi_miss.png");
    if (!puff) return;
    puff->setPosition(m_Effect->convertToNodeSpace(world));
    puff->setScale(0.5f);
    m_Effect->addChild(puff);
    // The wait of 0.12 and the fade of 0.18 seconds fill the 0.3 of the growth in the same way.
    puff->runAction(Sequence::create(
        Spawn::create(ScaleTo::create(0.3f, 1.0f),
                      Sequence::create(DelayTime::create(0.12f), FadeOut::create(0.18f))),
        RemoveSelf::create()));
}

// Uses the same three tests as onTouchAt, so the list holds just what can be shot now; keep the
// two in step.
std::vector<engine::Sprite*> Game_DaYaZi::getTargets() const {
    std::vector<engine::Sprite*> targets;
    if (!m_Main) return targets;
    for (engine::Node* child : m_Main->getChildren())
        if (auto* target = dynamic_cast<engine::Sprite*>(child);
            target && target->getTag() != 0 && target->isVisible())
            targets.push_back(target);
    return targets;
}

engine::Vec2 Game_DaYaZi::aimPointOf(const engine::Node* target) const {
    // A null or detached target gives (0, 0), which a caller cannot tell from a real position.
    return target && target->getParent()
               ? target->getParent()->convertToWorldSpace(target->getPosition())
               : engine::Vec2();
}

// ---------------------------------------------------------------- hearts and corks

void Game_DaYaZi::updateHeart(int delta) {
    // Gains above kMaxHearts and losses below 0 are cut off. Panels are numbered from 1, so with
    // two hearts the pictures of panels 1 and 2 show and the rest are hidden.
    m_Hearts = std::clamp(m_Hearts + delta, 0, kMaxHearts);
    for (int i = 1; i <= kMaxHearts; ++i)
        if (engine::Widget* panel = find(PZStdHelp::makeString("@Panel_Heart_%d", i)))
            PZEngineHelper::SetNodeVisible(panel->getChildByName("Image"), i <= m_Hearts);
    if (delta < 0)
        if (engine::Widget* bar = find("@Panel_HeartAll")) {
            bar->stopAllActions();
            bar->runAction(PZShake::create(0.3f, 6.0f));
        }
    if (m_Hearts <= 0) showGameOverLayer();
}

void Game_DaYaZi::updateLeftPao(int delta) {
    m_Bullets = std::clamp(m_Bullets + delta, 0, kMaxBullets);
    if (engine::Widget* tray = find("@Panel_ZiDan"))
        for (int i = 1; i <= kMaxBullets; ++i)
            PZEngineHelper::SetNodeVisible(
                tray->getChildByName(PZStdHelp::makeString("Image_%d", i)), i <= m_Bullets);
    // Running dry starts a full reload without a tap. The m_CanShoot test keeps a reload that is
    // already under way from being started over.
    if (m_Bullets == 0 && m_CanShoot) {
        m_ReloadTarget = kMaxBullets;
        m_CanShoot = false;
        startReload(m_ReloadTarget);
    }
    if (auto* bar = find<engine::LoadingBar>("@LoadingBar"))
        bar->setPercent(static_cast<float>(BulletBarPercent(m_Bullets)));
    updateTrayHint();
}

void Game_DaYaZi::startReload(int target) {
    // target is the count to stop at, not the number to add: with 4 bullets left, a tap on the
    // tray passes 5, and one step is enough. Both callers clear m_CanShoot first, so no shot can
    // be fired while the bullets are coming in.
    m_ReloadTarget = target;
    schedule([this](float dt) { updateToAddLeftPao(dt); }, kReloadStep, kReloadKey);
    if (engine::Widget* sign = find("@Panel_ZhuangDan")) {
        using namespace engine;
        // The reload before this one may still have its hiding of the sign pending; it is
        // cancelled so that the sign stays up.
        unschedule("DaYaZi.hideSign");
        sign->stopAllActions();
        sign->setScale(1.0f);
        sign->setVisible(true);
        if (Node* cork = sign->getChildByName("Image_Cork")) {
            cork->stopAllActions();
            cork->runAction(RepeatForever::create(RotateBy::create(0.5f, 180.0f)));
        }
    }
}

void Game_DaYaZi::updateToAddLeftPao(float) {
    PlaySound("Game_Bullets_loaded");
    updateLeftPao(1);
    if (m_Bullets < m_ReloadTarget) return;
    m_CanShoot = true;
    unschedule(kReloadKey);
    scheduleOnce(
        [this](float) {
            // A reload started meanwhile keeps its sign.
            if (m_CanShoot) PZEngineHelper::SetNodeVisible(find("@Panel_ZhuangDan"), false);
        },
        0.1f, "DaYaZi.hideSign");
    // updateLeftPao worked the hint out while m_CanShoot was still false. Without this second call
    // the tray would not start breathing when the reload ends at two bullets or fewer.
    updateTrayHint();
}

void Game_DaYaZi::tapBulletTray() {
    using namespace engine;
    if (getState() != State_Playing) return;
    Widget* tray = find("@Panel_ZiDan");
    if (m_Bullets <= kMaxBullets - 1 && m_CanShoot) {
        m_CanShoot = false;
        startReload(m_Bullets + 1);
        updateTrayHint();
        return;
    }
    // Full, or already loading: the tray wobbles to say so.
    if (tray) {
        tray->stopAllActions();
        tray->setScale(1.0f);
        tray->setRotation(0);
        tray->runAction(Sequence::create(RotateTo::create(0.05f, -4.0f),
                                         RotateTo::create(0.1f, 4.0f),
                                         RotateTo::create(0.05f, 0.0f)));
    }
}

// With two corks or fewer left the tray breathes, to say a tap loads more.
void Game_DaYaZi::updateTrayHint() {
    using namespace engine;
    Widget* tray = find("@Panel_ZiDan");
    if (!tray) return;
    bool invite = m_CanShoot && m_Bullets <= 2;
    // Tag 1 marks the breathing action. Since nothing is done unless the wanted state differs from
    // the running one, repeated calls do not restart the movement or cut a wobble short.
    bool breathing = tray->getActionByTag(1) != nullptr;
    if (invite == breathing) return;
    tray->stopAllActions();
    tray->setScale(1.0f);
    tray->setRotation(0);
    if (!invite) return;
    Action* breathe = RepeatForever::create(
        Sequence::create(ScaleTo::create(0.35f, 1.06f), ScaleTo::create(0.35f, 1.0f)));
    breathe->setTag(1);
    tray->runAction(breathe);
    // An action started while the game is stopped must be held as well; resumeGame sets it going
    // again, as the tray is among the movers.
    if (getState() != State_Playing) tray->pause();
}

// ---------------------------------------------------------------- pause and revive

std::vector<engine::Node*> Game_DaYaZi::movers() const {
    // Lists each node that pauseGame must hold one by one, the cork separately from the sign it
    // sits on. A new node that runs actions of its own belongs here too, or it is left out of both
    // pause and resume.
    std::vector<engine::Node*> nodes;
    if (m_Main)
        for (engine::Node* child : m_Main->getChildren()) nodes.push_back(child);
    if (m_Effect)
        for (engine::Node* child : m_Effect->getChildren()) nodes.push_back(child);
    if (m_Muzzle)
        for (engine::Node* child : m_Muzzle->getChildren()) nodes.push_back(child);
    for (const char* name :
         {"@Image_PaoTong", "@Panel_ZiDan", "@Panel_HeartAll", "@Panel_Tip", "@Panel_ZhuangDan"})
        if (engine::Widget* widget = find(name)) nodes.push_back(widget);
    if (engine::Widget* sign = find("@Panel_ZhuangDan"))
        if (engine::Node* cork = sign->getChildByName("Image_Cork")) nodes.push_back(cork);
    return nodes;
}

void Game_DaYaZi::pauseGame() {
    pauseBase();
    for (engine::Node* node : movers()) node->pause();
    // The layer itself is paused as well, because the reload steps and the next wave are scheduled
    // on it and not on the movers.
    pause();
}

void Game_DaYaZi::resumeGame() {
    resumeBase();
    // The list is built afresh, so targets that spawn made and paused while the game was stopped
    // are set going too.
    for (engine::Node* node : movers()) node->resume();
    resume();
}

void Game_DaYaZi::onWatchVideoEnd() {
    // The hearts are set, not added to, and the call with 0 redraws them without a shake. Bullets
    // and waves are not touched here, so they carry on from where they stood.
    m_Hearts = kReviveHearts;
    updateHeart(0);
}
