#pragma once

#include "PlavEx/parts/PartNode.h"
#include "PlavEx/parts/UnitBounds.h"

#include <span>

class CHstyPic;

/// The node that holds one part of a screen or window. Every change to the part goes through it, and so is one
/// undoable change of the node. It also keeps the sub-parts: the reduced copy of the part that the panel gets.
///
/// An operation with a `target` works on that unit of the part's tree, or on the part itself for null. Without a
/// part it does nothing and answers false.
class CHstyUnit : public CPartNode
{
    Q_DECLARE_TR_FUNCTIONS(CHstyUnit)

public:
    enum PropertyId { kX, kY, kWidth, kHeight };

    using CPartNode::CPartNode;

    CUnit* GetPart() const override { return m_part.get(); }
    /// Records the state first.
    CUnit* GetPartForEdit();
    bool HasNoPart() const { return !m_part; }
    UnitPtr SetPart(UnitPtr part) override;
    UnitPtr TakePart() override { return SetPart(nullptr); }
    /// The page that holds the node; null for an attached node or a window's background.
    CHstyPic* GetPage() const;
    /// The part's name and a number that no other node of this run has.
    QString GetAutoName() const;

    // Geometry.

    QPoint GetPosition() const { return m_part ? m_part->GetPosition() : QPoint(0, 0); }
    QSize GetSize() const { return m_part ? m_part->GetRect().Size() : QSize(0, 0); }
    bool GetPartLocked() const { return m_part && m_part->locked; }
    bool SetPartRect(const Rect& rect, CUnit* target = nullptr);
    bool MovePartBy(QPoint offset, CUnit* target = nullptr, bool force = false);
    bool MovePartTo(QPoint position, CUnit* target = nullptr, bool force = false);
    bool SetPartRectFromTracker(const CTrackerBase& tracker, CUnit* target = nullptr);
    bool ScalePart(double factorX, double factorY, double factorWidth, double factorHeight);
    void ClampPartInto(const Rect& bounds);

    // Other edits.

    bool SetPartLocked(bool locked, CUnit* target = nullptr, bool recursive = false);
    bool SetPartSystem(bool system, CUnit* target = nullptr);
    bool SetPartFont(const FontRecord& font, CUnit* target = nullptr);
    /// Runs the part's property dialog.
    bool ApplyToPart(QWidget* parent);
    /// Copies of the members of a group.
    UnitList CloneMembers();
    bool RenameVariables(const CUnitActVar& from, const CUnitActVar& to);
    /// Fits the variables on `links`, or all of them, to their devices.
    void OnDevicesChanged(FitFlags flags, const std::vector<int>* links = nullptr);
    /// Lets the part, and those below it, take over their sampling parts from `page`.
    void CheckSaveObjects(CHstyPic& page);
    /// Gives the part the kind that was chosen in the template dialog, and writes the template file.
    bool SaveAsTemplate(const QString& path, PartKind kind, int layoutVersion);

    /// As the editor shows the part, with or without the registers that it uses.
    void Draw(QPainter& painter, bool showRegisters) const;
    /// The registers that the editor shows beside the part: each once, though several of its variables use it.
    QStringList GetRegisterLabels() const;

    // The panel image.

    void CollectActionTargets(ActionTargets& targets) const;
    void CollectAttachedNodes(std::vector<CHsty*>& nodes) const;
    /// Hands out the registers in which a trend or event part keeps its samples; true if that changed the part.
    bool SetSaveObjects(CDownContext& context);
    bool FollowMovedHistories(const CDownContext& context);
    /// The parts that stand for this one on the panel.
    UnitList ReducePart(bool onScreen) const;
    bool NeedsPrepare(bool incremental) const;
    /// Makes the sub-parts, unless those that are kept will do, and answers how many there are.
    int PrepareSubParts(bool onScreen, bool incremental);
    int GetSubPartCount() const { return m_subParts ? int(m_subParts->size()) : 0; }
    void ClearSubParts() { m_subParts.reset(); }
    void CollectFixedReads(std::vector<const CUnitActVar*>& variables) const;

    CHstyPtr<> CreateNew(CHstyRoot* owner) const override { return MakeNode<CHstyUnit>(owner); }
    QString GetTypeName() const override { return QStringLiteral("HstyUnit"); }
    void FillPropertyGrid(PropertyGrid& grid) override;
    void OnPropertyChanged(int id, const QVariant& value) override;
    void Assign(const CHsty& source) override;
    bool IsSameAs(const CHsty& other) const override;
    void RecordState() override;
    void ClearSecondStampAll() override;
    bool Serialize(CTArchive& ar) override;
    bool ExportToFile(const QString& path) override;
    bool ImportFromFile(const QString& path) override;
    /// False, and nothing is written, when the node wasn't prepared.
    bool WriteDownload(CTArchive& ar, CDownContext& context) override;

private:
    CUnit* TargetForEdit(CUnit* target);
    void SerializeSubParts(CTArchive& ar);
    void DrawRegisters(QPainter& painter) const;

    UnitPtr m_part;
    std::optional<UnitList> m_subParts;
    mutable std::optional<unsigned> m_autoNumber;
};

Rect GetUnitArrayBounds(std::span<CHstyUnit* const> nodes);
