#pragma once

#include "Dll/PlavExLib/VariantData.h"

#include <memory>
#include <optional>
#include <vector>

class CUnit;
class EXPROPERTY;

/// Which of a part's two lists of properties is meant.
enum class ExPropType { None = 0, Own = 1, Published = 2 };

/// What a property means to the user. Only properties of one kind are offered for linking to each other.
enum class PROPERTYTYPE : int32_t {
    Unset = -1,
    Color = 0,
    Coord = 1,
    MultiState = 2,
    LineStyle = 3,
    LineWidth = 4,
    AlignHor = 5,
    AlignVer = 6,
    Enum = 7,
    Text = 8,
    Bool = 9,
    Int = 10,
    Asc = 11,
    Font = 12,
    TextMode = 13,
    TextType = 14,
    Index = 15,
};

/// What links need of a part. CUnit is its only implementation.
class CLinkTarget
{
public:
    CLinkTarget() = default;
    virtual ~CLinkTarget();
    Q_DISABLE_COPY_MOVE(CLinkTarget)

    /// The value that the part computes, as far as the editor can know it.
    virtual CVariantData Evaluate() const = 0;
    virtual CVariantData GetOwnValue(int index) const = 0;
    virtual CVariantData GetPublishedValue(int index) const = 0;
    /// -1 if `record` is none of the part's links of that type.
    virtual int GetPropertyIndex(const EXPROPERTY* record, ExPropType type) const = 0;
    virtual EXPROPERTY* GetPropertyLink(int index, ExPropType type) = 0;
    virtual bool SetPublishedLink(int index, CLinkTarget* unit, const EXPROPERTY* record, ExPropType type) = 0;

private:
    friend class CUnitRef;
    std::shared_ptr<CLinkTarget*> m_identity;
};

/// Names a part without owning it, and turns null when the part is deleted. Pages and plug-ins rebuild part trees
/// freely, so a link must survive the loss of its target.
class CUnitRef
{
public:
    CUnitRef(CLinkTarget* unit = nullptr);

    CLinkTarget* Get() const { return m_identity ? *m_identity : nullptr; }

private:
    std::shared_ptr<CLinkTarget*> m_identity;
};

/// Where a property's value comes from: nowhere (it is fixed), a sub-part that the part contains, or a property of
/// another part of the same tree.
class EXPROPERTY
{
public:
    bool IsLink() const { return m_linkUnit.Get() != nullptr; }
    bool IsContain() const { return m_container.Get() != nullptr; }
    bool IsPropertyRelated() const { return IsLink() || IsContain(); }
    bool IsSelfProperty() const { return m_type != ExPropType::Published; }

    /// Null also if the part isn't a `Unit`.
    template <class Unit = CUnit>
    Unit* GetContainUnit() const
    {
        return dynamic_cast<Unit*>(m_container.Get());
    }
    template <class Unit = CUnit>
    Unit* GetLinkUnit() const
    {
        return dynamic_cast<Unit*>(m_linkUnit.Get());
    }
    /// The index of the property that this one follows, in the link unit; -1 when not linked.
    int GetPropertyIndex() const;

    void Reset() { *this = {}; }
    /// Only names the container: CUnit::AttachContained also takes it into the part.
    void SetContainUnit(CLinkTarget* unit) { m_container = unit; }
    /// Follows `target`, a link record of `unit`. A contained property refuses all but (null, null, None).
    bool SetFpLink(CLinkTarget* unit, const EXPROPERTY* target, ExPropType type);

    /// The value of the source. Of type None without a source, and NoValue for links that run in a circle.
    CVariantData GetResultEx() const;

    /// The source's value if the editor can know it, else `stored`.
    template <PropertyWord T>
    T GetValue(T stored) const
    {
        return TryGetValue(stored).value_or(stored);
    }
    QString GetValue(const QString& stored) const { return GetResultEx().GetText(stored); }

    /// Like GetValue, but nothing if the source has its value only while the panel runs.
    template <PropertyWord T>
    std::optional<T> TryGetValue(T stored) const
    {
        const CVariantData result = GetResultEx();
        if (result.GetType() == ValueType::NoValue)
            return std::nullopt;
        return FromBits<T>(result.GetBits(ToBits(stored)));
    }

    /// GetValue, after which a link that gave nothing, or a value of exactly the type `own`, is dropped.
    template <PropertyWord T>
    T TakeValue(T stored, ValueType own = ValueType::Int)
    {
        const CVariantData result = GetResultEx();
        if (const ValueType type = result.GetType();
            type == own || type == ValueType::None || type == ValueType::NoMember)
            Reset();
        return FromBits<T>(result.GetBits(ToBits(stored)));
    }

private:
    CUnitRef m_linkUnit;
    CUnitRef m_container;
    ExPropType m_type = ExPropType::Own;
    const EXPROPERTY* m_target = nullptr; // only ever compared, since it may be gone
};

/// A property's stored value together with its link.
template <class T>
struct Linked
{
    T value{};
    EXPROPERTY link;

    /// The value to preview: that of the link if the editor can know it, else the stored one.
    T Get() const { return link.GetValue(value); }
    /// Nothing if the value is known only while the panel runs.
    std::optional<T> TryGet() const { return link.TryGetValue(value); }
    /// TryGet for a word whose 32 bits hold a float.
    std::optional<float> TryGetFloat() const { return link.TryGetValue(FromBits<float>(ToBits(value))); }
    bool IsRelated() const { return link.IsPropertyRelated(); }
};

/// Whether any of these properties has a link.
template <class... T>
bool AnyRelated(const Linked<T>&... properties)
{
    return (properties.IsRelated() || ...);
}

/// One property of a member part that stands behind a published property.
class MEMPROPERTY
{
public:
    /// Type None leaves the record empty.
    void SetSource(CLinkTarget* unit, const EXPROPERTY* property, ExPropType type);
    void SetSource(CLinkTarget& unit, int index, ExPropType type);

    bool IsSelfProperty() const { return m_type != ExPropType::Published; }
    ExPropType GetType() const { return m_type; }
    /// Null once the member is deleted.
    template <class Unit = CUnit>
    Unit* GetFloatUnit() const
    {
        return dynamic_cast<Unit*>(m_unit.Get());
    }
    /// The member property's link record; null if the member or its property is gone.
    EXPROPERTY* GetFloatExProp() const;
    /// -1 if the member or its property is gone.
    int GetPropertyIndex() const;

    /// Makes the member property follow `target`.
    bool SetFpLink(CLinkTarget* unit, const EXPROPERTY* target, ExPropType type) const;

private:
    CUnitRef m_unit;
    ExPropType m_type = ExPropType::Own;
    const EXPROPERTY* m_property = nullptr; // only ever compared, since it may be gone
};

/// Properties of members that a group shows as one of its own, under one name.
struct HAVEDPROPERTY
{
    QString name;
    PROPERTYTYPE type = PROPERTYTYPE::Unset;
    std::vector<MEMPROPERTY> members;
    EXPROPERTY link;

    void AddFloatProperty(CLinkTarget& unit, int index, ExPropType propertyType);
    /// Makes this property and all its members follow `target`.
    void SetFpLink(CLinkTarget* unit, const EXPROPERTY* target, ExPropType targetType);
};
