#include "game/dog/DogSpine.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/dog/DogNames.h"
#include "game/frame/PZAudioHelp.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZNotifications.h"
#include "game/frame/PZStdHelp.h"
#include "game/state/PZGameAccess.h"
#include "game/tables/PZDataData.h"

using namespace DogNames;

namespace {

const char* kDogJson = "Spine/Dog/dog.json";
const char* kDogAtlas = "Spine/Dog/dog.atlas";
const char* kDogNodeName = "dogpimo";

// The idle sequence starts once the dog has been left alone this long.
constexpr int kIdleStart = 10;
// How many crying loops the escalation lines up at once.
constexpr size_t kCryQueue = 50;

using PZGameAccess::Tables;
using PZGameAccess::TutorialRunning;

// A frame on the slot's attachment, or (for "") the slot emptied and hidden.
void putOn(engine::SkeletonAnimation* node, const std::string& slot, const std::string& attachment,
           const std::string& frame) {
    if (!node) return;
    if (frame.empty()) {
        // Taken off: hidden, and with no picture left, so showing the slot again (the
        // shoes when the pose changes) cannot bring the old piece back.
        node->setAttachment(slot, "");
        node->setSlotVisible(slot, false);
        return;
    }
    node->setSlotVisible(slot, true);
    // A frame the cache lacks leaves the slot shown but empty.
    node->setAttachmentSpriteFrame(slot, attachment, frame);
}

}  // namespace

// ---- needs ----

DogNeeds DogNeeds::current() {
    DogNeeds needs;
    if (PZGameData* game = PZGameData::getInstance()) {
        needs.hunger = game->getHungerPercent();
        needs.hygiene = game->getHygienePercent();
        needs.mood = game->getMoodPercent();
        needs.health = game->getHealthyPercent();
        needs.strength = game->getStrengthPercent();
    }
    return needs;
}

bool DogNeeds::allAtLeast(int p) const {
    return hunger >= p && hygiene >= p && mood >= p && health >= p && strength >= p;
}
bool DogNeeds::allAtMost(int p) const {
    return hunger <= p && hygiene <= p && mood <= p && health <= p && strength <= p;
}
bool DogNeeds::anyBelow(int p) const {
    return !allAtLeast(p);
}
bool DogNeeds::anyAbove(int p) const {
    return !allAtMost(p);
}

// ---- lifetime ----

DogSpine* DogSpine::m_Instance = nullptr;

DogSpine* DogSpine::getInstance() {
    if (!m_Instance) m_Instance = new DogSpine();
    return m_Instance;
}

void DogSpine::Release() {
    delete m_Instance;
    m_Instance = nullptr;
}

DogSpine::DogSpine() {
    engine::SkeletonAnimation* node =
        engine::SkeletonAnimation::createWithJsonFile(kDogJson, kDogAtlas, 1.0f);
    if (!node) {
        // Without its skeleton the dog is an empty one: rooms still place it, and every
        // call below still keeps its state.
        engine::log("dog: \"%s\" could not be read; the dog is drawn empty", kDogJson);
        node = engine::SkeletonAnimation::createWithData(std::make_shared<engine::SkeletonData>());
    }
    m_DogNode = node;
    if (!m_DogNode) return;
    m_DogNode->setLocalZOrder(-1);
    m_DogNode->setName(kDogNodeName);
    m_DogNode->setCompleteListener([this](engine::TrackEntry*, int) { onAnimationComplete(); });

    // The outfit pictures live in one sheet; loading it again costs nothing.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kSkinSheet);

    // The art shows every mark in its setup pose; a fresh dog wears none until the pet
    // state asks for them, and no outfit until it is dressed.
    for (const std::string& slot : markSlots()) setSlotShown(slot, false);
    for (const DogSlotName& slot : outfitSlots()) setSlotShown(slot.slot, false);
}

DogSpine::~DogSpine() {
    if (m_DogNode) {
        // A screen may still hold the node; it must not call back into a gone controller.
        m_DogNode->setCompleteListener(nullptr);
        m_DogNode = nullptr;
    }
}

bool DogSpine::hasParent() const {
    return m_DogNode && m_DogNode->getParent();
}

void DogSpine::initDogSpine(engine::Node* container) {
    if (!container) return;
    container->setScale(1.2f);
    m_SoundId = PZAudioHelp::kNoEffect;
    m_CanUpdateItem = true;
    m_AniQueue.clear();
    reCheckDogDefaultAniName();
    if (!m_DogNode) return;
    if (m_DogNode->getParent()) m_DogNode->removeFromParentAndCleanup(true);
    container->addChild(m_DogNode.get(), -1);
    // Cleaning up (here, or when the last screen went away) stopped the skeleton's clock.
    m_DogNode->scheduleUpdate();
    resetCheckNoOP();
    m_DogNode->setPosition(engine::Vec2(container->getContentSize().width * 0.5f, 0));
    m_AniEndCallback = nullptr;
    m_AniQueue.clear();
    _SetAnimate(m_DefaultAniName);
    PZNotificationCenter::getInstance()->post(Notify::DogPlaced);
}

// ---- animations ----

DogDefaultChoice DogSpine::chooseDefaultAni(const DogNeeds& needs) {
    struct Rule {
        int percent;
        const char* animation;
        DogNeedType need;
    };
    // First match wins: a dog that needs the toilet shows that before its hunger.
    const Rule rules[] = {
        {needs.hygiene, "niaoji", NeedToilet}, {needs.health, "ganou", NeedMedicine},
        {needs.hunger, "jie", NeedFood},       {needs.strength, "tili", NeedSleep},
        {needs.mood, "ku01", NeedToy},
    };
    DogDefaultChoice choice;
    for (const Rule& rule : rules) {
        if (rule.percent <= 24) {
            choice.animation = rule.animation;
            choice.hasNeed = true;
            choice.need = rule.need;
            break;
        }
    }
    return choice;
}

void DogSpine::reCheckDogDefaultAniName() {
    DogDefaultChoice choice = chooseDefaultAni(DogNeeds::current());
    m_DefaultAniName = choice.animation;
    if (choice.hasNeed) PZNotificationCenter::getInstance()->post(Notify::DogNeed, &choice.need);
}

void DogSpine::runDogAni(const std::string& name) {
    m_AniQueue.clear();
    _SetAnimate(name);
}

void DogSpine::appendAniName(const std::string& name) {
    m_AniQueue.push_back(name);
}

std::string DogSpine::getNextAniName() const {
    return m_AniQueue.empty() ? m_DefaultAniName : m_AniQueue.front();
}

void DogSpine::runDogDefaultAni() {
    m_AniQueue.clear();
    _SetAnimate(m_DefaultAniName);
}

void DogSpine::_SetAnimate(const std::string& name) {
    // Every animation plays once; the complete listener decides what follows.
    if (m_DogNode) m_DogNode->setAnimation(0, name, false);
    updateXieZi(!IsSeatedAnimation(name));
    m_AniName = name;
    PZAudioHelp::StopEffect(m_SoundId);
    if (name == "shuaya_tushui") PZNotificationCenter::getInstance()->post(Notify::DogTuiShui);
    const char* key = soundKeyFor(name);
    if (*key) {
        PZDataData* data = Tables();
        std::string file = data ? data->getSoundFileName(key) : std::string();
        m_SoundId = PZAudioHelp::PlayEffect(file, false);
    }
}

void DogSpine::onAnimationComplete() {
    // The callback may queue names; they play next.
    if (m_AniEndCallback) {
        auto callback = m_AniEndCallback;  // it may replace itself
        callback(m_AniName);
    }
    if (m_AniName == "dazhaohu") PZNotificationCenter::getInstance()->post(Notify::DogDaZhaoHuEnd);
    std::string next;
    if (m_AniQueue.empty()) {
        next = m_DefaultAniName;
    } else {
        next = m_AniQueue.front();
        m_AniQueue.pop_front();
    }
    _SetAnimate(next);
}

// ---- idle escalation ----

void DogSpine::checkNoOP(float dt) {
    if (TutorialRunning() || !hasParent()) return;
    // A dialog is open over the room (the overlay always holds the status bar, the
    // random icon and the guide).
    if (PZGameManager* manager = PZGameManager::Instance()) {
        engine::Node* top = manager->getTopNode();
        if (top && top->getChildrenCount() >= 4) {
            resetCheckNoOP();
            return;
        }
    }
    if (DogNeeds::current().anyAbove(25)) return;
    if (m_AniName != m_DefaultAniName && m_NoOPLimit <= kIdleStart) {
        // The player made the dog do something.
        resetCheckNoOP();
        return;
    }
    if (DogNeeds::current().allAtMost(24)) return;

    m_NoOPTime += dt;
    if (m_NoOPTime < float(m_NoOPLimit)) return;

    auto play = [this](const char* name, size_t queued) {
        m_AniQueue.clear();
        _SetAnimate(name);
        m_AniQueue.assign(queued, name);
    };
    switch (m_NoOPLimit) {
        case 10:
        case 15:
            play("dianji", 0);
            m_NoOPLimit += 5;
            break;
        case 20:
        case 25:
            play("wunai01", 0);
            m_NoOPLimit += 5;
            break;
        case 30:
        case 35:
            play("wunai02", 0);
            m_NoOPLimit += 5;
            break;
        case 40:
        case 45:
            play("wunai03", 0);
            m_NoOPLimit += 5;
            break;
        case 50:
            play("ku01", kCryQueue);
            m_NoOPLimit += 10;
            break;
        case 60:
            play("ku02", kCryQueue);
            m_NoOPLimit += 10;
            break;
        case 70:
            // Keeps crying: this step comes round again every 10 s.
            play("ku03", kCryQueue);
            m_NoOPTime -= 10.0f;
            break;
        default:
            m_NoOPLimit = kIdleStart;
            break;
    }
}

void DogSpine::resetCheckNoOP() {
    if (!hasParent()) return;
    if (m_NoOPLimit >= kIdleStart + 1) runDogDefaultAni();
    m_NoOPTime = 0.0f;
    m_NoOPLimit = kIdleStart;
}

// ---- taps ----

void DogSpine::onClickDog(const engine::Vec2& point, bool allowHead, bool allowBody) {
    if (!hasParent()) return;
    if (m_NoOPTime > float(kIdleStart)) {
        // Bored or crying: a touch cheers the dog up and nothing else happens.
        m_NoOPTime = 0.0f;
        m_NoOPLimit = kIdleStart;
        runDogAni("tianping");
        return;
    }
    engine::Node* container = m_DogNode->getParent();
    engine::Rect rect = PZEngineHelper::GetNodeWordRect(container);
    int half = int(container->getContentSize().height) / 2;
    if (point.y - rect.origin.y > float(half)) {
        if (allowHead) onClickDogHeader();
    } else {
        if (allowBody) onClickDogBody();
    }
}

namespace {

struct TapChain {
    const char* current;
    const char* next;
};

struct TapRules {
    const char* ignored[2];
    TapChain chains[4];
    const char* content;
    const char* fallback;
};

const TapRules kHeadRules = {
    {"yun", "xiao02"},
    {{"beida", "daziji"}, {"daziji", "yun"}, {"manyi", "xiao01"}, {"xiao01", "xiao02"}},
    "manyi",
    "beida"};

const TapRules kBodyRules = {
    {"tiaowu03", "houjiao"},
    {{"wunai03", "nu01"}, {"nu01", "houjiao"}, {"tiaowu01", "tiaowu02"}, {"tiaowu02", "tiaowu03"}},
    "tiaowu01",
    "wunai03"};

}  // namespace

// Head and body follow the same shape: some animations ignore taps, some chain to the
// next one when nothing else is queued, and otherwise the needs pick the reaction.
static void reactToTap(DogSpine& dog, const TapRules& rules) {
    const std::string& current = dog.getAniName();
    for (const char* ignored : rules.ignored)
        if (current == ignored) return;
    for (const TapChain& chain : rules.chains) {
        if (current == chain.current) {
            if (dog.getNextAniName() == dog.getDefaultAniName()) dog.appendAniName(chain.next);
            return;
        }
    }
    DogNeeds needs = DogNeeds::current();
    if (needs.allAtLeast(50)) {
        dog.runDogAni(rules.content);
    } else if (needs.anyBelow(25)) {
        if (current != "yaotou_buchi") dog.runDogAni("yaotou_buchi");
    } else {
        dog.runDogAni(rules.fallback);
    }
}

void DogSpine::onClickDogHeader() {
    reactToTap(*this, kHeadRules);
}

void DogSpine::onClickDogBody() {
    reactToTap(*this, kBodyRules);
}

// ---- dressing ----

void DogSpine::addSprite(const std::string& slot, const std::string& attachment,
                         const std::string& frame) {
    putOn(m_DogNode.get(), slot, attachment, frame);
}

bool DogSpine::IsSeatedAnimation(const std::string& name) {
    return name == "ku02" || name == "kanbaozhi" || name == "kanbaozhi2";
}

void DogSpine::dressFromSave() {
    PZGameData* game = PZGameData::existingInstance();
    if (!game) return;
    changeMaoZi(game->getMaoZiFileName());
    changeYiFu(game->getYiFuFileName());
    m_XieZiVisible = true;
    changeXieZi(game->getXieZi1FileName(), game->getXieZi2FileName());
}

void DogSpine::DressFromSave(engine::SkeletonAnimation* node) {
    PZGameData* game = PZGameData::existingInstance();
    if (!node || !game) return;
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kSkinSheet);
    putOn(node, kMaoZiSlot, kMaoZiAttachment, game->getMaoZiFileName());
    putOn(node, kYiFuSlot, kYiFuAttachment, game->getYiFuFileName());
    for (const char* slot : {kXieZi1Left, kXieZi1Right})
        putOn(node, slot, kXieZi1Attachment, game->getXieZi1FileName());
    // Standing: the seated pair waits on its slots, hidden.
    for (const char* slot : {kXieZi2Left, kXieZi2Right}) {
        putOn(node, slot, kXieZi2Attachment, game->getXieZi2FileName());
        node->setSlotVisible(slot, false);
    }
}

void DogSpine::changeMaoZi(const std::string& frame) {
    addSprite(kMaoZiSlot, kMaoZiAttachment, frame);
}

void DogSpine::changeYuMao(const std::string& frame) {
    addSprite(kWoShiMaoZiSlot, kWoShiMaoZiAttachment, frame);
}

void DogSpine::changeShuiMao(const std::string& frame) {
    addSprite(kWoShiMaoZiSlot, kWoShiMaoZiAttachment, frame);
}

void DogSpine::changeNaiZui(const std::string& frame) {
    addSprite(kNaiZuiSlot, kNaiZuiAttachment, frame);
}

void DogSpine::changeYiFu(const std::string& frame) {
    addSprite(kYiFuSlot, kYiFuAttachment, frame);
}

void DogSpine::changeXieZi(const std::string& frame1, const std::string& frame2) {
    addSprite(kXieZi1Left, kXieZi1Attachment, frame1);
    addSprite(kXieZi1Right, kXieZi1Attachment, frame1);
    addSprite(kXieZi2Left, kXieZi2Attachment, frame2);
    addSprite(kXieZi2Right, kXieZi2Attachment, frame2);
    updateXieZi(true);
}

void DogSpine::updateXieZi(bool standingPose) {
    bool standing = standingPose && m_XieZiVisible;
    bool seated = !standingPose && m_XieZiVisible;
    setSlotShown(kXieZi1Left, standing);
    setSlotShown(kXieZi1Right, standing);
    setSlotShown(kXieZi2Left, seated);
    setSlotShown(kXieZi2Right, seated);
}

void DogSpine::setXieZiVisible(bool visible) {
    m_XieZiVisible = visible;
    updateXieZi(true);
}

// ---- marks ----

void DogSpine::setSlotShown(const std::string& slot, bool visible) {
    if (m_DogNode) m_DogNode->setSlotVisible(slot, visible);
}

bool DogSpine::isSlotShown(const std::string& slot) const {
    return m_DogNode && m_DogNode->isSlotVisible(slot);
}

void DogSpine::setCiVisible(int n, bool visible) {
    setSlotShown(PZStdHelp::makeString(kCiFormat, n), visible);
}
void DogSpine::setShangKouVisible(int n, bool visible) {
    setSlotShown(PZStdHelp::makeString(kShangKouFormat, n), visible);
}
void DogSpine::setShangBaVisible(int n, bool visible) {
    setSlotShown(PZStdHelp::makeString(kShangBaFormat, n), visible);
}
void DogSpine::setWuGouVisible(int n, bool visible) {
    setSlotShown(PZStdHelp::makeString(kWuGouFormat, n), visible);
}
bool DogSpine::isCiVisible(int n) const {
    return isSlotShown(PZStdHelp::makeString(kCiFormat, n));
}
bool DogSpine::isShangKouVisible(int n) const {
    return isSlotShown(PZStdHelp::makeString(kShangKouFormat, n));
}
bool DogSpine::isShangBaVisible(int n) const {
    return isSlotShown(PZStdHelp::makeString(kShangBaFormat, n));
}
bool DogSpine::isWuGouVisible(int n) const {
    return isSlotShown(PZStdHelp::makeString(kWuGouFormat, n));
}

namespace {

// The slot of a wound row: thorns, scars and open cuts are numbered within their kind.
std::string woundSlot(const WoundItem& row) {
    switch (row.Group) {
        case 1:
            return PZStdHelp::makeString(kCiFormat, row.PosInGroup);
        case 2:
            return PZStdHelp::makeString(kShangBaFormat, row.PosInGroup);
        case 3:
            return PZStdHelp::makeString(kShangKouFormat, row.PosInGroup);
        default:
            return "";
    }
}

}  // namespace

void DogSpine::updateHospitalItem() {
    if (!m_CanUpdateItem) return;
    PZGameData* game = PZGameData::getInstance();
    PZDataData* data = Tables();
    if (!game || !data) return;
    int missing = game->getMaxHealthy() - game->getHealthyValue();
    const std::vector<WoundItem>& rows = data->getWoundList();
    for (const WoundItem& row : rows) {
        std::string slot = woundSlot(row);
        if (!slot.empty()) setSlotShown(slot, row.Visible);
        if (row.Visible) missing -= row.EffectValue;
    }
    // New wounds, in table order, until they account for the health the dog lacks.
    for (size_t i = 0; i < rows.size() && missing > 0; ++i) {
        if (rows[i].Visible) continue;
        data->alertWoundItemAt(int(i), true);
        std::string slot = woundSlot(rows[i]);
        if (!slot.empty()) setSlotShown(slot, true);
        missing -= rows[i].EffectValue;
    }
}

void DogSpine::updateWashItem() {
    if (TutorialRunning() || !m_CanUpdateItem) return;
    PZDataData* data = Tables();
    if (!data) return;
    int target = data->getWuGouCount();
    std::vector<int> hidden;
    for (int n = 1; n <= kWuGouCount; ++n) {
        if (isWuGouVisible(n))
            --target;
        else
            hidden.push_back(n);
    }
    if (target <= 0) return;
    if (size_t(target) < hidden.size()) {
        PZStdHelp::Shuffle(hidden);
        hidden.resize(size_t(target));
    }
    for (int n : hidden) setWuGouVisible(n, true);
}
