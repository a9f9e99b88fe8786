#pragma once

#include "PlavEx/project/HstyPic.h"

/// The pages of one kind, in ascending order of their numbers, none of which is used twice.
class CPicList : public CHstyNode
{
    Q_DECLARE_TR_FUNCTIONS(CPicList)

public:
    CPicList(CHstyRoot* owner, NumberRange range) : CHstyNode(owner), m_range(range) {}

    int GetMinNumber() const { return m_range.first; }
    int GetMaxNumber() const { return m_range.last; }
    virtual bool IsNumberFree(int number) const { return m_range.Contains(number) && !FindByNumber(number); }
    /// The lowest one; none when the range is full.
    std::optional<int> GetFreeNumber() const;
    CHstyPic* FindByNumber(int number) const;
    std::vector<CHstyPic*> GetPages() const { return Children<CHstyPic>(); }
    /// An empty page of the list's kind, which isn't in the list yet.
    CHstyPtr<CHstyPic> CreatePage() const { return CreateChild(GetOwner()).As<CHstyPic>(); }
    QString GetClipboardFormatName() const { return CreatePage()->GetClipboardFormatName(); }

    /// Takes copies of the pages of a list of any project in the place of its own; the common screens stay as they are.
    void ReplaceFrom(const CPicList& source);
    void OnDevicesChanged(FitFlags flags, const std::vector<int>* links = nullptr);
    void ScaleAll(const ScaleFactors& factors);
    void CheckSaveObjects(CHstyPic& samplers);
    void RenameVariables(const CUnitActVar& from, const CUnitActVar& to);
    void CollectActionTargets(ActionTargets& targets) const;
    /// Stops at the first failure.
    bool ExportBitmaps(const QString& folder) const;
    /// Opens the editor of the first page that the tree shows.
    void OpenFirst();
    void LoadOldFormat(CTArchive& ar);

    /// Puts a page at the place of its number; refuses one whose number is taken.
    int AddChild(CHstyPtr<> child) override;
    TreeImage GetImageIndex() const override { return TreeImage::List; }
    bool HasChildItems() const override { return true; }
    /// All but the global screen.
    std::vector<CHstyNode*> GetTreeChildren() const override;
    std::vector<TreeCommand> GetTreeMenuCommands() const override;
    bool OnTreeCommand(TreeCommand command) override;

private:
    friend class CHstyPic;

    /// Moves one of the pages to where `number` belongs; false if another page has that.
    bool MoveToNumber(CHstyPic& page, int number);
    /// The index of the first page whose number isn't below `number`.
    int PlaceOf(int number) const;
    void AddPage();
    void PastePage();
    /// Runs the dialog of a page that is to be added, and gives the page a free number if it has none afterwards.
    bool ConfirmNewPage(CHstyPic& page, bool nameAfterNumber);

    NumberRange m_range;
};
