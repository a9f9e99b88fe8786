#include "PlavEx/display/shapes/UnitPaint.h"

#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/UnitOwner.h"

namespace {

template <class Fill>
auto FillSettingsOf(const CUnitPaint& shape)
{
    const Fill* fill = shape.FindFill<Fill>();
    return fill ? fill->settings : decltype(fill->settings){};
}

} // namespace

CUnitPaint::CUnitPaint(CUnitOwner& owner, InsertCommand command)
    : CUnit(owner, command), m_fill(std::make_unique<CPaintSolid>()), m_fillPicture(&owner.GetRoot())
{}

template <class Fill>
Fill& CUnitPaint::UseFill()
{
    fillFlag.value = true;
    if (!FindFill<Fill>())
        m_fill = std::make_unique<Fill>();
    return *FindFill<Fill>();
}

void CUnitPaint::SetSolidFill(ColorRef color)
{
    ResetFill();
    UseFill<CPaintSolid>().color.value = color;
}

void CUnitPaint::SetDotFill(int density)
{
    UseFill<CPaintDot>().density = density;
    RenderBitmap();
}

void CUnitPaint::SetMeekFill(const MeekFill& meek)
{
    CPaintMeek& fill = UseFill<CPaintMeek>();
    fill.color.value = meek.color;
    fill.percent = meek.percent;
    RenderBitmap();
}

void CUnitPaint::SetHatchFill(const HatchFill& hatch)
{
    UseFill<CPaintHatch>().settings = hatch;
    RenderBitmap();
}

void CUnitPaint::SetLinearFill(const LinearFill& linear)
{
    UseFill<CPaintLinear>().settings = linear;
    RenderBitmap();
}

void CUnitPaint::SetCentreFill(const CentreFill& centre)
{
    UseFill<CPaintCenterar>().settings = centre;
    RenderBitmap();
}

void CUnitPaint::ResetFill()
{
    fillFlag.value = false;
    m_fill = std::make_unique<CPaintSolid>();
    RenderBitmap();
}

ColorRef CUnitPaint::GetSolidFill() const
{
    return HasPlainFill() ? SolidFillColor().value : kWhite;
}

int CUnitPaint::GetDotFill() const
{
    const auto* dot = FindFill<CPaintDot>();
    return dot ? dot->density : 0;
}

MeekFill CUnitPaint::GetMeekFill() const
{
    const auto* meek = FindFill<CPaintMeek>();
    return meek ? MeekFill{meek->color.value, meek->percent} : MeekFill{};
}

HatchFill CUnitPaint::GetHatchFill() const
{
    return FillSettingsOf<CPaintHatch>(*this);
}

LinearFill CUnitPaint::GetLinearFill() const
{
    return FillSettingsOf<CPaintLinear>(*this);
}

CentreFill CUnitPaint::GetCentreFill() const
{
    return FillSettingsOf<CPaintCenterar>(*this);
}

Linked<ColorRef>& CUnitPaint::SolidFillColor()
{
    auto* solid = FindFill<CPaintSolid>();
    return solid ? solid->color : m_noSolidColor;
}

ColorRef CUnitPaint::MeekBlendColor(ColorRef color, int percent) const
{
    if (percent == 0)
        return color;
    percent = std::clamp(percent, -100, 100);
    const auto blend = [percent](int level) { return level + percent * (percent > 0 ? 255 - level : level) / 100; };
    return ConvertColor(Rgb(blend(RedOf(color)), blend(GreenOf(color)), blend(BlueOf(color))));
}

ColorRef CUnitPaint::EffectiveFrameColor() const
{
    return MeekBlendColor(frameColor.Get(), fillFlag.value ? GetMeekFill().percent : 0);
}

ColorRef CUnitPaint::EffectiveFillColor() const
{
    if (!fillFlag.value)
        return frameColor.value;
    return HasPlainFill() ? MeekBlendColor(SolidFillColor().Get(), GetMeekFill().percent) : kBlack;
}

void CUnitPaint::ConvertColors()
{
    CUnit::ConvertColors();
    frameColor.value = ConvertColor(frameColor.value);
    m_preview = {};
}

void CUnitPaint::Serialize(CPartArchive& ar)
{
    constexpr int kLastVersionWithoutFill = 2;
    constexpr auto kNoStyle = static_cast<PenStyle>(-1);

    CUnit::Serialize(ar);
    const int version = ar.OldClassVersion();
    ar.Color(frameColor.value);
    ar.I32(frameStyle.value);
    if (ar.IsLoading() && frameStyle.value == kNoStyle)
        frameStyle.value = PenStyle::Solid;
    ar.U8(frameWidth.value);
    if (version == kLastVersionWithoutFill)
        ar.Raw().Skip(sizeof(int32_t));
    else if (version > kLastVersionWithoutFill)
        SerializeFill(ar, version);
    ar.Link(frameColor.link);
    ar.Link(frameStyle.link);
    ar.Link(frameWidth.link);
    if (!ar.IsOld() && !ar.Raw().Has(SerialFlags::PartBuffer))
        m_fillPicture.Serialize(ar.Raw());
}

void CUnitPaint::SerializeFill(CPartArchive& ar, int shapeVersion)
{
    FillKind kind = GetFillKind();
    ar.U8(kind);
    if (ar.IsLoading())
        m_fill = CPaintBase::Create(kind);
    m_fill->Serialize(ar, shapeVersion);
    ar.U8(fillFlag);
}

void CUnitPaint::UseOldFillKind(FillKind kind)
{
    if (kind != GetFillKind())
        m_supersededFill = std::exchange(m_fill, CPaintBase::Create(kind));
}

void CUnitPaint::SetOldFillParameter(int parameter)
{
    if (auto* dot = FindFill<CPaintDot>())
        dot->density = parameter;
    else if (auto* meek = FindFill<CPaintMeek>())
        meek->percent = parameter;
}

void CUnitPaint::DescribeProperties(CPropertyTable& table)
{
    DescribeGeometry(table, {tr("Hor Coord"), tr("Ver Coord"), tr("Height"), tr("Width")}, PROPERTYTYPE::Int);
}

void CUnitPaint::OnChanged()
{
    CUnit::OnChanged();
    RenderBitmap();
}

bool CUnitPaint::Scale(QPoint origin, const Rect& reference, double growX, double growY, bool free)
{
    if (!CUnit::Scale(origin, reference, growX, growY, free))
        return false;
    RenderBitmap();
    return true;
}

void CUnitPaint::OnDraw(QPainter& painter) const
{
    if (!IsFilled()) {
        DrawShape(painter, GetRect(), LinePen(EffectiveFrameColor(), frameWidth.Get(), frameStyle.value), {});
    } else if (HasPlainFill()) {
        DrawShape(painter, GetRect(), LinePen(EffectiveFrameColor(), frameWidth.value, frameStyle.value),
                  ToQColor(EffectiveFillColor()));
    } else if (IsPictureFill()) {
        DrawFillPicture(painter);
    }
}
