#pragma once
// The reward dialog: one to three rewards under the victory animation, with an
// OK and a share button. Closed with OK it hands over to a next node and then
// to a callback; closed with share it pays the sharing gift and passes both on
// to the sharing-gift dialog.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/frame/PZUILayer.h"
#include "game/tables/PZConfData.h"

class ItemTipDialog : public PZUILayer {
  public:
    PZ_CREATE_FUNC(ItemTipDialog)

    void initLayer(const std::vector<ItemTipStu>& items);
    void initLayer(const ItemTipStu& a);
    void initLayer(const ItemTipStu& a, const ItemTipStu& b);
    void initLayer(const ItemTipStu& a, const ItemTipStu& b, const ItemTipStu& c);
    void initLayer(const std::string& icon, int count, bool bonus);

    void setShowShareAndTitle(bool share, bool title);
    // The node goes to the overlay node when OK closes the dialog; the dialog holds a
    // reference to it until then.
    void setNextNode(engine::Node* node) { m_NextNode = node; }
    engine::Node* getNextNode() const { return m_NextNode.get(); }
    void setCallBackOnClick(std::function<void()> callback) { m_Callback = std::move(callback); }

    void onCreate() override;
    // The back key takes the rewards as OK does (the next node and callback follow).
    void onDialogBackKey() override { accept(); }

    // The name of the badge image inside a reward entry.
    static constexpr const char* kBonusBadge = "Image_Bonus";

    const std::vector<engine::Widget*>& getEntries() const { return m_Entries; }

  private:
    // Share pays the sharing gift and hands the next node and callback to its dialog;
    // OK shows the next node, closes and runs the callback.
    void share();
    void accept();

    engine::RefPtr<engine::Node> m_NextNode;
    std::function<void()> m_Callback;
    std::vector<engine::Widget*> m_Entries;
};
