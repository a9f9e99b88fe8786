#pragma once

#include "PlavEx/project/HstyWindow.h"

/// A window that opens itself. Its background part, which runs on the common screen, watches a register and holds
/// the action that opens the window.
class CBackWindow : public CHstyWindow
{
public:
    using CHstyWindow::CHstyWindow;

    CHstyUnit* GetBackgroundNode() const { return m_background.get(); }
    void SetBackgroundNode(CHstyPtr<CHstyUnit> node);
    /// For editing: the node's state is recorded. Null without a background.
    CUnit* GetBackgroundPart();
    /// The register that opens the window, likewise for editing.
    CUnitActVar* GetTriggerVariable();
    /// Old files keep the background parts on the common screen; this takes the window's own from there.
    void TakeBackgroundFrom(CHstyPic& page);

    /// Every window action in the window and in its background follows.
    bool SetNumber(int number) override;
    void OnDevicesChanged(FitFlags flags, const std::vector<int>* links = nullptr) override;
    void CollectAttachedNodes(std::vector<CHsty*>& nodes) const override;

    CHstyPtr<> CreateNew(CHstyRoot* owner) const override { return MakeNode<CBackWindow>(owner); }
    QString GetTypeName() const override { return QStringLiteral("BackWindow"); }
    std::vector<TreeCommand> GetTreeMenuCommands() const override;
    bool OnTreeCommand(TreeCommand command) override;
    void Assign(const CHsty& source) override;
    bool IsSameAs(const CHsty& other) const override;
    bool IsModified() const override;
    void MarkSavedAll() override;
    void ClearSecondStampAll() override;
    bool Serialize(CTArchive& ar) override;
    bool LoadFromCatalog(CCatalogLoader& loader, const CCatalogCell& cell) override;

protected:
    /// The action with which a background part opens its window, or null. By default that is its first child.
    virtual CUnit* FindWindowAction(const CUnit& background) const { return background.GetChild(0); }
    /// Unless the window has a background, it gets the catalogue's part template of that number.
    void LoadDefaultBackground(int templateNumber);

private:
    CHstyPtr<CHstyUnit> m_background;
};
