#include "game/dialogs/ItemTipDialog.h"

#include <algorithm>

#include "engine/ui/Layout.h"
#include "engine/ui/TextAtlas.h"
#include "game/dialogs/CelebrationLook.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZFormNode.h"
#include "game/frame/PZGameManager.h"
#include "game/host/PZPlatform.h"
#include "game/screens/GuideLayer.h"
#include "game/screens/ScreenHelp.h"
#include "game/screens/ScreenLinks.h"
#include "game/state/PZGameData.h"

namespace {
constexpr size_t kMaxEntries = 3;
}

ItemTipDialog::~ItemTipDialog() {
    if (m_NextNode) m_NextNode->release();
}

void ItemTipDialog::onCreate() {
    m_FormNode = loadFormFile("CCB/UI_ItemTip.csb", true);
    ScreenHelp::PlaySound("Base_Enter");
    if (GuideLayer::m_Instance) GuideLayer::m_Instance->setVisible(false);
    m_buttonActions["@Button_Share"] = kPressSquash;
    m_buttonActions["@Button_OK"] = kPressSquash;
    CelebrationLook::Start(m_FormNode, "Spine/Reward/wenzi.json", "Spine/Reward/wenzi.atlas");
    m_NextNode = nullptr;
    m_Callback = nullptr;
}

void ItemTipDialog::onExited() {
    if (GuideLayer::m_Instance) GuideLayer::m_Instance->setVisible(true);
}

void ItemTipDialog::initLayer(const std::vector<ItemTipStu>& items) {
    m_Entries.clear();
    engine::Widget* model = m_FormNode ? m_FormNode->findControlByName("@Panel_Item") : nullptr;
    engine::Node* parent = model ? model->getParent() : nullptr;
    if (!model || !parent) return;
    const size_t m = std::min(items.size(), kMaxEntries);
    if (m == 0) {
        model->setVisible(false);
        return;
    }
    const int left = static_cast<int>(PZEngineHelper::GetWidgetRelativeLeft(model));
    const int width = PZEngineHelper::GetWidgetWidth(parent);
    m_Entries.push_back(model);
    for (size_t i = 1; i < m; ++i) {
        engine::Widget* clone = model->clone();
        if (!clone) break;
        parent->addChild(clone);
        m_Entries.push_back(clone);
    }
    if (m == 1) {
        model->setPositionX(static_cast<float>(width / 2));
    } else if (m == 2) {
        int a = left + (width - 2 * left) / 3;
        model->setPositionX(static_cast<float>(a));
        m_Entries[1]->setPositionX(static_cast<float>(width - a));
    } else if (m_Entries.size() == 3) {
        m_Entries[1]->setPositionX(static_cast<float>(width / 2));
        PZEngineHelper::SetWidgetRelativeRight(m_Entries[2], static_cast<float>(left));
    }
    for (size_t i = 0; i < m_Entries.size(); ++i) {
        engine::Widget* entry = m_Entries[i];
        const ItemTipStu& item = items[i];
        if (auto* panel = dynamic_cast<engine::Layout*>(entry)) panel->removeBackGroundImage();
        PZEngineHelper::UpdateImageView(entry->getChildByName("Image"), item.Icon, false);
        engine::Node* count = entry->getChildByName("AtlasLabel");
        if (item.Count < 2) {
            PZEngineHelper::SetNodeVisible(count, false);
        } else {
            PZEngineHelper::SetNodeVisible(count, true);
            PZEngineHelper::SetTextString(count, ScreenHelp::CountText(item.Count));
        }
        PZEngineHelper::SetNodeVisible(entry->getChildByName(kBonusBadge), item.IsBonus);
    }
}

void ItemTipDialog::initLayer(const ItemTipStu& a) {
    initLayer(std::vector<ItemTipStu>{a});
}
void ItemTipDialog::initLayer(const ItemTipStu& a, const ItemTipStu& b) {
    initLayer(std::vector<ItemTipStu>{a, b});
}
void ItemTipDialog::initLayer(const ItemTipStu& a, const ItemTipStu& b, const ItemTipStu& c) {
    initLayer(std::vector<ItemTipStu>{a, b, c});
}
void ItemTipDialog::initLayer(const std::string& icon, int count, bool bonus) {
    initLayer(ItemTipStu{icon, count, bonus});
}

void ItemTipDialog::setShowShareAndTitle(bool share, bool title) {
    if (!m_FormNode) return;
    PZEngineHelper::SetNodeVisible(m_FormNode->findControlByName("@Panel_Spine"), title);
    if (share) return;
    PZEngineHelper::SetNodeVisible(m_FormNode->findControlByName("@Button_Share"), false);
    if (engine::Widget* ok = m_FormNode->findControlByName("@Button_OK"))
        if (engine::Node* parent = ok->getParent())
            ok->setPositionX(parent->getContentSize().width / 2);
}

void ItemTipDialog::setNextNode(engine::Node* node) {
    if (m_NextNode && m_NextNode != node) m_NextNode->release();
    m_NextNode = node;
}

void ItemTipDialog::onUIEvent(engine::Ref*, const std::string& name, UITouchType type) {
    if (type != UITouchType::Ended) return;
    if (name == "@Button_Share") {
        ScreenHelp::PlaySound("Base_Button");
        PZPlatform::ShowShare();
        ItemTipStu gift;
        if (PZConfData* conf = PZGameData::getInstance()->getConfData()) conf->getShareReward(gift);
        ItemTipDialog* next = ItemTipDialog::create();
        if (next) {
            next->initLayer(gift);
            next->setShowShareAndTitle(false, true);
            next->setNextNode(m_NextNode);  // the reference goes with it
            m_NextNode = nullptr;
            next->setCallBackOnClick(m_Callback);
            m_Callback = nullptr;
            ScreenLinks::ShowOnTop(next);
        }
        runDialogOutAction();
    } else if (name == "@Button_OK") {
        ScreenHelp::PlaySound("Base_Exit");
        retain();  // closing removes us; stay alive until the callback has run
        if (m_NextNode) {
            ScreenLinks::ShowOnTop(m_NextNode);
            m_NextNode->release();
            m_NextNode = nullptr;
        }
        std::function<void()> callback = std::move(m_Callback);
        m_Callback = nullptr;
        runDialogOutAction();
        if (callback) callback();
        autorelease();
    }
}
