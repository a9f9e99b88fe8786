/*
 * Edits the aspect of a part on a preview, a clone cut down to the aspect holder and a sample
 * text. Changes of figure, colour, visibility and text format go to the preview alone, and
 * ApplyAspect carries figure and visibility over to the part. The text region is shared by both:
 * PlaceSample takes it from the preview and ApplyAspect from the part, so a text of the part is
 * placed after ApplyAspect.
 */
#include "Dll/TextStateGallery/TextGallery.h"

#include "Dll/StateGallery/StateFigure.h"
#include "Dll/TintPage/TintPageCommon.h"
#include "Forms/FormSheet.h"
#include "Forms/controls/PartPreview.h"
#include "PlavEx/display/containers/UnitAlter.h"

namespace {

const QString kAspectColorName = "AspectColor";
const QString kGroundColorName = "GroundColor";

CUnitAlter* AspectHolderOf(const CUnit& part)
{
    return part.GetChild<CUnitAlter>(0);
}

CUnit* AspectFigureOf(const CUnit& part)
{
    const CUnit* holder = AspectHolderOf(part);
    return holder ? holder->GetChild(0) : nullptr;
}

/// Where the part's figure has its place for a text; without `useFigure`, all of the figure.
Rect TextRegionOf(const CUnit& part, bool useFigure)
{
    const CUnit* figure = AspectFigureOf(part);
    if (!figure)
        return part.GetStoredRect();
    // Each of the four values falls back on its own: a figure that publishes only TextXPos gives
    // that, and its own y, width and height for the rest.
    const auto value = [&](const char* name, const Linked<int32_t>& own) {
        const int index = useFigure ? figure->FindPublished(name) : -1;
        return index >= 0 ? figure->GetPublishedInt(index) : own.value;
    };
    return Rect::FromSize(value("TextXPos", figure->x), value("TextYPos", figure->y), value("TextWidth", figure->width),
                          value("TextHeight", figure->height));
}

void ChangeAspect(CUnit& part, const CUnit& figure)
{
    CUnit* holder = AspectHolderOf(part);
    if (!holder)
        return;
    // The copy is scaled to the holder before it is compared, so a mere difference in size doesn't
    // count. An equal figure is left in place, and pointers into it stay valid.
    UnitPtr copy = figure.Clone();
    SetUnitRegion(*copy, holder->GetStoredRect());
    if (const CUnit* present = AspectFigureOf(part); present && copy->IsEqualTo(*present->Clone()))
        return;
    // The figure has to be child 0 of the holder, where AspectFigureOf looks for it, so the old
    // one goes first.
    holder->children.clear();
    holder->AddChild(std::move(copy));
}

bool SetAspectColor(const CUnit& part, const QString& name, ColorRef color)
{
    CUnit* figure = AspectFigureOf(part);
    return figure && figure->SetPublishedByName(name, int(color));
}

} // namespace

// The gallery knows one state, at path {1}, the part's first child. ChooseFigure therefore accepts
// a file with a single figure.
CTextGallery::CTextGallery(CUnit& part, const CUnitText& text)
    : m_part(part), m_gallery(part, {{1}}, "TextExGallery"), m_preview(part.Clone())
{
    // An empty part is left alone, since resizing would give it a null child.
    if (!m_preview->children.empty())
        m_preview->children.resize(1);
    InitColorMember();
    InitSample(text);
}

CTextGallery::~CTextGallery() = default;

void CTextGallery::InitColorMember()
{
    const CUnit* figure = AspectFigureOf(*m_preview);
    const auto read = [figure](const QString& name, ColorRef& color) {
        // A colour that the figure doesn't publish keeps its value: black at first, later that of
        // the figure before.
        if (figure && figure->FindPublished(name) >= 0)
            color = ColorRef(figure->GetPublishedIntByName(name));
    };
    read(kAspectColorName, AspectColor);
    read(kGroundColorName, GroundColor);
}

void CTextGallery::InitSample(const CUnitText& text)
{
    // The preview owns the sample. The pointer survives a change of figure, because ChangeAspect
    // replaces only what is inside the holder.
    m_sample = &m_preview->AddChild(std::make_unique<CUnitText>(m_part.GetOwner()));
    m_sample->CopyTextFrom(text);
    m_sample->leadingZero.value = true;
    SetSampleContent();
    PlaceSample();
}

void CTextGallery::SetSampleContent()
{
    if (m_sample->displayMode == TextMode::Text) {
        m_sample->text.value = QCoreApplication::translate("CTextGallery", "Text");
        m_sample->SetDigits(int(m_sample->text.value.size()), 0);
    } else {
        m_sample->text.value = "0";
    }
}

void CTextGallery::PlaceSample()
{
    m_textRegion = TextRegionOf(*m_preview, IsAspectShown());
    SetTextRegion(*m_sample);
}

void CTextGallery::DrawPreview(QPainter& painter, const QRect& area) const
{
    DrawPartPreview(painter, area, m_preview.get());
}

bool CTextGallery::OnBtnChangeMap()
{
    const UnitPtr figures = m_gallery.ChooseFigure();
    if (!figures)
        return false;
    ChangeAspect(*m_preview, *figures->children.front());
    // The new figure brings its own colours and its own place for the text, so both are read
    // again.
    InitColorMember();
    PlaceSample();
    return true;
}

void CTextGallery::SetColorToColorPage(const CFormPage& page) const
{
    if (auto* colors = page.Sheet()->FindPage<CTintPageCommon>())
        colors->SetTintPage({AspectColor, GroundColor});
}

bool CTextGallery::IsAspectShown() const
{
    const CUnitAlter* holder = AspectHolderOf(*m_preview);
    return holder && holder->current.value == CUnitAlterIf::kTrueBranch;
}

void CTextGallery::OnChkShowAspect(bool show)
{
    if (CUnitAlter* holder = AspectHolderOf(*m_preview))
        holder->current.value = show ? CUnitAlterIf::kTrueBranch : CUnitAlterIf::kFalseBranch;
    // Hiding the figure moves the sample as well, from the figure's place for a text to the whole
    // figure.
    PlaceSample();
}

void CTextGallery::OnChangeTextAlign(HorAlign horizontal, VerAlign vertical)
{
    m_sample->SetAlignment(horizontal, vertical);
}

void CTextGallery::OnChangeDigitalType(OperandFormat format, int digits, int decimals)
{
    m_sample->dataFormat = format;
    m_sample->SetDigits(digits, decimals);
    // This comes last, because for a text it replaces the digits just set by the length of the
    // sample word: "Text" gives 4 digits and no decimals.
    SetSampleContent();
}

bool CTextGallery::SetColorToAspect(ColorRef color)
{
    // The colour is remembered even if the figure doesn't publish it and false is returned.
    AspectColor = color;
    return SetAspectColor(*m_preview, kAspectColorName, color);
}

bool CTextGallery::SetColorToGround(ColorRef color)
{
    GroundColor = color;
    return SetAspectColor(*m_preview, kGroundColorName, color);
}

void CTextGallery::ApplyAspect()
{
    if (const CUnit* figure = AspectFigureOf(*m_preview)) {
        ChangeAspect(m_part, *figure);
        // ChangeAspect deals only with the figure inside the holder, so the visibility is carried
        // over separately.
        AspectHolderOf(m_part)->current.value = AspectHolderOf(*m_preview)->current.value;
    }
    // The text goes where the preview shows it: in the figure's place for a text while the figure is shown, and on
    // the whole figure while it is hidden.
    m_textRegion = TextRegionOf(m_part, IsAspectShown());
}
