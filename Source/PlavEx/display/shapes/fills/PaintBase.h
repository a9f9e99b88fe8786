#pragma once

#include "Platform/Rect.h"
#include "PlavEx/display/shapes/fills/FillSettings.h"
#include "PlavEx/parts/PropertyTable.h"

#include <QCoreApplication>

#include <optional>

class CPartArchive;
class QBrush;
class QImage;

/// The interior of a drawn shape. The base itself stands for a stored kind that is unknown, and fills nothing.
class CPaintBase
{
    Q_DECLARE_TR_FUNCTIONS(CPaintBase)

public:
    /// A fill of that kind with its defaults.
    static std::unique_ptr<CPaintBase> Create(FillKind kind);

    explicit CPaintBase(FillKind kind) : m_kind(kind) {}
    virtual ~CPaintBase() = default;
    Q_DISABLE_COPY_MOVE(CPaintBase)

    FillKind GetKind() const { return m_kind; }
    /// A panel can draw it with a plain colour.
    bool IsPlain() const { return m_kind == FillKind::Solid || m_kind == FillKind::Meek; }
    /// A panel gets it as a rendered picture.
    bool IsPicture() const { return !IsPlain() && m_kind <= FillKind::Centre; }

    /// `shapeVersion` is that of the old shape record around it; see CPartArchive::OldClassVersion.
    virtual void Serialize(CPartArchive&, int /*shapeVersion*/) {}
    /// Appends the colours, which can be linked.
    virtual void DescribeColors(CPropertyTable&) {}
    /// The picture for a shape with that rectangle. It covers the whole rectangle: a mask cuts the shape out. With a
    /// `piece`, counted from the rectangle's top left corner, only that piece of it, as it stands in the whole.
    QImage Render(const Rect& bounds, const std::optional<Rect>& piece = std::nullopt) const;

protected:
    static constexpr int kFirstVersionWithLinks = 4;

    /// For a picture whose top left corner is (0, 0).
    virtual QBrush GetBrush(const Rect& bounds) const;

private:
    FillKind m_kind;
};

/// One colour.
class CPaintSolid : public CPaintBase
{
public:
    explicit CPaintSolid(FillKind kind = FillKind::Solid) : CPaintBase(kind) {}

    Linked<ColorRef> color{kWhite};

    void Serialize(CPartArchive& ar, int shapeVersion) override;
    void DescribeColors(CPropertyTable& table) override;
};

/// Black dots on white. It has a colour, but isn't drawn with it.
class CPaintDot : public CPaintSolid
{
public:
    static constexpr int kMinDensity = 1;
    static constexpr int kMaxDensity = 8;

    CPaintDot() : CPaintSolid(FillKind::Dot) {}

    /// The dots in each cell of 3 by 3 pixels.
    int32_t density = 0;

    void Serialize(CPartArchive& ar, int shapeVersion) override;

protected:
    QBrush GetBrush(const Rect& bounds) const override;
};

/// A lightened or darkened colour. The shape's frame changes with it.
class CPaintMeek : public CPaintSolid
{
public:
    CPaintMeek() : CPaintSolid(FillKind::Meek) {}

    int32_t percent = 0;

    void Serialize(CPartArchive& ar, int shapeVersion) override;
    void DescribeColors(CPropertyTable& table) override;
};

/// A two-colour pattern.
class CPaintHatch : public CPaintBase
{
public:
    CPaintHatch() : CPaintBase(FillKind::Hatch) {}

    HatchFill settings;
    EXPROPERTY foreLink;
    EXPROPERTY backLink;

    void Serialize(CPartArchive& ar, int shapeVersion) override;
    void DescribeColors(CPropertyTable& table) override;

protected:
    QBrush GetBrush(const Rect& bounds) const override;
};

/// A straight gradient through two to five colours.
class CPaintLinear : public CPaintBase
{
public:
    CPaintLinear() : CPaintBase(FillKind::Linear) {}

    LinearFill settings;
    std::array<EXPROPERTY, LinearFill::kMaxColors> colorLinks;

    void Serialize(CPartArchive& ar, int shapeVersion) override;
    void DescribeColors(CPropertyTable& table) override;

protected:
    QBrush GetBrush(const Rect& bounds) const override;
};

/// A gradient from a point to the border of the shape's rectangle.
class CPaintCenterar : public CPaintBase
{
public:
    CPaintCenterar() : CPaintBase(FillKind::Centre) {}

    CentreFill settings;
    EXPROPERTY centreLink;
    EXPROPERTY surroundLink;

    void Serialize(CPartArchive& ar, int shapeVersion) override;
    void DescribeColors(CPropertyTable& table) override;

protected:
    QBrush GetBrush(const Rect& bounds) const override;
};
