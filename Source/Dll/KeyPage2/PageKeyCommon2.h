#pragma once

#include "Dll/KeyPage2/ButtonStateGallery.h"
#include "Dll/LangSet/DlgMultiLanguage.h"
#include "Dll/ObjPage/RegisterButton.h"
#include "Forms/FormPage.h"

class CTintPageCommon;
class CUnitAlter;
class CUnitKey;

/// How a kind of key differs from the plain one.
struct KeyPageOptions
{
    /// Whether the key has a password level of its own.
    bool password = true;
    /// Whether each look lies one level deeper, as the first child of the key's child.
    bool nestedLooks = false;
};

/// The "Button" page of all keys: text, figures, key type, password level, control registers and delay.
///
/// Each of the key's two looks is a condition that shows its first child, the figure, as branch 0 and hides the key as
/// branch 1. The password level is the value of the unit that computes the published property "LIMIT".
class CPageKeyCommon2 : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageKeyCommon2)

public:
    explicit CPageKeyCommon2(CUnitKey& key, const KeyPageOptions& options = {});

    /// Adds the colour page with the key's three colours to this page's sheet, and follows it.
    CTintPageCommon& AddColorPage();

    /// "TextColor", "KeyColor" or "GroundColor"; nothing for another name.
    std::optional<ColorRef> GetKeyColor(const QString& name) const { return m_gallery.GetCurrentColor(name); }
    void OnKeyColorChange(const QString& name, ColorRef color);
    CGallerySetting& GetGallery() { return m_gallery; }
    /// A caption that says what the key does follows what it is set to do; one of the user's own stays.
    void FollowCaption(const QString& from, const QString& to);

    /// The working copies.
    OptionalRegister coilControl;
    OptionalRegister coilEnable;
    OptionalRegister delayRegister;

protected:
    bool OnApply() override;

private:
    enum class KeyType { Touch, Membrane };

    void InitKey();
    void AddTextControls(CForm& form);
    void AddFigureControls(CForm& form);
    void AddKeyTypeControls(CForm& form);
    void AddGuardControls(CForm& form);

    CUnitAlter* GetKeyHideIf(int state) const;
    int32_t* GetPasswordLevel() const;
    QStringList GetKeyComments() const;

    void ShowKeyText();
    void OnSelchangeKeyCode();
    void OnChangeMap();
    void OnBtnAddBmp();
    void OnAddBmp(const CUnit& picture);
    void OnInsertBmp(const CUnit& picture);

    CUnitKey& m_key;
    KeyPageOptions m_options;
    CButtonStateGallery m_gallery;
    CDlgMultiLanguage m_text;
    int m_previewedState = 0;
    bool m_showText = false;
    HorAlign m_hAlign = HorAlign::Center;
    VerAlign m_vAlign = VerAlign::Middle;
    bool m_hidden = false;
    KeyType m_keyType = KeyType::Touch;
    /// A position in the panel's key table.
    int m_panelKey = 0;
    bool m_panelKeyChosen = false;
    bool m_passwordOn = false;
    int m_passwordLevel = 1;
    bool m_delayOn = false;
    int32_t m_delayTime = 0;
};
