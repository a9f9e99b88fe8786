/*
 * Stores, downloads and draws a key that is either a touch area or one of the panel's own keys, as
 * touchKey decides. That choice sets the code of the downloaded record and the field after the
 * position. The index of a child gives it its role, so drawing picks a look by index.
 */
#include "PlavEx/display/containers/UnitKey.h"

#include "Platform/Figures.h"
#include "PlavEx/display/containers/UnitNop.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/PreviewState.h"
#include "PlavEx/parts/RecordWriter.h"

void CUnitKey::Serialize(CPartArchive& ar)
{
    CUnit::Serialize(ar);
    ar.OldClassVersion();
    ar.U8(touchKey, keyState, keyCode);
    if (ar.IsLoading() && HasKind())
        visible = true;
    // Keys had the control value before it moved into the common record.
    if (!ar.IsOld() && !ar.Since(104))
        ar.I32(control);
    // Archives from before 115 lack both fields, so these keep the values the key was constructed
    // with, such as 1 for operating.
    if (ar.Since(115)) {
        ar.U8(operating);
        ar.I32(delayTime);
    }
}

void CUnitKey::WriteDownload(CRecordWriter& out) const
{
    out.Begin(touchKey ? PanelCode::TouchKey : PanelCode::PanelKey);
    out.Position();
    if (touchKey)
        out.Size();
    else
        out.U8(keyCode);
    out.Link(control.link);
    out.Link(operating.link);
    out.I32(delayTime);
}

bool CUnitKey::IsDynamic() const
{
    // A link on the key code matters only for a panel key, since the record of a touch key doesn't
    // contain the code.
    return HasGeometryLinks() || AnyRelated(control, operating, delayTime) || (!touchKey && keyCode.IsRelated());
}

void CUnitKey::DescribeProperties(CPropertyTable& table)
{
    DescribeGeometry(table, {tr("Left coord of the touch keys"), tr("Top coord of the touch keys"),
                             tr("Right Coord of the touch key"), tr("Bottom Coord of the touch key")});
    table.Add(tr("Key state"), PROPERTYTYPE::Bool, keyState).Types(ValueType::Int, ValueType::NoValue);
    table.Add(tr("Enter key code"), PROPERTYTYPE::Int, keyCode);
    DescribeControl(table);
    table.Add(tr("Operating"), PROPERTYTYPE::Bool, operating);
    table.Add(tr("Delay Time"), PROPERTYTYPE::Int, delayTime);
}

void CUnitKey::OnDraw(QPainter& painter) const
{
    // The placeholder is only for a key without children. If just the look for the previewed state
    // is missing, nothing is drawn.
    if (children.empty())
        DrawPlaceholder(painter, PenStyle::Dash);
    else if (const CUnit* look = GetChild(Preview().stateOn ? kPressedLook : kReleasedLook))
        look->Draw(painter);
}

UnitPtr CUnitKey::OnRegroup(UnitPtr self)
{
    // The key itself stays even if it has no children, because it still reacts without a look.
    CUnitNop::RegroupInPlace(children);
    return self;
}
