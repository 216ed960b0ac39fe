/*
 * Runs a side-scroller in which a dragged ship fires by timer at waves flying in from the right.
 * Each frame onUpdate scrolls the sky, moves the children of m_Main and then tests them against
 * the ship and the bones in m_Bullets. A child of m_Main with a NodeRecord is a flying object and
 * one without is a gem, so nothing else may be put there. m_LiveCount counts the flying objects,
 * and when descNodeCount brings it to zero the next wave is timed. Hearts change through
 * updateHeart, which opens the game-over layer at zero.
 */
#include "game/minigames/Game_TaiKong.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/render/Animate.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/Widget.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZStdHelp.h"
#include "game/tables/PZTableFile.h"

namespace {

const char* const kItemFile = "SmallGame/TaiKong/Conf_TaiKong_Item.json";
const char* const kPathFile = "SmallGame/TaiKong/Conf_TaiKong_Path.json";
const char* const kWaveKey = "TaiKong.wave";
const char* const kFireKey = "TaiKong.fire";
// Actions that the game restarts by tag.
constexpr int kBlinkTag = 7301;
constexpr int kShakeTag = 7302;
constexpr int kHitTag = 7303;

// Off the left edge by this much, a thing has left the playfield.
constexpr float kLeaveX = -50;
// New objects start this far beyond the right edge; bones fly as far.
constexpr float kEnterMargin = 50;

// The ship's box and a harmful object's box are trimmed by these fractions on each
// side before they are compared, so rounded shapes touch only where they look it.
constexpr float kShipInset = 0.12f;
constexpr float kHarmInset = 0.14f;

// Trims both sides of each axis, so the box loses twice the fraction: a width of 100 at 0.12 loses
// 12 left and right and keeps 76.
engine::Rect inset(const engine::Rect& box, float fraction) {
    float dx = box.size.width * fraction, dy = box.size.height * fraction;
    return engine::Rect(box.origin.x + dx, box.origin.y + dy, box.size.width - 2 * dx,
                        box.size.height - 2 * dy);
}

engine::Vec2 centreOf(const engine::Rect& box) {
    return engine::Vec2(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
}

// The picture of a wave member: its holder carries the box and the record, the picture
// inside it may turn (tumbling rocks) without the box growing.
constexpr const char* kPictureName = "Picture";

}  // namespace

// ---------------------------------------------------------------- tables

std::map<int, Game_TaiKong::NodeItem> Game_TaiKong::ReadItemTable(const std::string& path) {
    std::map<int, NodeItem> items;
    Json::Value rows;
    if (!PZTableFile::Read(path, rows)) return items;
    for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
        const Json::Value& row = rows[i];
        NodeItem item;
        item.TypeID = PZTableFile::Int(row, "TypeID");
        item.Speed = static_cast<float>(PZTableFile::Number(row, "Speed"));
        item.Attack = PZTableFile::Int(row, "Attack");
        item.HP = PZTableFile::Int(row, "HP");
        item.ToPlayer = PZTableFile::Flag(row, "ToPlayer");
        item.ShowWarning = PZTableFile::Flag(row, "ShowWarning");
        item.Image = PZTableFile::Text(row, "Image");
        items[item.TypeID] = item;  // a later row of the same kind replaces the earlier
    }
    return items;
}

// Finds the set or appends an empty one, so sets stand in the order the rows first name them. The
// reference lasts until the vector next grows, since push_back may move the elements.
Game_TaiKong::RandGroupStu& Game_TaiKong::FindRandGroup(std::vector<RandGroupStu>& sets,
                                                        int randGroup) {
    for (RandGroupStu& set : sets)
        if (set.RandGroup == randGroup) return set;
    sets.push_back(RandGroupStu{randGroup, {}});
    return sets.back();
}

Game_TaiKong::PathGroupStu& Game_TaiKong::FindPathGroup(RandGroupStu& set, int groupId) {
    for (PathGroupStu& group : set.Groups)
        if (group.GroupID == groupId) return group;
    set.Groups.push_back(PathGroupStu{groupId, {}});
    return set.Groups.back();
}

std::vector<Game_TaiKong::RandGroupStu> Game_TaiKong::ReadPathTable(const std::string& path) {
    std::vector<RandGroupStu> sets;
    Json::Value rows;
    if (!PZTableFile::Read(path, rows)) return sets;
    for (Json::ArrayIndex i = 0; i < rows.size(); ++i) {
        const Json::Value& row = rows[i];
        // Looked up afresh for each row, as adding a set may have moved the others. Rows of one
        // group need not stand together.
        RandGroupStu& set = FindRandGroup(sets, PZTableFile::Int(row, "RandGroup"));
        PathGroupStu& group = FindPathGroup(set, PZTableFile::Int(row, "GroupID"));
        PathStu flight;
        flight.TypeID = PZTableFile::Int(row, "TypeID");
        flight.DelayTime = static_cast<float>(PZTableFile::Number(row, "DelayTime"));
        group.Paths.push_back(flight);
    }
    return sets;
}

// Goes through the groups in order, then back to the first whose GroupID is above 89, or stays on
// the last if there is none. Ids 1, 2, 90, 91 give the indexes 0, 1, 2, 3, 2, 3 and so on; ids 1,
// 2, 3 end up repeating index 2. For an empty set the 0 is not a usable index.
int Game_TaiKong::NextWaveIndex(const RandGroupStu& set, int index) {
    int count = static_cast<int>(set.Groups.size());
    if (count == 0) return 0;
    if (index + 1 < count) return index + 1;
    for (int i = 0; i < count; ++i)
        if (set.Groups[i].GroupID > 89) return i;
    return count - 1;
}

// Speed is a multiple of kBaseSpeed. A value under 0.1, zero and negatives included, counts as not
// set and gives the base speed, so a zero cannot leave an object hanging beyond the edge.
int Game_TaiKong::SpeedOf(const NodeItem& item) {
    if (item.Speed < 0.1f) return static_cast<int>(kBaseSpeed);
    return static_cast<int>(item.Speed * kBaseSpeed);
}

// Turns a roll of 0 to 99 into a gem value; 1 to 6 come up 30, 20, 20, 15, 10 and 5 times in a
// hundred. A roll of 69 gives 3 and 70 gives 4.
int Game_TaiKong::GemValueOf(int r) {
    if (r < 30) return 1;
    if (r < 50) return 2;
    if (r < 70) return 3;
    if (r < 85) return 4;
    if (r < 95) return 5;
    return 6;
}

void Game_TaiKong::initConfigFromFile() {
    m_Items = ReadItemTable(kItemFile);
    m_WaveSets = ReadPathTable(kPathFile);
    // One set is drawn here for the waves to follow; -1 means none was read, which getWaveSet
    // reports as nullptr.
    m_WaveSet = m_WaveSets.empty() ? -1 : PZStdHelp::random(static_cast<int>(m_WaveSets.size()));
}

const Game_TaiKong::RandGroupStu* Game_TaiKong::getWaveSet() const {
    if (m_WaveSet < 0 || m_WaveSet >= static_cast<int>(m_WaveSets.size())) return nullptr;
    return &m_WaveSets[m_WaveSet];
}

// ---------------------------------------------------------------- start

void Game_TaiKong::onCreate() {
    using namespace engine;
    m_GameUINode = loadFormFile("SmallGame/TaiKong/UI_TaiKong.csb", true);
    m_ShipMovable = true;
    m_ShipVulnerable = true;
    m_LiveCount = 0;
    m_WaveIndex = 0;
    initConfigFromFile();
    initBase(SmallGame_TaiKong);

    m_Design = PZGameManager::m_RealDesignSize;
    if (m_Design.width <= 0 || m_Design.height <= 0) m_Design = PZGameManager::m_DesignSize;
    m_BgPanel = find("@Panel_BG");
    m_Main = find("@Panel_Main");
    m_Ship = find("@Image_Player");
    m_Bullets = find("@Panel_ZiDan");
    m_Effects = find("@Panel_Effect");
    m_Warning = find("@Panel_Warning");
    m_WarningIcon = m_Warning ? m_Warning->getChildByName("Image_Icon") : nullptr;
    m_HeartAll = find("@Panel_HeartAll");
    m_Stage = m_Main ? m_Main->getParent() : nullptr;

    onTouch("@Panel_Main", [this](Widget* w, UITouchType t) { onFieldTouch(w, t); });
    onTap(
        "@Button_Pause",
        [this](Widget*) {
            PlaySound("Base_Button");
            showPauseLayer();
        },
        kPressSquash);

    if (m_Ship) {
        m_Ship->setPosition(m_Design.width * 0.22f, m_Design.height * 0.5f);
        // Without this start value the first onUpdate would take the placement above for a sudden
        // climb and tilt the ship.
        m_LastShipY = m_Ship->getPositionY();
        // The engine's flame flickers out of the nozzle, behind the hull.
        m_Flame = Sprite::createWithSpriteFrameName("taikong_feichuan_huo_01.png");
        if (m_Flame) {
            m_Flame->setAnchorPoint(Vec2(1, 0.5f));
            m_Flame->setPosition(16, 38);
            m_Ship->addChild(m_Flame, -1);
            if (Animate* flicker =
                    PZEngineHelper::CreateAnimate("taikong_feichuan_huo_%02d.png", 1, 3, 0.07f))
                m_Flame->runAction(RepeatForever::create(flicker));
        }
    }

    initBgLayer();
    updateScore(0);
    m_Hearts = kMaxHearts;
    updateHeart(0);
    delayToCreateNode(0);
    // The blink runs on the icon, not on m_Warning, because showWarningAt stops all actions of the
    // panel and would end it.
    if (m_WarningIcon) m_WarningIcon->runAction(RepeatForever::create(Blink::create(2.0f, 10)));
    PZEngineHelper::SetNodeVisible(m_Warning, false);
    schedule([this](float dt) { updateToCreateZiDan(dt); }, kFireInterval, kFireKey);
    PlaySound("Game_Taikong_Background");
}

// ---------------------------------------------------------------- background

void Game_TaiKong::initBgLayer() {
    using namespace engine;
    if (!m_BgPanel) return;
    m_Background = PZStdHelp::random(1, 3);
    std::string file = PZStdHelp::makeString("SmallGame/TaiKong/taikong_bg_%02d.jpg", m_Background);
    // Drawn taller than the design height for crisp tall phones: the scale brings the
    // picture to the screen's height whatever its pixel size.
    float scale = PZGameManager::getSceneScaleY();
    m_TileWidth = 0;
    for (int i = 0; i < 2; ++i) {
        Sprite* tile = Sprite::create(file);
        if (!tile) return;  // the plain panel colour stands in for the sky
        float height = tile->getContentSize().height;
        float tileScale = height > 0 ? scale * kBackgroundDesignHeight / height : scale;
        tile->setAnchorPoint(Vec2(0, 0));
        tile->setScale(tileScale);
        // Cut to a whole number, so the tiles overlap by less than one unit instead of leaving a
        // gap: 1500.7 puts the second at 1500.
        if (i == 0) m_TileWidth = static_cast<int>(tileScale * tile->getContentSize().width);
        tile->setPosition(static_cast<float>(i * m_TileWidth), 0);
        m_BgPanel->addChild(tile);
    }
    PZEngineHelper::SetWidgetWidth(m_BgPanel, static_cast<float>(m_TileWidth));
    m_BgPanel->setPositionX(0);
    m_ScrollOffset = 0;
}

void Game_TaiKong::updateBgLayer(float dt) {
    if (!m_BgPanel || m_TileWidth <= 0) return;
    m_ScrollOffset += kScrollSpeed * dt;
    m_BgPanel->setPositionX(-m_ScrollOffset);
    // Taking the width off keeps the overshoot: with tiles 1500 wide, 1503 becomes 3, where the
    // sky looks the same. A reset to zero would make it jerk.
    if (m_ScrollOffset >= static_cast<float>(m_TileWidth))
        m_ScrollOffset -= static_cast<float>(m_TileWidth);
}

// ---------------------------------------------------------------- waves

engine::Node* Game_TaiKong::createObject(const NodeItem& item, int typeId, float x, float y) {
    using namespace engine;
    if (!m_Main) return nullptr;
    Sprite* holder = Sprite::create();
    if (!holder) return nullptr;
    Sprite* picture = item.Image.empty() ? nullptr : Sprite::createWithSpriteFrameName(item.Image);
    if (picture) {
        holder->setContentSize(picture->getContentSize());
        picture->setName(kPictureName);
        picture->setPosition(picture->getContentSize().width / 2,
                             picture->getContentSize().height / 2);
        holder->addChild(picture);
        if (typeId == kMeteorite)  // rocks tumble, some one way, some the other
            picture->runAction(
                RepeatForever::create(RotateBy::create(3.0f, PZStdHelp::randomBool() ? 90 : -90)));
    }
    // The holder draws nothing itself, so the tint of a hit and the fade of a bubble must pass to
    // the picture inside.
    holder->setCascadeColorEnabled(true);
    holder->setCascadeOpacityEnabled(true);
    holder->setPosition(x, y);
    m_Main->addChild(holder, 0, 0);

    RefPtr<NodeRecord> record(createAutoreleased<NodeRecord>());
    record->TypeID = typeId;
    record->vx = SpeedOf(item);
    record->vy = 0;
    record->HP = item.HP;
    record->Attack = item.Attack;
    holder->setUserObject(record.get());

    if (item.ToPlayer && m_Ship) {
        // Aims once, at where the ship is now, and the object then keeps a straight line. The
        // tangent is the rise per unit of travel: 0.5 with a vx of 300 gives a vy of 150.
        double angle = PZStdHelp::calc_angle(m_Ship->getPositionX(), m_Ship->getPositionY(), x, y);
        holder->setRotation(static_cast<float>(angle));
        record->vy = static_cast<int>(std::tan(PZStdHelp::AngleToFloat(angle)) * record->vx);
    }
    return holder;
}

// Adds one object outside the wave order. It is counted in m_LiveCount because its removal will
// call descNodeCount; an unknown type gets the NodeItem defaults.
engine::Node* Game_TaiKong::spawnObject(int typeId, float x, float y) {
    auto it = m_Items.find(typeId);
    NodeItem item = it != m_Items.end() ? it->second : NodeItem{};
    engine::Node* object = createObject(item, typeId, x, y);
    if (object) ++m_LiveCount;
    return object;
}

// Creates the whole current wave at once beyond the right edge, counts it and moves m_WaveIndex
// on. With no set or an empty one it returns without a timer, so no wave follows.
void Game_TaiKong::delayToCreateNode(float) {
    const RandGroupStu* set = getWaveSet();
    if (!set || set->Groups.empty()) return;
    if (m_WaveIndex < 0 || m_WaveIndex >= static_cast<int>(set->Groups.size())) m_WaveIndex = 0;
    const PathGroupStu& wave = set->Groups[m_WaveIndex];
    bool warned = false;
    int made = 0;
    int top = static_cast<int>(m_Design.height) - 250;
    for (const PathStu& flight : wave.Paths) {
        auto it = m_Items.find(flight.TypeID);
        NodeItem item = it != m_Items.end() ? it->second : NodeItem{};
        // The delay is turned into distance. If kBaseSpeed were 300, a delay of 2 would put the
        // object 600 further out; at base speed it covers that in 2 seconds, with a Speed of 2 in
        // 1 second.
        float x = m_Design.width + kEnterMargin + flight.DelayTime * kBaseSpeed;
        float y = static_cast<float>(PZStdHelp::random(150, top));
        if (!createObject(item, flight.TypeID, x, y)) continue;
        ++made;
        if (item.ShowWarning) {
            // There is a single marker, so with several such objects in a wave the last one
            // decides its height.
            showWarningAt(y);
            warned = true;
        }
    }
    if (warned) {
        PlaySound("Game_Warning");
        PlaySound("Game_Missile");
    }
    m_LiveCount += made;
    m_WaveIndex = NextWaveIndex(*set, m_WaveIndex);
    // A wave that brought nothing must not stop the game: the next one follows.
    if (m_LiveCount <= 0) {
        m_LiveCount = 0;
        if (!m_WavesHeld)
            scheduleOnce([this](float dt) { delayToCreateNode(dt); }, kNextWaveDelay, kWaveKey);
    }
}

// Call this exactly once for each object with a record that leaves the field, and not for gems; a
// call too many would bring the next wave early. A wave timer that is already waiting is left
// alone.
void Game_TaiKong::descNodeCount() {
    --m_LiveCount;
    if (m_LiveCount > 0) return;
    m_LiveCount = 0;
    if (!m_WavesHeld && !isScheduled(kWaveKey))
        scheduleOnce([this](float dt) { delayToCreateNode(dt); }, kNextWaveDelay, kWaveKey);
}

void Game_TaiKong::showWarningAt(float y) {
    using namespace engine;
    if (!m_Warning) return;
    // Drops the hide still pending from an earlier warning, which would cut this one short.
    m_Warning->stopAllActions();
    m_Warning->setVisible(true);
    m_Warning->setPositionY(y);
    m_Warning->runAction(Sequence::create(DelayTime::create(kWarningSeconds), Hide::create()));
}

// Empties the field without descNodeCount, so no new wave is timed; for play to go on, the caller
// has to start one. Hearts, score, m_WaveIndex and running effects are left as they are.
void Game_TaiKong::clearField() {
    unschedule(kWaveKey);
    if (m_Main) m_Main->removeAllChildren();
    if (m_Bullets) m_Bullets->removeAllChildren();
    m_LiveCount = 0;
}

// ---------------------------------------------------------------- bones

void Game_TaiKong::updateToCreateZiDan(float) {
    using namespace engine;
    if (!m_Bullets || !m_Ship) return;
    Sprite* bone = Sprite::createWithSpriteFrameName("taikong_feichuan_zidan.png");
    if (!bone) return;
    Vec2 from = m_Ship->getPosition();
    bone->setPosition(from);
    m_Bullets->addChild(bone);
    float to = m_Design.width + kEnterMargin;
    // Time is distance over speed, so bones fly equally fast from anywhere: 1050 units at 700 a
    // second take 1.5 seconds.
    float seconds = std::max(0.0f, (to - from.x) / kBulletSpeed);
    bone->runAction(
        Sequence::create(MoveTo::create(seconds, Vec2(to, from.y)), RemoveSelf::create()));
    PlaySound("Game_Fire");
}

// ---------------------------------------------------------------- every frame

void Game_TaiKong::onUpdate(float dt) {
    updateBgLayer(dt);
    updateItem(dt);
    updateCheckAction();
    // The ship leans into the way it is dragged, and straightens again.
    if (m_Ship && dt > 0) {
        float climb = (m_Ship->getPositionY() - m_LastShipY) / dt;
        m_LastShipY = m_Ship->getPositionY();
        // The target is 0.015 degrees per unit of speed, up to 10 either way. A climb of 10 units
        // in 0.02 seconds is 500 a second and gives -7.5; the limit is reached near 667.
        float target = std::clamp(-climb * 0.015f, -10.0f, 10.0f);
        // Closes part of the gap each frame: 0.02 seconds closes a fifth, taking 0 to -1.5. The
        // cap of 1 prevents overshoot when a frame lasts over 0.1 seconds.
        m_Tilt += (target - m_Tilt) * std::min(1.0f, dt * 10);
        m_Ship->setRotation(m_Tilt);
    }
}

Game_TaiKong::NodeRecord* Game_TaiKong::RecordOf(engine::Node* node) {
    return node ? dynamic_cast<NodeRecord*>(node->getUserObject()) : nullptr;
}

// Gives the node's own content box in world coordinates, so nodes under different parents can be
// compared. Its children do not enlarge the box.
engine::Rect Game_TaiKong::WorldBox(engine::Node* node) {
    if (!node) return engine::Rect();
    return node->getNodeToWorldTransform().applyRect(
        engine::Rect(engine::Vec2(), node->getContentSize()));
}

std::vector<engine::Node*> Game_TaiKong::getObjects() const {
    std::vector<engine::Node*> out;
    if (m_Main)
        for (engine::Node* child : m_Main->getChildren())
            if (RecordOf(child)) out.push_back(child);
    return out;
}

std::vector<engine::Node*> Game_TaiKong::getGems() const {
    std::vector<engine::Node*> out;
    if (m_Main)
        for (engine::Node* child : m_Main->getChildren())
            if (!RecordOf(child)) out.push_back(child);
    return out;
}

void Game_TaiKong::updateItem(float dt) {
    if (!m_Main) return;
    // A copy with strong references, because removing a child changes the panel's list during the
    // loop and could free the child in use.
    std::vector<engine::RefPtr<engine::Node>> children(m_Main->getChildren().begin(),
                                                       m_Main->getChildren().end());
    for (const auto& child : children) {
        NodeRecord* record = RecordOf(child.get());
        engine::Vec2 at = child->getPosition();
        if (record)
            at += engine::Vec2(-record->vx * dt, record->vy * dt);
        else
            at.x -= kScrollSpeed * dt;
        child->setPosition(at);
        if (at.x >= kLeaveX) continue;
        child->removeFromParent();
        // A wave member gone by; a gem left behind changes nothing.
        if (record) descNodeCount();
    }
}

// Tests each child against the ship first and then against the bones. Gems can be taken at any
// time, but supplies as well as harmful objects need m_ShipVulnerable, so a blinking ship picks up
// no hearts. While it blinks, objects touching it can still be shot.
void Game_TaiKong::updateCheckAction() {
    if (!m_Main || !m_Ship) return;
    engine::Rect ship = WorldBox(m_Ship);
    engine::Rect shipCore = inset(ship, kShipInset);
    std::vector<engine::RefPtr<engine::Node>> children(m_Main->getChildren().begin(),
                                                       m_Main->getChildren().end());
    for (const auto& holder : children) {
        engine::Node* child = holder.get();
        if (child->getParent() != m_Main) continue;  // taken away earlier this frame
        NodeRecord* record = RecordOf(child);
        engine::Rect box = WorldBox(child);
        if (!record) {
            if (box.intersects(ship)) collectGem(child);
        } else if (m_ShipVulnerable &&
                   (record->Attack <= 0 ? box.intersects(ship)
                                        : inset(box, kHarmInset).intersects(shipCore))) {
            shipHit(child, record, box);
            if (m_Hearts <= 0) break;
            continue;
        } else if (record->HP >= 1 && child->getTag() == 0 && m_Bullets) {
            // An object with an HP of 0 in the table does not get here, so bones pass through it.
            std::vector<engine::RefPtr<engine::Node>> bones(m_Bullets->getChildren().begin(),
                                                            m_Bullets->getChildren().end());
            for (const auto& bone : bones) {
                if (bone->getPositionX() > m_Design.width) continue;  // still off screen
                engine::Vec2 at = m_Bullets->convertToWorldSpace(bone->getPosition());
                if (!box.containsPoint(at)) continue;
                bone->removeFromParent();
                bulletHit(child, record);
                // The object may just have been destroyed; a second bone in the same pass could
                // destroy and count it off again.
                break;
            }
        }
        if (m_Hearts <= 0) break;
    }
}

void Game_TaiKong::collectGem(engine::Node* gem) {
    int value = gem->getTag();
    engine::Vec2 at = gem->getPosition();
    gem->removeFromParent();
    updateScore(value);
    PlaySound("Game_Get_reward");
    popNumber(value, at);
}

// Settles one object meeting the ship. Attack is what it costs, so the sign is turned: 2 takes two
// hearts and -1 gives one. The object goes whatever HP it has left, and it drops no gem.
void Game_TaiKong::shipHit(engine::Node* object, NodeRecord* record, const engine::Rect& box) {
    using namespace engine;
    Vec2 from = convertToNodeSpace(centreOf(box));
    Vec2 to = m_HeartAll ? convertToNodeSpace(m_HeartAll->getWorldPosition()) : from;
    int change = -record->Attack;
    if (record->Attack <= 0) {
        // The number is captured and not the record, which may be gone when the effect calls back.
        showSupplyAddHeart(from, to, [this, change] { updateHeart(change); });
    } else {
        // Cleared at once, so a second object touching the ship in this same pass does no harm.
        m_ShipVulnerable = false;
        blinkShip();
        PlaySound("Game_Injured");
        showAttackDescHeart(from, to, [this, change] { updateHeart(change); });
        showAttackLayout();
        shakeStage();
    }
    int typeId = record->TypeID;
    Vec2 at = object->getPosition();
    descNodeCount();
    if (record->Attack < 0) {
        // The bubble is taken aboard: it swells around the ship and fades while the
        // ship holds still for a moment.
        RefPtr<Node> keep(object);
        // The record may be freed here, so everything needed from it was read above. The object
        // then moves to m_Effects, where updateItem no longer carries it along.
        object->setUserObject(nullptr);
        object->removeFromParent();
        if (m_Effects) {
            m_Effects->addChild(object);
            m_ShipMovable = false;
            object->runAction(Sequence::create(Spawn::create(ScaleTo::create(kFrozenSeconds, 1.8f),
                                                             FadeOut::create(kFrozenSeconds)),
                                               CallFunc::create([this, object] {
                                                   // This is what frees the ship again, so the hold is
                                                   // set only where the action will run.
                                                   m_ShipMovable = true;
                                                   object->removeFromParent();
                                               })));
            PZEngineHelper::RunEffectAt("SmallGame/DaYaZi/effect_game_baozha01.plist", m_Effects,
                                        at);
        }
        return;
    }
    if (typeId == kMissile) PlaySound("Game_Explosion");
    if (typeId == kMeteorite) PlaySound("Game_Meteorite_Explosion");
    if (m_Effects)
        PZEngineHelper::RunEffectAt("SmallGame/DaYaZi/effect_game_baozha02.plist", m_Effects, at);
    object->removeFromParent();
}

void Game_TaiKong::bulletHit(engine::Node* object, NodeRecord* record) {
    using namespace engine;
    record->HP -= 1;
    sparkAt(object->getPosition());
    if (record->HP > 0) {
        // Still going: it flashes and jolts so the player sees the bone landed.
        object->stopActionByTag(kHitTag);
        // A flash stopped halfway would leave its tint behind, so the next one starts from white.
        object->setColor(Color3B(255, 255, 255));
        Action* flash = Sequence::create(TintTo::create(0.05f, 255, 150, 150),
                                         TintTo::create(0.15f, 255, 255, 255));
        flash->setTag(kHitTag);
        object->runAction(flash);
        return;
    }
    destroyObject(object, record);
}

// Ends an object that was shot down. No points are added here: they come when collectGem takes the
// gem.
void Game_TaiKong::destroyObject(engine::Node* object, NodeRecord* record) {
    int typeId = record->TypeID;
    engine::Vec2 at = object->getPosition();
    if (typeId == kMissile) PlaySound("Game_Explosion");
    if (typeId == kSatellite) PlaySound("Game_Satellite");
    if (typeId == kMeteorite) PlaySound("Game_Meteorite_Explosion");
    if ((typeId == kMeteorite || typeId == kSatellite) && m_Effects) {
        PZEngineHelper::RunEffectAt("SmallGame/DaYaZi/effect_game_baozha01.plist", m_Effects, at);
        PZEngineHelper::RunEffectAt("SmallGame/DaYaZi/effect_game_baozha02.plist", m_Effects, at);
    }
    object->removeFromParent();
    // Gems are not in the count, so the next wave does not wait for them to be collected.
    descNodeCount();
    dropGem(GemValueOf(PZStdHelp::random(100)), at);
    PlaySound("Game_Score");
}

engine::Node* Game_TaiKong::dropGem(int value, const engine::Vec2& at) {
    using namespace engine;
    if (!m_Main) return nullptr;
    value = std::clamp(value, 1, 6);
    Sprite* gem =
        Sprite::createWithSpriteFrameName(PZStdHelp::makeString("taikong_baoshi_%02d.png", value));
    if (!gem) gem = Sprite::create();
    gem->setPosition(at);
    // The tag carries the value to collectGem, and the lack of a NodeRecord marks this child as a
    // gem.
    m_Main->addChild(gem, 1, value);
    // It pops out of the wreck, then twinkles while it drifts.
    gem->setScale(0.3f);
    gem->runAction(Sequence::create(
        EaseBackOut::create(ScaleTo::create(0.25f, 1.0f)), CallFuncN::create([](Node* node) {
            node->runAction(RepeatForever::create(
                Sequence::create(ScaleTo::create(0.4f, 1.12f), ScaleTo::create(0.4f, 1.0f))));
        })));
    return gem;
}

// ---------------------------------------------------------------- effects

void Game_TaiKong::popNumber(int value, const engine::Vec2& at) {
    using namespace engine;
    if (!m_Effects) return;
    TextBMFont* label =
        TextBMFont::create(PZStdHelp::makeString("+%d", value), "Fonts/Number_Gold.fnt");
    if (!label) return;
    label->setPosition(at + Vec2(0, 30));
    label->setScale(0.6f);
    m_Effects->addChild(label, 10);
    // The three parts run side by side: the fade waits 0.4 seconds and takes 0.3, ending together
    // with the 0.7 second drift.
    label->runAction(Sequence::create(
        Spawn::create(EaseBackOut::create(ScaleTo::create(0.2f, 1.3f)),
                      MoveBy::create(0.7f, Vec2(-40, 60)),
                      Sequence::create(DelayTime::create(0.4f), FadeOut::create(0.3f))),
        RemoveSelf::create()));
}

void Game_TaiKong::sparkAt(const engine::Vec2& at) {
    using namespace engine;
    if (!m_Effects) return;
    Sprite* spark = Sprite::createWithSpriteFrameName("taikong_jizhong.png");
    if (!spark) return;
    spark->setPosition(at + Vec2(-20, 0));
    spark->setScale(0.4f);
    spark->setRotation(static_cast<float>(PZStdHelp::random(0, 44)));
    m_Effects->addChild(spark);
    spark->runAction(Sequence::create(
        Spawn::create(ScaleTo::create(0.18f, 1.0f), FadeOut::create(0.18f)), RemoveSelf::create()));
}

// Flashes the ship, then makes it vulnerable again; the caller clears m_ShipVulnerable beforehand.
// Without a ship no action could restore the flag, so it is set back at once.
void Game_TaiKong::blinkShip() {
    using namespace engine;
    if (!m_Ship) {
        m_ShipVulnerable = true;
        return;
    }
    m_Ship->stopActionByTag(kBlinkTag);
    // A blink stopped midway can leave the ship hidden.
    m_Ship->setVisible(true);
    Action* blink = Sequence::create(Blink::create(kBlinkSeconds, 10),
                                     CallFunc::create([this] { m_ShipVulnerable = true; }));
    blink->setTag(kBlinkTag);
    m_Ship->runAction(blink);
}

void Game_TaiKong::shakeStage() {
    using namespace engine;
    if (!m_Stage) return;
    m_Stage->stopActionByTag(kShakeTag);
    // A shake that was cut short leaves the stage off its place. Its rest position is taken to be
    // (0, 0), where the last move also ends.
    m_Stage->setPosition(0, 0);
    Action* shake =
        Sequence::create(MoveTo::create(0.04f, Vec2(-10, 4)), MoveTo::create(0.05f, Vec2(9, -4)),
                         MoveTo::create(0.05f, Vec2(-6, 2)), MoveTo::create(0.05f, Vec2(3, -1)),
                         MoveTo::create(0.04f, Vec2(0, 0)));
    shake->setTag(kShakeTag);
    m_Stage->runAction(shake);
}

// ---------------------------------------------------------------- hearts and steering

void Game_TaiKong::updateHeart(int delta) {
    // Anything past the ends is lost: a supply at full hearts adds nothing, and a hit of 3 with 2
    // left gives 0. A delta of 0 just redraws the icons.
    m_Hearts = std::clamp(m_Hearts + delta, 0, kMaxHearts);
    for (int i = 1; i <= kMaxHearts; ++i)
        if (engine::Widget* panel = find(PZStdHelp::makeString("@Panel_Heart_%d", i)))
            PZEngineHelper::SetNodeVisible(panel->getChildByName("Image"), i <= m_Hearts);
    if (m_Hearts <= 0) showGameOverLayer();
}

// Keeps the ship on screen, taking its position as its centre. With a screen 1334 wide and a ship
// 161 wide, half is cut to 80 and x stays within 80 and 1254.
void Game_TaiKong::moveShipTo(const engine::Vec2& position) {
    if (!m_Ship || !m_ShipMovable) return;
    const engine::Size& size = m_Ship->getContentSize();
    float halfW = static_cast<float>(static_cast<int>(size.width / 2));
    float halfH = static_cast<float>(static_cast<int>(size.height / 2));
    // The max keeps the upper limit from dropping below the lower one, which std::clamp does not
    // allow.
    float x = std::clamp(position.x, halfW, std::max(halfW, m_Design.width - halfW));
    float y = std::clamp(position.y, halfH, std::max(halfH, m_Design.height - halfH));
    m_Ship->setPosition(x, y);
}

void Game_TaiKong::onFieldTouch(engine::Widget* field, UITouchType type) {
    // Under a dialog, or once the game is over, the finger steers nothing.
    if (getState() != State_Playing) {
        m_Dragging = false;
        return;
    }
    switch (type) {
        case UITouchType::Began:
            m_LastTouch = field->getTouchBeganPosition();
            m_Dragging = true;
            break;
        case UITouchType::Moved: {
            if (!m_Dragging || !m_Ship) break;
            engine::Vec2 touch = field->getTouchMovePosition();
            // The ship moves by the finger's step, not to the finger: a drag from (100, 200) to
            // (130, 190) shifts it by 30 and -10.
            engine::Vec2 next = m_Ship->getPosition() + (touch - m_LastTouch);
            // Updated even when moveShipTo refuses or limits the move, so the ship does not jump
            // once it is freed from a hold.
            m_LastTouch = touch;
            moveShipTo(next);
            break;
        }
        default:
            m_Dragging = false;
            break;
    }
}

// ---------------------------------------------------------------- pause and revive

void Game_TaiKong::setTreePaused(engine::Node* node, bool paused) {
    if (!node) return;
    if (paused)
        node->pause();
    else
        node->resume();
    for (engine::Node* child : node->getChildren()) setTreePaused(child, paused);
}

// Whatever onUpdate moves, such as the sky, stops with the layer; actions on other nodes do not,
// so a new panel with running actions has to be added here.
void Game_TaiKong::freezeEverything(bool paused) {
    // The layer's own frame update and its wave and fire timers.
    if (paused)
        pause();
    else
        resume();
    if (m_Stage) {
        if (paused)
            m_Stage->pause();
        else
            m_Stage->resume();
    }
    setTreePaused(m_Warning, paused);
    setTreePaused(m_Main, paused);
    setTreePaused(m_Bullets, paused);
    // The blink that ends the ship's grace runs on the ship, so a pause does not use it up.
    setTreePaused(m_Ship, paused);
    setTreePaused(m_Effects, paused);
}

void Game_TaiKong::pauseGame() {
    pauseBase();
    freezeEverything(true);
}

void Game_TaiKong::resumeGame() {
    resumeBase();
    freezeEverything(false);
}

void Game_TaiKong::onWatchVideoEnd() {
    // Set before the redraw, because updateHeart at zero hearts would call for the game-over layer
    // again.
    m_Hearts = kReviveHearts;
    updateHeart(0);
    // Back in the game with a moment's grace, so whatever was about to hit the ship
    // when it went down does not end the new life at once.
    m_ShipVulnerable = false;
    blinkShip();
}
