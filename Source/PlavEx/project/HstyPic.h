#pragma once

#include "PlavEx/project/HstyUnit.h"
#include "PlavEx/project/PageNumbers.h"
#include "PlavEx/tree/HstyNode.h"

class CPicList;

/// How a change of the panel's size moves parts, and how it sizes them.
struct ScaleFactors
{
    double x = 1.0;
    double y = 1.0;
    double width = 1.0;
    double height = 1.0;
};

/// A page, which is a screen or a window: a number, a name, a background, and part nodes in drawing order.
class CHstyPic : public CHstyNode
{
    Q_DECLARE_TR_FUNCTIONS(CHstyPic)

public:
    using CHstyNode::CHstyNode;

    virtual QString GetClipboardFormatName() const = 0;
    virtual QString GetKindName() const = 0;
    virtual QString MakeDefaultName(int number) const = 0;
    virtual bool IsScreenKind() const = 0;
    virtual QSize GetSize() const = 0;
    Rect GetBounds() const { return Rect::FromSize({0, 0}, GetSize()); }
    /// Gives a new page what the panel's catalogue has for its kind.
    virtual void ApplyDefaultTemplate() = 0;
    /// The list that holds the page, or that is about to.
    CPicList* GetList() const;

    int GetNumber() const { return m_number; }
    /// A page that is in a list moves to its new place there; a number that another page of it has is refused.
    virtual bool SetNumber(int number);
    ColorRef GetBackColor() const { return m_backColor; }
    /// Takes the nearest colour that the panel can show, and answers it.
    ColorRef SetBackColor(ColorRef color);
    /// Takes the colour as it is, as windows do.
    void SetExactBackColor(ColorRef color);
    const QString& GetDescription() const { return m_description; }
    void SetDescription(const QString& description);

    // The parts.

    std::vector<CHstyUnit*> GetPartNodes() const { return Children<CHstyUnit>(); }
    /// Puts the part above the others.
    CHstyUnit& AddNewUnit(UnitPtr part);
    /// The topmost node whose part is hit, or null.
    CHstyUnit* HitTest(QPoint point) const;
    std::vector<CHstyUnit*> CollectInside(const Rect& area) const;
    /// Keeps every part inside the page afterwards.
    void ScaleParts(const ScaleFactors& factors);
    void CentreAllParts();
    void RenameVariables(const CUnitActVar& from, const CUnitActVar& to);
    virtual void OnDevicesChanged(FitFlags flags, const std::vector<int>* links = nullptr);
    /// Takes the parts that sample for a trend or event part out of the page, and attaches them to it.
    bool InsertPartAsGroup(CUnit& part);
    /// Lets every part of this page take its sampling parts from `samplers`.
    void CheckSaveObjects(CHstyPic& samplers);

    // Drawing. CHstyProject::DrawPageWithGlobal draws a whole page.

    /// With the editor's grid, if that is on.
    void DrawBackground(QPainter& painter) const;
    void DrawParts(QPainter& painter) const;
    /// Writes "<number>_<name>.bmp"; the global screen is passed over. A failure is shown to the user.
    bool ExportBitmap(const QString& folder) const;

    // The panel image.

    void CollectActionTargets(ActionTargets& targets) const;
    virtual void CollectAttachedNodes(std::vector<CHsty*>& nodes) const;
    void SetSaveObjects(CDownContext& context);
    void FollowMovedHistories(const CDownContext& context);
    virtual void WriteTableEntry(CTArchive& ar) const;
    bool WriteDownload(CTArchive& ar, CDownContext& context) override;

    /// The form of files from before the block file. `withBase` includes the name and the description.
    virtual void LoadOldFormat(CTArchive& ar, bool withBase) = 0;

    /// Takes the page out of its list; false when it is in none.
    bool DeleteSelf();

    CHstyPtr<> CreateChild(CHstyRoot* owner) const override { return MakeNode<CHstyUnit>(owner); }
    QString GetTreeText() const override;
    TreeImage GetImageIndex() const override { return TreeImage::Page; }
    std::vector<TreeCommand> GetTreeMenuCommands() const override;
    bool OnTreeCommand(TreeCommand command) override;
    void OpenEditor() override;
    /// The tree makes the double click one undoable step, and names it.
    bool Activate() override { return ShowPropertyDialog(); }
    void SelectInTree() override;
    bool Serialize(CTArchive& ar) override;

protected:
    /// "<name> : <action>", as the output pane calls an edit in the property pane.
    QString DescribeEdit(const QString& action) const { return GetName() + " : " + action; }
    void LoadOldNames(CTArchive& ar);
    /// The end of the old form: the background colour and the parts. Answers the border byte before them.
    uint8_t LoadOldContent(CTArchive& ar);

private:
    void DeleteAsStep(const QString& action);

    ColorRef m_backColor = kWhite;
    int32_t m_number = kNoPageNumber;
    QString m_description;
};

/// A text of an old file: a u16 length and 8-bit characters.
QString ReadOldPageText(CTArchive& ar);
