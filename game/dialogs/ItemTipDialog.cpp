/*
 * Shows up to three rewards and, when accepted, hands over to whatever should follow. It is filled
 * through one of the initLayer overloads, which all end in the vector version. m_NextNode and
 * m_Callback hold the follow-up: accept shows the node, closes the dialog and runs the callback,
 * whereas share passes both on to a second dialog that shows the share reward.
 */
#include "game/dialogs/ItemTipDialog.h"

#include <algorithm>

#include "engine/ui/Layout.h"
#include "engine/ui/TextAtlas.h"
#include "game/dialogs/VictoryEffects.h"
#include "game/frame/PZCountText.h"
#include "game/frame/PZEngineHelper.h"
#include "game/frame/PZGameManager.h"
#include "game/frame/PZSounds.h"
#include "game/host/PZPlatform.h"
#include "game/state/PZGameAccess.h"
#include "game/tables/PZConfData.h"

namespace {
// The placement in initLayer knows positions for one, two and three entries; further items are not
// shown.
constexpr size_t kMaxEntries = 3;
}

void ItemTipDialog::onCreate() {
    loadFormFile("CCB/UI_ItemTip.csb", true);
    PZSounds::Play("Base_Enter");
    coverGuideWhileOpen();
    onTap(
        "@Button_Share", [this](engine::Widget*) { share(); }, kPressSquash);
    onTap(
        "@Button_OK", [this](engine::Widget*) { accept(); }, kPressSquash);
    VictoryEffects::Play(getFormNode(), "Spine/Reward/wenzi.json", "Spine/Reward/wenzi.atlas");
    // Cleared here, so a next node or callback has to be set after onCreate has run.
    m_NextNode = nullptr;
    m_Callback = nullptr;
}

void ItemTipDialog::initLayer(const std::vector<ItemTipStu>& items) {
    m_Entries.clear();
    engine::Widget* model = find("@Panel_Item");
    engine::Node* parent = model ? model->getParent() : nullptr;
    if (!model || !parent) return;
    const size_t m = std::min(items.size(), kMaxEntries);
    if (m == 0) {
        model->setVisible(false);
        return;
    }
    const int left = static_cast<int>(PZEngineHelper::GetWidgetRelativeLeft(model));
    const int width = PZEngineHelper::GetWidgetWidth(parent);
    // The sample itself becomes the first entry; only the others are clones.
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
        // Both entries stand at equal distance from the edges: left 30 and width 600 give 30 + 540
        // / 3 = 210 and 600 - 210 = 390.
        int a = left + (width - 2 * left) / 3;
        model->setPositionX(static_cast<float>(a));
        m_Entries[1]->setPositionX(static_cast<float>(width - a));
    } else if (m_Entries.size() == 3) {
        // The first entry keeps its place from the form; the third mirrors its left margin on the
        // right.
        m_Entries[1]->setPositionX(static_cast<float>(width / 2));
        PZEngineHelper::SetWidgetRelativeRight(m_Entries[2], static_cast<float>(left));
    }
    for (size_t i = 0; i < m_Entries.size(); ++i) {
        engine::Widget* entry = m_Entries[i];
        const ItemTipStu& item = items[i];
        if (auto* panel = dynamic_cast<engine::Layout*>(entry)) panel->removeBackGroundImage();
        PZEngineHelper::UpdateImageView(entry->getChildByName("Image"), item.Icon, false);
        engine::Node* count = entry->getChildByName("AtlasLabel");
        // A count of 0 or 1 shows the picture without a number.
        if (item.Count < 2) {
            PZEngineHelper::SetNodeVisible(count, false);
        } else {
            PZEngineHelper::SetNodeVisible(count, true);
            PZEngineHelper::SetTextString(count, PZCountText::ForCharMap(item.Count));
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
    PZEngineHelper::SetNodeVisible(find("@Panel_Spine"), title);
    // With the share button wanted, the form's layout stays; only without it does OK move to the
    // middle of its parent.
    if (share) return;
    PZEngineHelper::SetNodeVisible(find("@Button_Share"), false);
    if (engine::Widget* ok = find("@Button_OK"))
        if (engine::Node* parent = ok->getParent())
            ok->setPositionX(parent->getContentSize().width / 2);
}

void ItemTipDialog::share() {
    PZSounds::Play("Base_Button");
    PZPlatform::ShowShare();
    ItemTipStu gift;
    if (PZConfData* conf = PZGameAccess::Conf()) conf->getShareReward(gift);
    ItemTipDialog* next = ItemTipDialog::create();
    if (next) {
        next->initLayer(gift);
        next->setShowShareAndTitle(false, true);
        next->m_NextNode = std::move(m_NextNode);  // the next node goes with it
        // Handed on and then cleared, so the callback waits for the second dialog and cannot run
        // from this one as well.
        next->setCallBackOnClick(m_Callback);
        m_Callback = nullptr;
        PZGameManager::ShowOnTop(next);
    }
    runDialogOutAction();
}

void ItemTipDialog::accept() {
    // Closing removes us: stay alive until the callback has run and this touch is over.
    retain();
    if (m_NextNode) {
        PZGameManager::ShowOnTop(m_NextNode.get());
        m_NextNode = nullptr;
    }
    // A moved-from std::function has an unspecified value, so the member is also set to nullptr.
    // The callback then runs from the local after the close.
    std::function<void()> callback = std::move(m_Callback);
    m_Callback = nullptr;
    closeDialog();
    if (callback) callback();
    autorelease();
}
