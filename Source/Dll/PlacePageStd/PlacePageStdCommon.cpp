#include "Dll/PlacePageStd/PlacePageStdCommon.h"

#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/Sheetry/Property.h"
#include "PlavEx/parts/UnitActVar.h"
#include "PlavEx/tree/UserMode.h"

namespace {

/// The number format of the register that moves a part.
class CPageType : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageType)

public:
    explicit CPageType(CPositionLink& link) : CFormPage(tr("Format")), m_link(link), m_format(link.format)
    {
        Group(tr("Format"))
            .Radios(m_format, {{tr("&Dec"), OperandFormat::Dec},
                               {tr("&Float"), OperandFormat::Float},
                               {tr("&Hex"), OperandFormat::Hex},
                               {tr("&Unsigned"), OperandFormat::Unsigned}});
    }

protected:
    bool OnApply() override
    {
        m_link.format = m_format;
        return true;
    }

private:
    CPositionLink& m_link;
    OperandFormat m_format;
};

bool ChoosePositionLink(CPositionLink& link)
{
    CProperty sheet(CPlacePageStdCommon::tr("Animation"));
    sheet.Add<CObjPageCommon>().AddItem(*link.variable).AddStation().AddDataType();
    sheet.Add<CPageType>(link);
    sheet.DoModal();
    link.edited = link.edited || sheet.WasApplied();
    return sheet.WasApplied();
}

} // namespace

CPlacePageStdCommon::CPlacePageStdCommon(CUnit& part)
    : CFormPage(tr("Position")), m_part(part), m_xLink(part, part.x.link, UnitFlag::PushesX),
      m_yLink(part, part.y.link, UnitFlag::PushesY)
{
    CForm& rectangle = Columns(2);
    CForm& position = rectangle.Group(tr("Position"));
    position.Number(tr("&X"), m_x.value);
    position.Number(tr("&Y"), m_y.value);
    CForm& size = rectangle.Group(tr("Size"));
    size.Number(tr("&Width"), m_width.value);
    size.Number(tr("&Height"), m_height.value);

    CForm& animation = Group(tr("Animal"), 2);
    AddLink(animation, tr("Hori&zontal"), m_xLink);
    AddLink(animation, tr("&Vertical"), m_yLink);

    CForm& flags = Row();
    flags.Check(tr("&Lock"), m_locked.value);
    if (IsUserMode2()) {
        flags.Check(tr("Zoom Ratio"), m_zoomRatio.value);
        flags.Check(tr("Hit"), m_hit.value);
    }
}

void CPlacePageStdCommon::AddLink(CForm& form, const QString& text, CPositionLink& link)
{
    form.Check(text, link.used).OnChange([&link] { link.edited = true; });
    CField& button =
        form.Chooser(
                {}, [&link] { return link.variable->GetText(); }, [&link] { return ChoosePositionLink(link); })
            .Named(tr("%1 register").arg(text))
            .VisibleWhen(link.used);
    QSizePolicy policy = button.Widget().sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    button.Widget().setSizePolicy(policy);
}

CPlacePageStdCommon& CPlacePageStdCommon::FollowLayout(std::function<Rect()> laidOut,
                                                       std::function<void(const Rect&)> place)
{
    m_laidOut = std::move(laidOut);
    m_place = std::move(place);
    return *this;
}

void CPlacePageStdCommon::OnInitDialog()
{
    m_xLink.Read();
    m_yLink.Read();
}

void CPlacePageStdCommon::OnSetActive()
{
    FollowPart();
}

bool CPlacePageStdCommon::OnApply()
{
    FollowPart();
    m_xLink.Write();
    m_yLink.Write();

    if (std::array{m_x.value, m_y.value, m_width.value, m_height.value} != Followed()) {
        const auto farEdge = [](qint64 start, qint64 extent) {
            return static_cast<int>(std::clamp<qint64>(start + extent, INT32_MIN, INT32_MAX));
        };
        const Rect typed{m_x.value, m_y.value, farEdge(m_x.value, m_width.value), farEdge(m_y.value, m_height.value)};
        if (m_place) {
            m_place(typed);
        } else {
            m_part.locked = false;
            m_part.SetRect(typed);
        }
    }
    m_part.PushPositionToContained();
    m_part.locked = m_locked.value;
    m_part.marked = m_hit.value;
    if (m_zoomRatio.value == m_part.freeScaling)
        m_part.BeginScaleMode(!m_zoomRatio.value);
    FollowPart();
    return true;
}

std::array<int, 4> CPlacePageStdCommon::Followed() const
{
    if (!m_laidOut)
        return {m_part.x.value, m_part.y.value, m_part.width.value, m_part.height.value};
    const Rect rect = m_laidOut();
    return {rect.left, rect.top, rect.Width(), rect.Height()};
}

void CPlacePageStdCommon::FollowPart()
{
    const std::array<int, 4> rect = Followed();
    m_x.Follow(rect[0]);
    m_y.Follow(rect[1]);
    m_width.Follow(rect[2]);
    m_height.Follow(rect[3]);
    m_locked.Follow(m_part.locked);
    m_zoomRatio.Follow(!m_part.freeScaling);
    m_hit.Follow(m_part.marked);
    m_xLink.Follow();
    m_yLink.Follow();
}
