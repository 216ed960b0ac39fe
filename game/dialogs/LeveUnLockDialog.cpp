#include "game/dialogs/LeveUnLockDialog.h"

#include "engine/ui/ListView.h"
#include "game/dialogs/CelebrationLook.h"
#include "game/dialogs/ItemTipDialog.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/host/PZPlatform.h"
#include "game/screens/GuideLayer.h"
#include "game/screens/ScreenHelp.h"
#include "game/screens/ScreenLinks.h"
#include "game/state/PZGameData.h"
#include "game/tables/PZConfData.h"
#include "game/tables/PZShopData.h"

namespace {

template <class List>
void collect(const List& list, int level, std::vector<std::string>& out) {
    for (const auto& item : list)
        if (item.Level_limit == level) out.push_back(item.IconImage);
}

template <class Groups>
void collectGroups(const Groups& groups, int level, std::vector<std::string>& out) {
    for (const auto& group : groups) collect(group.Items, level, out);
}

}  // namespace

std::vector<std::string> LeveUnLockDialog::UnlockedIcons(const PZShopData& shop, int level) {
    std::vector<std::string> icons;
    collect(shop.getFoodList(), level, icons);
    collect(shop.getHospitalList(), level, icons);
    collect(shop.getWashList(), level, icons);
    collect(shop.getToyList(), level, icons);
    collectGroups(shop.getBedroomList(), level, icons);
    collectGroups(shop.getBatheList(), level, icons);
    collectGroups(shop.getFashionList(), level, icons);
    return icons;
}

void LeveUnLockDialog::onCreate() {
    m_FormNode = loadFormFile("CCB/UI_LeveUnLock.csb", true);
    initLayer();
    ScreenHelp::PlaySound("Base_LevelUp");
    ScreenHelp::PlaySound("Base_Enter");
    if (GuideLayer::m_Instance) GuideLayer::m_Instance->setVisible(false);
    m_buttonActions["@Button_Share"] = kPressSquash;
    m_buttonActions["@Button_OK"] = kPressSquash;
    CelebrationLook::Start(m_FormNode, "Spine/LevelUp/wenzi.json", "Spine/LevelUp/wenzi.atlas");
}

void LeveUnLockDialog::onExited() {
    if (GuideLayer::m_Instance) GuideLayer::m_Instance->setVisible(true);
}

void LeveUnLockDialog::initLayer() {
    if (!m_FormNode) return;
    PZGameData* game = PZGameData::getInstance();
    const int level = game->getLevel();
    PZEngineHelper::SetTextString(m_FormNode->findControlByName("@AtlasLabel_Level_2"), level);
    auto* list = m_FormNode->findControl<engine::ListView>("@ListView");
    if (!list) return;
    std::vector<std::string> icons;
    if (PZShopData* shop = game->getShopData()) icons = UnlockedIcons(*shop, level);
    if (icons.empty()) {
        list->setVisible(false);
        return;
    }
    ScreenHelp::PlaySound("Base_UnlockItem");
    engine::Widget* model = nullptr;
    for (engine::Widget* item : list->getItems())
        if (item->getName() == "@Panel_Item") model = item;
    if (!model) return;
    if (icons.size() < 3)
        PZEngineHelper::SetWidgetWidth(list,
                                       static_cast<float>(PZEngineHelper::GetWidgetWidth(model) *
                                                          static_cast<int>(icons.size())));
    for (size_t i = 0; i < icons.size(); ++i) {
        engine::Widget* cell = i == 0 ? model : model->clone();
        if (!cell) break;
        if (i > 0) list->pushBackCustomItem(cell);
        PZEngineHelper::UpdateImageView(cell->getChildByName("Image"), icons[i], true);
    }
    list->doLayout();
}

void LeveUnLockDialog::onUIEvent(engine::Ref*, const std::string& name, UITouchType type) {
    if (type != UITouchType::Ended) return;
    if (name == "@Button_Share") {
        ScreenHelp::PlaySound("Base_Exit");
        PZPlatform::ShowShare();
        ItemTipStu gift;
        if (PZConfData* conf = PZGameData::getInstance()->getConfData()) conf->getShareReward(gift);
        if (ItemTipDialog* next = ItemTipDialog::create()) {
            next->initLayer(gift);
            next->setShowShareAndTitle(false, true);
            ScreenLinks::ShowOnTop(next);
        }
        runDialogOutAction();
    } else if (name == "@Button_OK") {
        ScreenHelp::PlaySound("Base_Exit");
        runDialogOutAction();
    }
}
