/*
 * Preloads a fixed list of images and sprite sheets, one entry per scheduled tick, so the bar and
 * dots can be redrawn between loads. onCreate builds the list before it schedules updataToLoad,
 * and m_LoadIndex is the shared cursor that the bar, the dots and the loader all read. Once the
 * cursor reaches the end, the tick unschedules itself, sets up the game data and, after a short
 * delay, hands over to gotoLoginScene. That last step puts the overlays in place first and the
 * title second, because the title talks to them while it is being created.
 */
#include "game/screens/LoadingLayer.h"

#include "engine/actions/Actions.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZStdHelp.h"
#include "game/host/PZPlatform.h"
#include "game/screens/CommonUILayer.h"
#include "game/screens/GuideLayer.h"
#include "game/screens/LoginLayer.h"
#include "game/screens/Random4IconLayer.h"
#include "game/screens/SaveTroubleTip.h"
#include "game/state/PZGameData.h"

namespace {
// The same key goes to schedule and unschedule; it is how updataToLoad stops its own tick.
const char* kTickKey = "LoadingLayer.tick";
}

// Integer division rounds down: with 31 entries, index 30 gives 3000 / 31 = 96, and 100 comes only
// at index 31, when nothing is left to load. The test for count <= 0 also keeps the division from
// dividing by zero.
int LoadingLayer::PercentFor(int index, int count) {
    return count <= 0 ? 100 : index * 100 / count;
}

void LoadingLayer::onCreate() {
    // Must be zero before setProcessView below, which works out the dots from it; at 0 no dot
    // shows.
    m_LoadIndex = 0;
    if (loadFormFile("CCB/UI_Loading.csb", true)) {
        m_LoadingBar = find<engine::LoadingBar>("@LoadingBar");
        if (m_LoadingBar) m_LoadingBar->setPercent(0);
        if (engine::Widget* panel = find("@Panel_Ani")) {
            panel->removeAllChildren();
            engine::Sprite* dog = engine::Sprite::create();
            if (dog) {
                const engine::Size& size = panel->getContentSize();
                dog->setPosition(size.width / 2, size.height / 2);
                panel->addChild(dog);
                if (engine::Animate* run =
                        PZEngineHelper::CreateAnimate("loading_gou_huo_0%d.png", 1, 0.1f))
                    dog->runAction(engine::RepeatForever::create(run));
            }
        }
    }
    setProcessView();
    initPreloadList();
    // The list has to be filled by now: a tick that finds it empty goes straight to the finishing
    // branch. The ticks start after 0.4 seconds and then come at least 0.05 seconds apart.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kStartDelay), engine::CallFunc::create([this] {
            schedule([this](float dt) { updataToLoad(dt); }, kTickInterval, kTickKey);
        })));
}

void LoadingLayer::initPreloadList() {
    static const struct {
        PreloadType type;
        const char* path;
    } kList[] = {
        {Preload_Plist, "Images/RewardIcon"},
        {Preload_Plist, "Images/SpineSkin"},
        {Preload_Plist, "Images/Info"},
        {Preload_Plist, "Images/DailyCheckIn"},
        {Preload_Plist, "Images/Setting"},
        {Preload_Plist, "Images/DailyTask"},
        {Preload_Plist, "Images/Common"},
        {Preload_Plist, "Images/CommonUI"},
        {Preload_Plist, "Images/GetCoin"},
        {Preload_Plist, "Images/Login"},
        {Preload_Plist, "Images/HuanYiJian"},
        {Preload_Image, "BGImages/HuWai_BG.jpg"},
        {Preload_Plist, "Images/HuWai"},
        {Preload_Image, "BGImages/KeTing_BG.jpg"},
        {Preload_Plist, "Images/KeTing"},
        {Preload_Image, "BGImages/CanTing_BG.jpg"},
        {Preload_Plist, "Images/CanTing"},
        {Preload_Image, "BGImages/WeiShengJian_BG1.jpg"},
        {Preload_Image, "BGImages/WeiShengJian_BG2.jpg"},
        {Preload_Image, "BGImages/WeiShengJian_BG3.jpg"},
        {Preload_Plist, "Images/WeiShengJian"},
        {Preload_Image, "BGImages/WoShi_BG.jpg"},
        {Preload_Plist, "Images/WoShiChuang1"},
        {Preload_Plist, "Images/WoShiChuang2"},
        {Preload_Plist, "Images/WoShi"},
        {Preload_Image, "BGImages/YiYuan_BG.jpg"},
        {Preload_Plist, "Images/YiYuan"},
        {Preload_Image, "Fonts/Font_AddValue.png"},
        {Preload_Image, "Fonts/Font_BigCoin.png"},
        {Preload_Image, "Fonts/Font_Coin.png"},
        {Preload_Image, "Fonts/Font_Time.png"},
    };
    // Clearing first lets the method run again without doubling the entries. It leaves m_LoadIndex
    // alone; onCreate resets that.
    m_PreloadList.clear();
    for (const auto& item : kList) {
        // Only type and path come from the table; key, delay and pingPong keep the defaults of
        // _PreloadStruct.
        _PreloadStruct entry;
        entry.type = item.type;
        entry.path = item.path;
        m_PreloadList.push_back(entry);
    }
}

void LoadingLayer::loadEntry(const _PreloadStruct& entry) {
    switch (entry.type) {
        case Preload_Image:
            PZGameManager::preloadImage(entry.path);
            break;
        case Preload_Plist:
            PZGameManager::preloadPlistImage(entry.path);
            break;
        case Preload_Effect:
            PZGameManager::preloadEffect(entry.path);
            break;
        case Preload_Animation:
            // The path is a frame name pattern here, not a file, so the sheet holding those frames
            // must be loaded earlier in the list.
            if (engine::Animation* animation =
                    CreateAnimation(entry.path, entry.delay, entry.pingPong))
                PZGameManager::preloadAnimation(animation, entry.key);
            break;
        case Preload_ClampToEdge:
            PZGameManager::setTextureClampToEdge(entry.path);
            break;
    }
}

void LoadingLayer::updataToLoad(float) {
    const int count = static_cast<int>(m_PreloadList.size());
    // The bar is set before the entry loads, so the full 100 is drawn on the extra tick after the
    // last entry: 31 entries take 32 ticks.
    if (m_LoadingBar) m_LoadingBar->setPercent(static_cast<float>(PercentFor(m_LoadIndex, count)));
    if (m_LoadIndex < count) {
        const _PreloadStruct entry = m_PreloadList[static_cast<size_t>(m_LoadIndex)];
        // Moved on before the load, so setProcessView below already counts this entry and a failed
        // load is not tried again.
        ++m_LoadIndex;
        loadEntry(entry);
        setProcessView();
        return;
    }
    // Stops the tick first, so the set-up and the move to the title are started once and not again
    // during the delay below.
    unschedule(kTickKey);
    if (PZGameData* game = PZGameData::getInstance()) game->InitOnce();
    PZPlatform::HideNative();
    runAction(engine::Sequence::create(engine::DelayTime::create(kLeaveDelay),
                                       engine::CallFunc::create([this] { gotoLoginScene(); })));
}

void LoadingLayer::setProcessView() {
    if (!getFormNode()) return;
    // The dots fill up and start over every seven entries: after 6 entries all six show, after 7
    // none (7 % 7 = 0), after 8 the first one again.
    for (int k = 1; k <= kDotCount; ++k)
        PZEngineHelper::SetNodeVisible(find(PZStdHelp::makeString("@Image_%d", k)),
                                       DotVisibleFor(k, m_LoadIndex));
}

engine::Animation* LoadingLayer::CreateAnimation(const std::string& path, float delay,
                                                 bool pingPong) {
    auto& cache = engine::SpriteFrameCache::instance();
    std::vector<std::string> names;
    for (int n = 0;; ++n) {
        std::string name = PZStdHelp::makeString(path, n);
        // A path without a number placeholder formats to itself for every n, so without the first
        // test the loop would never end once that frame exists. The second test ends the run at
        // the first gap in the numbering.
        if (name == path || !cache.hasSpriteFrame(name)) break;
        names.push_back(name);
    }
    // Frames 0 1 2 3 become 0 1 2 3 2 1, so a repeat goes on smoothly at 0. Two frames already
    // alternate, and with fewer the unsigned size() - 2 would wrap round, hence the size test.
    if (pingPong && names.size() > 2)
        for (size_t i = names.size() - 2; i >= 1; --i) names.push_back(names[i]);
    return PZEngineHelper::CreateAnimation(names, delay);
}

void LoadingLayer::gotoLoginScene() {
    PZGameManager* manager = PZGameManager::getInstance();
    engine::Node* top = manager->getTopNode();
    // Each overlay is made only while its m_Instance is empty, so coming through here again adds
    // no second copy. Without a top node there is nothing to lay them over, and this one is
    // skipped.
    if (top && !Random4IconLayer::m_Instance) {
        if (Random4IconLayer* icon = Random4IconLayer::create()) {
            icon->setPosition(Random4IconLayer::kSpotX, Random4IconLayer::kSpotY);
            manager->addOverlay(icon);
            icon->hideIcon();
        }
    }
    if (top && !CommonUILayer::m_Instance) {
        if (CommonUILayer* bar = CommonUILayer::CreateInstance()) {
            manager->addOverlay(bar);
            bar->setVisible(false);
        }
    }
    if (!GuideLayer::m_Instance) {
        GuideLayer* guide = GuideLayer::CreateInstance();
        // The parent test keeps a guide that already hangs in the scene from being added twice.
        if (guide && top && !guide->getParent()) manager->addOverlay(guide);
    }
    // The word to the player when saving fails, above everything else.
    if (top && !SaveTroubleTip::m_Instance) {
        if (SaveTroubleTip* tip = SaveTroubleTip::create())
            manager->addOverlay(tip, SaveTroubleTip::kZOrder);
    }
    // Last on purpose: LoginLayer::onCreate hides the status bar and the floating icon through
    // their m_Instance pointers, which does nothing if they do not exist yet.
    if (LoginLayer* login = LoginLayer::create()) manager->ReplaceSceneNode(login);
}
