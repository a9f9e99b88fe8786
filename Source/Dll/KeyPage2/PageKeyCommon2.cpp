#include "Dll/KeyPage2/PageKeyCommon2.h"

#include "Dll/ObjPage/ObjItem.h"
#include "Dll/PictureLibrary/DlgPictureLibrary.h"
#include "Dll/StateGallery/StateFigure.h"
#include "Dll/TintPage/TintPageCommon.h"
#include "Forms/FormSheet.h"
#include "Forms/controls/Thumbnails.h"
#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/containers/UnitKey.h"
#include "PlavEx/parts/FindUnit.h"
#include "PlavEx/parts/UnitAct.h"

namespace {

constexpr int kHighestPasswordLevel = 9;

/// In the order of the colour page.
QStringList KeyColorNames()
{
    return {CButtonStateGallery::kTextColor, CButtonStateGallery::kKeyColor, CButtonStateGallery::kGroundColor};
}

/// The way from the key to the condition that hides a state.
tagSTATUS_ITEM KeyLookPath(int state, const KeyPageOptions& options)
{
    return options.nestedLooks ? tagSTATUS_ITEM{state + 1, 1} : tagSTATUS_ITEM{state + 1};
}

std::vector<tagSTATUS_ITEM> KeyFigurePaths(const KeyPageOptions& options)
{
    std::vector<tagSTATUS_ITEM> paths;
    for (const int state : {CUnitKey::kReleasedLook, CUnitKey::kPressedLook})
        paths.emplace_back(KeyLookPath(state, options)).push_back(1);
    return paths;
}

} // namespace

CPageKeyCommon2::CPageKeyCommon2(CUnitKey& key, const KeyPageOptions& options)
    : CFormPage(tr("Button")), coilControl(key, key.control.link, ObjectKind::Bit),
      coilEnable(key, key.operating.link, ObjectKind::Bit),
      delayRegister(key, key.delayTime.link, ObjectKind::Register), m_key(key), m_options(options),
      m_gallery(key, KeyFigurePaths(options)), m_text(key.GetPanel())
{
    InitKey();
    CForm& looks = Columns(2);
    AddFigureControls(looks.Group(tr("Aspect")));
    AddTextControls(looks.Group(tr("Label")).EnabledWhen([this] { return !m_hidden; }));
    CForm& behavior = Columns(2);
    AddKeyTypeControls(behavior.Group(tr("Key Type")));
    AddGuardControls(behavior.Group(tr("Control")));
}

void CPageKeyCommon2::InitKey()
{
    m_delayTime = m_key.delayTime.value;
    m_delayOn = m_delayTime > 0 || delayRegister.used;

    if (!m_key.touchKey) {
        m_keyType = KeyType::Membrane;
        m_panelKey = std::max(0, m_key.GetPanel().FindKeyOfCode(m_key.keyCode.value));
    }

    const CUnit* figure = m_gallery.GetStatusGroup(CUnitKey::kReleasedLook);
    if (const CUnitText* text = GetStateText(figure)) {
        m_showText = GetTextCondition(figure)->current.value == CUnitAlterIf::kTrueBranch;
        m_hAlign = text->hAlign.value;
        m_vAlign = text->vAlign.value;
        m_text.SetLanguageInfo(*text);
    }
    if (const CUnitAlter* look = GetKeyHideIf(CUnitKey::kReleasedLook))
        m_hidden = look->current.value == CUnitAlterIf::kFalseBranch;
    if (const int32_t* level = GetPasswordLevel(); level && *level != 0) {
        m_passwordOn = true;
        m_passwordLevel = *level;
    }
}

void CPageKeyCommon2::AddFigureControls(CForm& form)
{
    constexpr QSize kPreviewSize(200, 110);
    const auto isShown = [this] { return !m_hidden; };
    form.Preview(kPreviewSize, [this](QPainter& painter, const QRect& area) {
        m_gallery.DrawStatus(painter, area, m_previewedState);
    });
    form.Radios(m_previewedState, {tr("Released"), tr("Pressed")}).EnabledWhen(isShown).ViewOnly();
    CForm& buttons = form.Row();
    buttons.Button(tr("&Change"), [this] { OnChangeMap(); }).EnabledWhen(isShown);
    buttons.Button(tr("C&ustom"), [this] { OnBtnAddBmp(); });
    buttons.Button(tr("&Save"), [this] { m_gallery.OnFigureSave(); });
    form.Check(tr("Key Hide"), m_hidden);
}

void CPageKeyCommon2::AddTextControls(CForm& form)
{
    form.OnChange([this] { ShowKeyText(); });
    form.Check(tr("Text"), m_showText);
    CForm& text = form.Column().EnabledWhen(m_showText);
    text.Embed(m_text);
    text.Radios(m_hAlign, {tr("&Left"), tr("&Middle"), tr("&Right")});
    text.Radios(m_vAlign, {tr("&Top"), tr("C&enter"), tr("&Bottom")});
}

void CPageKeyCommon2::AddKeyTypeControls(CForm& form)
{
    form.OnChange([this] { OnSelchangeKeyCode(); });
    form.Radios(m_keyType, {tr("Touch"), tr("Membrane")}).EnabledWhen([this] { return m_key.GetPanel().IsFamilyB(); });
    form.Combo(tr("Code"), m_panelKey, GetKeyComments()).EnabledWhen([this] { return m_keyType == KeyType::Membrane; });
}

void CPageKeyCommon2::AddGuardControls(CForm& form)
{
    std::vector<Choice> levels;
    for (int level = 1; level <= kHighestPasswordLevel; ++level)
        levels.emplace_back(tr("Level%1").arg(level), level);
    CForm& password = form.Columns(2).EnabledWhen([this] { return GetPasswordLevel() != nullptr; });
    password.Check(tr("Password"), m_passwordOn);
    password.Combo({}, m_passwordLevel, levels).Named(tr("Level")).EnabledWhen(m_passwordOn);

    const RegisterOptions options{.caption = tr("Control"),
                                  .setUp = [](CObjItem& item) { item.AddStaticFrame(tr("Control")); }};
    AddOptionalRegister(form, tr("Coil Control"), coilControl, options);
    AddOptionalRegister(form, tr("Enable Control"), coilEnable, options);
    form.Note(tr("The key is locked while this bit is ON.")).VisibleWhen(coilEnable.used);
    form.Check(tr("Delay"), m_delayOn);
    const auto addTime = [this](CForm& row) -> CField& {
        return row.Number({}, m_delayTime, 0, INT32_MAX).Suffix(tr("ms"));
    };
    AddConstantOrRegister(form, tr("Time"), delayRegister, addTime, options).EnabledWhen(m_delayOn);
}

CTintPageCommon& CPageKeyCommon2::AddColorPage()
{
    const QStringList titles{tr("Text color"), tr("Key Color"), tr("Back Color")};
    auto& colors = Sheet()->Add<CTintPageCommon>(m_key.GetPanel());
    for (int entry = 0; entry < titles.size(); ++entry)
        colors.AddItem(titles[entry], [this, entry] { return *GetKeyColor(KeyColorNames()[entry]); });
    colors.OnColorChange([this](ColorRef color, int entry) { OnKeyColorChange(KeyColorNames().value(entry), color); });
    return colors;
}

void CPageKeyCommon2::OnKeyColorChange(const QString& name, ColorRef color)
{
    // The colours reach the key with this page's figures.
    Create();
    m_gallery.OnColorChange(color, name);
}

CUnitAlter* CPageKeyCommon2::GetKeyHideIf(int state) const
{
    const tagSTATUS_ITEM path = KeyLookPath(state, m_options);
    return dynamic_cast<CUnitAlter*>(FindUnit(&m_key, std::span(path)));
}

int32_t* CPageKeyCommon2::GetPasswordLevel() const
{
    auto* gate = m_options.password ? dynamic_cast<CUnitAct*>(m_key.GetPublishedContainedByName("LIMIT")) : nullptr;
    return gate ? &gate->operand.value : nullptr;
}

QStringList CPageKeyCommon2::GetKeyComments() const
{
    const CPanel& panel = m_key.GetPanel();
    if (panel.IsStandardFamily())
        return {};
    QStringList comments;
    for (const QString& name : panel.GetKeyCodeTable()) {
        const QString comment = panel.GetKeyCodeText(name);
        comments << (comment.isEmpty() ? name : comment);
    }
    return comments;
}

void CPageKeyCommon2::ShowKeyText()
{
    m_gallery.SetKeyText(m_showText, [this](CUnitText& text) {
        text.text.value = m_text.GetRecord().GetContent();
        text.font = m_text.GetRecord().GetFont();
        text.SetAlignment(m_hAlign, m_vAlign);
        m_text.GetLanguageInfo(text);
    });
}

void CPageKeyCommon2::FollowCaption(const QString& from, const QString& to)
{
    if (m_text.GetRecord().GetContent() != from)
        return;
    // A page that was never shown isn't applied.
    Create();
    m_text.SetContent(to);
    ShowKeyText();
    SetModified();
}

void CPageKeyCommon2::OnSelchangeKeyCode()
{
    const QStringList comments = GetKeyComments();
    if (m_keyType != KeyType::Membrane || m_panelKey >= comments.size())
        return;
    m_panelKeyChosen = true;
    m_text.SetContent(comments[m_panelKey]);
    ShowKeyText();
}

void CPageKeyCommon2::OnChangeMap()
{
    if (!m_gallery.OnFigureChange())
        return;
    ShowKeyText();
    m_gallery.KeepColor(CButtonStateGallery::kTextColor);
    auto* colors = Sheet()->FindPage<CTintPageCommon>();
    for (const QString& name : {CButtonStateGallery::kKeyColor, CButtonStateGallery::kGroundColor}) {
        if (const auto color = m_gallery.GetCurModeColor(name, CUnitKey::kReleasedLook); color && colors)
            colors->SetTintPage(int(KeyColorNames().indexOf(name)), *color);
    }
    SetModified();
}

void CPageKeyCommon2::OnBtnAddBmp()
{
    CDlgPictureLibrary library(m_key.GetOwner(), CDlgPictureLibrary::Mode::KeyPicture, this);
    const UnitPtr picture = library.DoModal() ? library.GetCurUnit() : nullptr;
    if (!picture)
        return;
    if (library.GetGalleryFunc() == CDlgPictureLibrary::PictureFunction::Change)
        OnAddBmp(*picture);
    else
        OnInsertBmp(*picture);
    SetModified();
}

void CPageKeyCommon2::OnAddBmp(const CUnit& picture)
{
    const UnitPtr figure = MakePictureFigure(picture, m_key.GetStoredRect(), CButtonStateGallery::kTextColor);
    m_gallery.SetBMPAspect(m_previewedState, figure.get());
    ShowKeyText();
    m_gallery.KeepColor(CButtonStateGallery::kTextColor);
}

void CPageKeyCommon2::OnInsertBmp(const CUnit& picture)
{
    const Rect area = m_key.GetStoredRect();
    const Rect fitted = GetStretchRect(Rect::FromSize({}, area.Size()), picture.GetStoredRect().Size());
    const auto share = [](int extent, int whole) { return whole != 0 ? double(extent) / whole : 0.0; };
    m_gallery.InsertPicture(picture, share(fitted.Width(), area.Width()), share(fitted.Height(), area.Height()));
}

bool CPageKeyCommon2::OnApply()
{
    m_gallery.OnApplyCurrentFigure();
    for (const int state : {CUnitKey::kReleasedLook, CUnitKey::kPressedLook}) {
        if (CUnitAlter* look = GetKeyHideIf(state))
            look->current.value = m_hidden ? CUnitAlterIf::kFalseBranch : CUnitAlterIf::kTrueBranch;
    }

    m_key.touchKey = m_keyType == KeyType::Touch;
    if (!m_key.touchKey && m_panelKeyChosen) {
        const QString& name = m_key.GetPanel().GetKeyCodeTable()[m_panelKey];
        m_key.keyCode.value = uint8_t(CPanel::GetCodeOfKey(name));
    }
    if (int32_t* level = GetPasswordLevel())
        *level = m_passwordOn ? m_passwordLevel : 0;

    coilControl.WriteTo(m_key, m_key.control.link);
    coilEnable.WriteTo(m_key, m_key.operating.link);
    m_key.delayTime.value = m_delayOn ? m_delayTime : 0;
    delayRegister.used = delayRegister.used && m_delayOn;
    delayRegister.WriteTo(m_key, m_key.delayTime.link);
    return true;
}
