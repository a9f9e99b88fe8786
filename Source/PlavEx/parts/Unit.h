#pragma once

#include "Platform/Color.h"
#include "Platform/FontRecord.h"
#include "Platform/Rect.h"
#include "PlavEx/catalogue/RegisterAddress.h"
#include "PlavEx/parts/PanelCode.h"
#include "PlavEx/parts/PartCodes.h"
#include "PlavEx/parts/PartKind.h"
#include "PlavEx/parts/PropertyTable.h"

#include <QCoreApplication>

#include <functional>
#include <set>

class CFocusBase;
class CPanel;
class CPartArchive;
class CPartNode;
class CRecordWriter;
class CTrackerBase;
class CUnitActVar;
class CUnitOwner;
class QPainter;
class QWidget;
enum class PenStyle : int32_t;

using UnitPtr = std::unique_ptr<CUnit>;
using UnitList = std::vector<UnitPtr>;
using UnitSet = std::set<const CUnit*>;

enum class UnitFlag : int32_t {
    System = 1,  ///< only the highest user mode can edit the part
    PushesX = 2, ///< a move sets the constant of the operation that computes x
    PushesY = 4,
};

struct TextColors
{
    ColorRef fore;
    ColorRef back;
};

/// The screens and windows that actions lead to.
struct ActionTargets
{
    std::set<int> screens;
    std::set<int> windows;
};

/// A part's rectangle as fractions of a reference rectangle.
struct RelativeGeometry
{
    double left = 1.0;
    double top = 1.0;
    double width = 0.0;
    double height = 0.0;
};

/// The base of everything that stands on a screen or runs under a key. A part is a small tree: it owns its children
/// (members, branches, actions) and its contained units, each of which computes one of its properties. Together they
/// are its sub-units, and an operation that a class doesn't override is passed on to them.
///
/// Parts are records that pages and plug-ins edit in place, so what is plain data is public.
class CUnit : public CLinkTarget
{
    Q_DECLARE_TR_FUNCTIONS(CUnit)

public:
    static constexpr int kPropertyX = 0;
    static constexpr int kPropertyY = 1;
    static constexpr int kPropertyHeight = 2;
    static constexpr int kPropertyWidth = 3;

    ~CUnit() override;

    Linked<int32_t> x;
    Linked<int32_t> y;
    Linked<int32_t> width;
    Linked<int32_t> height;
    /// The panel hides the part while this is 0.
    Linked<int32_t> control{1};
    QString userName;
    bool visible = true;
    /// Guards the geometry only.
    bool locked = false;
    /// Whether Scale works by factors, rather than by the relative geometry.
    bool freeScaling = true;
    /// Whether a sub-unit can be hit in the editor.
    bool marked = false;
    /// Known on the copy that goes to the panel (MarkMovingPlaces): whether a link of this part, or of a part that
    /// holds it, can move it at run time. What it shows is then made for wherever it lands, not for where it stands.
    bool placeMayMove = false;
    /// With these two, trend and event parts are paired with the parts that sample for them.
    int32_t saveNumber = 0;
    int32_t saveMode = 0;

    UnitList children;
    UnitList contained;
    std::vector<std::unique_ptr<HAVEDPROPERTY>> published;

    // Identity.

    CUnitOwner& GetOwner() const { return m_owner; }
    const CPanel& GetPanel() const;
    InsertCommand GetInsertCommand() const { return m_command; }
    bool Is(InsertCommand command) const { return m_command == command; }
    TypeId GetTypeId() const;

    PartKind GetKind() const { return m_kind; }
    bool HasKind() const { return m_kind != PartKind::None; }
    /// The version of the tree that parts of the kind are built as.
    int GetLayoutVersion() const { return m_layoutVersion; }
    void SetKind(PartKind kind, int layoutVersion = 0);
    /// The name of the kind, or else that of the class.
    virtual QString GetKindName() const;
    QString GetDisplayName() const { return userName.isEmpty() ? GetKindName() : userName; }

    bool HasFlag(UnitFlag flag) const { return (m_flags & int32_t(flag)) != 0; }
    void SetFlag(UnitFlag flag, bool on = true);
    bool IsEditable() const;
    /// A picture that was laid over a key's figure. Such a part samples nothing, so its save number is free for this.
    bool IsPiledPicture() const { return saveNumber == 1; }
    void SetPiledPicture() { saveNumber = 1; }

    // The tree.

    /// Counted from 0; null if there is none, or if it isn't a `Unit`.
    template <class Unit = CUnit>
    Unit* GetChild(int index) const
    {
        return index >= 0 && index < int(children.size()) ? dynamic_cast<Unit*>(children[index].get()) : nullptr;
    }
    template <class Unit>
    Unit& AddChild(std::unique_ptr<Unit> child)
    {
        return static_cast<Unit&>(*children.emplace_back(std::move(child)));
    }
    /// A new part of the class that writes this code, with the same owner; null if no class is known for it.
    UnitPtr CreateSubUnit(PanelCode code) const;
    /// This part and all units below it.
    int CountUnits() const;
    /// Copies of the members of a part that can be taken apart.
    virtual UnitList CloneMembers() const { return {}; }
    /// The first moving animation among this part and its children, at any depth.
    CUnit* FindMoveAnimation();

    // Attached parts, such as the one that samples for a trend.

    int GetAttachedCount() const;
    CUnit* GetAttachedPart(int index) const;
    CUnit* GetFirstAttachedPart() const { return GetAttachedPart(0); }
    std::vector<CUnit*> GetAttachedParts() const;
    /// Answers its index.
    int AddAttached(UnitPtr part);
    void ReplaceAttached(UnitPtr part);
    UnitPtr DetachAttached(const CUnit& part);
    void ClearAttached();
    /// Makes the attached nodes, those of the children too, count as changed since the last download.
    void RefreshAttachedNodes();
    /// Those of this part and, unless it has a kind, those of its children.
    void CollectAttachedNodes(std::vector<CPartNode*>& nodes) const;

    // Stored form. PartStorage.h stores and loads whole trees.

    /// Both directions. An override calls its base first.
    virtual void Serialize(CPartArchive& ar);
    /// A deep copy, attached parts included; by default for the same owner.
    UnitPtr Clone(CUnitOwner* owner = nullptr) const;
    template <class Unit>
    std::unique_ptr<Unit> CloneAs(CUnitOwner* owner = nullptr) const
    {
        return std::unique_ptr<Unit>(&dynamic_cast<Unit&>(*Clone(owner).release()));
    }
    UnitPtr CloneSharingAttached(CUnitOwner* owner = nullptr) const;
    bool IsEqualTo(const CUnit& other) const;
    /// Position, size, name, kind and the two save words.
    virtual void CopyCommonFrom(const CUnit& other);

    // Panel record. RecordWriter.h writes whole trees.

    /// Begins with out.Begin(code), which writes the head and the sub-units' records.
    virtual void WriteDownload(CRecordWriter& out) const = 0;
    /// Whether the record carries link records; by default, when any own property has a link.
    virtual bool IsDynamic() const;
    bool HasGeometryLinks() const { return AnyRelated(x, y, width, height); }
    /// Whether the panel itself moves the children about, as a marquee carries its messages and an alarm grid lists its
    /// messages in rows.
    virtual bool MovesChildren() const { return false; }
    /// Sets placeMayMove of this part and of its children, at any depth; `held` tells whether a part that holds this
    /// one can move.
    void MarkMovingPlaces(bool held = false);
    /// The last change to the copy that is downloaded, before its record is written.
    virtual void PrepareDownload();
    /// Puts fonts and pictures into the project's download lists.
    virtual void RegisterResources();
    virtual void CollectActionTargets(ActionTargets& targets) const;
    virtual bool UsesTarget(const std::set<int>& screens) const;
    /// The outside variables whose address is known before the panel runs.
    virtual void CollectFixedReads(std::vector<const CUnitActVar*>& variables) const;
    /// Hands this part to `adopt`, and then its children unless `adopt` answered true.
    bool CheckSaveObjects(const std::function<bool(CUnit&)>& adopt);

    // Reduction of the copy that is downloaded, in the order of its steps.

    /// FoldFixedLinks on the whole tree, from the leaves up. `onScreen` is false for the parts of a window.
    virtual void ApplyStaticConfig(bool onScreen);
    /// Turns each link whose value is known into that value.
    virtual void FoldFixedLinks();
    void ApplyGeometryLinks();
    /// Makes links to published properties point at the member behind them.
    void FlattenPublishedLinks();
    /// The own property of a member that stands behind a published one; empty if there is none.
    virtual MEMPROPERTY ResolvePublished(int index) const;
    /// The branches that can never be shown.
    virtual void CollectAll(UnitSet& dropped) const;
    void DropLinksInto(const UnitSet& dropped);
    /// The contained units that a property still uses.
    virtual void CollectContained(UnitSet& used) const;
    void PruneContained(const UnitSet& used);
    /// The one part that stands for `part`, or none.
    static UnitPtr Regroup(UnitPtr part);
    /// Appends the parts that stand for `part`.
    static void Ungroup(UnitPtr part, UnitList& parts);
    /// Turns the figures of a library part into pictures; false if no such part was found.
    bool NormalizeKindStructure();
    /// Every step above on a copy of a part, whose figures are turned into pictures when `optimize` says so: the parts
    /// that stand for it on the panel, each written with the units below it, but for the resources that they show.
    static UnitList Reduce(UnitPtr copy, bool onScreen, bool optimize);
    /// A picture part that shows a group; null for any other part.
    virtual UnitPtr RenderToPicture() const { return nullptr; }

    // Own properties.

    /// The table refers to this part's fields.
    CPropertyTable GetProperties() const;
    int GetPropertyCount() const { return GetProperties().Count(); }
    std::optional<Property> GetProperty(int index) const;
    CVariantData Evaluate() const override { return {}; }
    CVariantData GetOwnValue(int index) const override;
    int GetPropertyIndex(const EXPROPERTY* record, ExPropType type) const override;
    EXPROPERTY* GetPropertyLink(int index, ExPropType type) override;

    // Links. `link` is a record of this part, as in part.AttachContained(part.x.link, ...).

    /// Makes `unit` compute the property. Null, and `unit` is dropped, if the property has a link already.
    template <class Unit>
    Unit* AttachContained(EXPROPERTY& link, std::unique_ptr<Unit> unit)
    {
        if (link.IsPropertyRelated() || !unit)
            return nullptr;
        link.SetContainUnit(unit.get());
        return static_cast<Unit*>(contained.emplace_back(std::move(unit)).get());
    }
    UnitPtr DetachContained(EXPROPERTY& link);
    bool DeleteContained(EXPROPERTY& link) { return DetachContained(link) != nullptr; }
    /// Makes the property follow one of `unit`. Refused while a contained unit computes it.
    bool SetLink(EXPROPERTY& link, CUnit& unit, int index, ExPropType type = ExPropType::Own);
    /// Refused while a contained unit computes the property.
    bool ClearLink(EXPROPERTY& link);
    /// The variable that the link contains; a link without one gets a new bit of the PLC.
    CUnitActVar& GetBitVariable(EXPROPERTY& link);
    /// Makes the link contain a copy of `variable`, or nothing for null.
    void SetVariable(EXPROPERTY& link, const CUnitActVar* variable);
    CUnitActVar& GetControlObject() { return GetBitVariable(control.link); }
    void RemoveControlObject() { DeleteContained(control.link); }

    // Published properties. A combined index counts a unit's own properties first, then its published ones.

    /// Null for an index outside the list.
    HAVEDPROPERTY* GetPublished(int index) const;
    /// Without regard to case; -1 if there is none.
    int FindPublished(const QString& name) const;
    CVariantData GetPublishedValue(int index) const override;
    /// The value of the first member that has one other than -1, read through its link; else -1.
    int GetPublishedInt(int index) const;
    int GetPublishedIntByName(const QString& name) const { return GetPublishedInt(FindPublished(name)); }
    /// The same without regard to links.
    int GetPublishedRaw(int index) const;
    int GetPublishedRawByName(const QString& name) const { return GetPublishedRaw(FindPublished(name)); }
    /// Sets every member, then calls OnChanged.
    bool SetPublished(int index, int value);
    bool SetPublishedByName(const QString& name, int value) { return SetPublished(FindPublished(name), value); }
    bool SetPublishedName(int index, const QString& name);
    CUnit* GetPublishedContainedByName(const QString& name) const;
    CUnit* GetPublishedLinkUnitByName(const QString& name) const;

    /// Adds a member to the property of that name, which is made if there is none and `kind` is set.
    bool AddPublishedMember(const QString& name, PROPERTYTYPE kind, CUnit& unit, int propertyIndex,
                            ExPropType type = ExPropType::Own);
    /// Index -1 makes a new property.
    bool AddPublishedMemberAt(CUnit& unit, int propertyIndex, ExPropType type, int index);
    /// `member` counts children from 1 and contained units from -1. An index past the end makes a new property.
    /// Answers the property's index, or -1.
    int PublishMemberProperty(int index, int member, int combinedIndex);
    bool SetPublishedLink(int index, CLinkTarget* unit, const EXPROPERTY* record, ExPropType type) override;
    /// A null unit unlinks.
    bool SetPublishedLinkTo(int index, CUnit* unit, int propertyIndex, ExPropType type);
    bool LinkPublishedTo(int index, CUnit* unit, int combinedIndex);
    /// Makes `unit`, which some part of the tree owns, compute the property and all its members.
    bool SetPublishedContained(int index, CUnit* unit);
    /// Refused while a contained unit computes the property.
    bool RemovePublished(int index);
    void ClearAllPublished(bool recursive);

    // Geometry. What answers a bool answers whether the part was changed.

    /// Read through the links; not normalised.
    Rect GetRect() const;
    QPoint GetPosition() const { return {x.Get(), y.Get()}; }
    QPoint GetBottomRight() const { return GetRect().BottomRight(); }
    /// Without regard to links; normalised.
    Rect GetStoredRect() const;
    /// Sets the four values and nothing else.
    void SetStoredRect(const Rect& rect);
    void SetLocked(bool lock, bool recursive);

    virtual bool MoveBy(int dx, int dy, bool force = false);
    /// These two answer false only for a lock.
    bool MoveByOffset(QPoint offset, bool force = false);
    bool MoveTo(QPoint position, bool force = false);
    virtual void PushPositionToContained();
    virtual bool SetRect(const Rect& rect);
    /// `growX` and `growY` are the growth: 0 keeps the size, 1 doubles it.
    virtual bool Scale(QPoint origin, const Rect& reference, double growX, double growY, bool free);
    virtual bool ScaleBy(double factorX, double factorY, double factorWidth, double factorHeight);
    /// Notes the relative geometry; by default against the part's own rectangle.
    virtual void BeginScale(std::optional<Rect> reference = {});
    void BeginScaleMode(bool free, std::optional<Rect> reference = {});
    /// Scales by factors, with no relative geometry noted, as a new unit does.
    void ForgetScaleMode()
    {
        freeScaling = true;
        m_relative = {};
    }
    virtual void EnsureMinimumSize();
    virtual void ClampInto(const Rect& bounds);
    void FitToChildren();

    bool IsInside(const Rect& rect) const;
    /// Unless forced, only a marked part can be hit.
    virtual bool HitTest(QPoint point, bool force) const;
    CUnit* FindUnitAt(QPoint point, bool deep);

    virtual std::unique_ptr<CTrackerBase> CreateTracker() const;
    virtual std::unique_ptr<CFocusBase> CreateFocusRect() const;
    virtual bool SetRectFromTracker(const CTrackerBase& tracker);

    // Appearance.

    /// Draws the preview, unless the part is hidden. The painter's state is kept.
    void Draw(QPainter& painter) const;
    /// Renders again what the part keeps as a picture.
    virtual void RenderBitmap() {}
    /// To be called after fields were set from outside.
    virtual void OnChanged();
    virtual bool HasPictures() const;
    virtual std::optional<TextColors> GetTextColors() const;
    virtual void SetTextColors(TextColors colors);
    virtual std::optional<FontRecord> GetFont() const;
    virtual void SetFont(const FontRecord& font);
    /// Brings every colour to one that the panel can show.
    virtual void ConvertColors();
    [[nodiscard]] ColorRef ConvertColor(ColorRef color) const;
    /// Shows the dialog of the kind's plug-in or the class's own sheet; false if there is neither.
    bool ShowProperty(QWidget* parent);

    // Variables.

    /// Each register once, system registers left out.
    virtual void CollectVariables(std::vector<CUnitActVar*>& variables);
    /// The addresses that one copy of the part takes.
    int GetVarSpace();
    /// Fits the variables on `links`, or all of them, to their devices.
    virtual void OnDevicesChanged(FitFlags flags, const std::vector<int>* links = nullptr);
    /// Fits the variables to their devices; one that has none goes to `defaultLink`.
    virtual void OnDeviceRenumbered(int defaultLink, FitFlags flags);
    /// Shifts the addresses; with `carry`, the sub-address where there is one.
    virtual void OnVariablesChanged(bool carry, int delta);
    virtual void RenameVariables(const CUnitActVar& from, const CUnitActVar& to);

protected:
    CUnit(CUnitOwner& owner, InsertCommand command);

    /// What a part of the class is called while it has no kind.
    virtual QString GetClassName() const = 0;
    /// The own properties; by default x, y, height and width.
    virtual void DescribeProperties(CPropertyTable& table);
    /// x, y, height and width under other names.
    void DescribeGeometry(CPropertyTable& table, const std::array<QString, 4>& names,
                          PROPERTYTYPE sizeKind = PROPERTYTYPE::Coord);
    void DescribeControl(CPropertyTable& table);

    virtual void OnDraw(QPainter& painter) const = 0;
    /// Whether Draw draws anything.
    virtual bool IsShown() const { return visible; }
    /// A label, by default the kind name, in a frame, for a part that has nothing else to show.
    void DrawPlaceholder(QPainter& painter, PenStyle frame, const QString& label = {}) const;
    QSize MeasureKindName() const;
    /// A tracker that moves the part and doesn't resize it.
    std::unique_ptr<CTrackerBase> CreateMoveTracker() const;
    /// Takes the tracker's corner and the size of the kind name.
    bool PlaceAtTracker(const CTrackerBase& tracker);
    /// PushPositionToContained with another point than the corner.
    void PushPosition(QPoint position);
    RelativeGeometry& Relative() { return m_relative; }

    /// `self` is this part: by dropping it, an override dissolves.
    virtual UnitPtr OnRegroup(UnitPtr self) { return self; }
    virtual void OnUngroup(UnitPtr self, UnitList& parts) { parts.push_back(std::move(self)); }

private:
    struct AttachedNodes;

    void SerializePublished(CPartArchive& ar);
    void SerializeAttached(CPartArchive& ar);
    void LoadOld(CPartArchive& ar);
    void ShareAttachedOf(const CUnit& original);

    CUnitOwner& m_owner;
    InsertCommand m_command;
    PartKind m_kind = PartKind::None;
    uint16_t m_layoutVersion = 0xFFFF;
    int32_t m_flags = 0;
    RelativeGeometry m_relative;
    std::shared_ptr<AttachedNodes> m_attached;
};
