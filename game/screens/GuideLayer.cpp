#include "game/screens/GuideLayer.h"

#include "game/frame/PZGameManager.h"
#include "game/state/PZGameData.h"

GuideLayer* GuideLayer::m_Instance = nullptr;

GuideLayer* GuideLayer::CreateInstance() {
    GuideLayer* layer = create();
    if (!layer) return nullptr;
    if (PZGameManager* manager = PZGameManager::Instance())
        if (engine::Node* top = manager->getTopNode()) top->addChild(layer);
    return layer;
}

void GuideLayer::onCreate() {
    m_Instance = this;
    setAllUnVisible();
}

void GuideLayer::cleanup() {
    if (m_Instance == this) m_Instance = nullptr;
    PZUILayer::cleanup();
}

GuideLayer::~GuideLayer() {
    if (m_Instance == this) m_Instance = nullptr;
}

void GuideLayer::setAllUnVisible() {
    m_NeedShown = false;
}

void GuideLayer::reCheckDogGuid(DogNeedType need) {
    PZGameData* game = PZGameData::getInstance();
    if (game && game->getIsNeedGuide()) return;
    if (m_NeedShown) showDogNeed(need, false);
}

void GuideLayer::showDogNeed(DogNeedType need, bool withHand) {
    (void)withHand;
    // The bubble and hand arrive with the overlay's screen; until then only the need is kept.
    m_CurrentNeed = need;
}
