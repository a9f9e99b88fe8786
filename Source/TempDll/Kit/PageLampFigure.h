#pragma once

#include "Dll/LangSet/DlgMultiLanguage.h"
#include "Dll/StateGallery/GallerySetting.h"
#include "Forms/FormPage.h"
#include "TempDll/Kit/FigureColors.h"

class CProperty;
class CTintPageCommon;

/// The figures and texts of a part that shows a bit. Its states alternate between ON and OFF, and all ON states share
/// one text, as do all OFF states. A derived page lays out the blocks that it wants.
class CPageLampFigure : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageLampFigure)

public:
    /// `frameColors` follow the colours of the two texts and the two states. Throws CShapeError if a state has no
    /// figure with a text.
    CPageLampFigure(const QString& title, CUnit& part, const std::vector<tagSTATUS_ITEM>& states,
                    const QString& gallerySection, const std::vector<FigureColor>& frameColors);

    /// Adds the colour page and the position page, which end the sheet.
    void AddColorAndPositionPages(CProperty& sheet);

protected:
    /// The preview and the choice of ON or OFF.
    void AddPreview(CForm& form);
    /// A user-defined figure can only be chosen, and the figure changed, while `enabled` holds.
    void AddFigureButtons(CForm& form, const QString& change, const QString& userDefined, const QString& save,
                          const Condition& enabled);
    /// The check box, the editor of the previewed state's text and the alignment.
    void AddTextControls(CForm& form, const QString& useText);

    /// The state that the preview shows.
    virtual int GetPreviewedState() const { return m_side; }
    /// What stands under the text in a user-defined figure.
    virtual UnitPtr MakeDrawing(UnitPtr picture) const { return picture; }
    /// Gives the gallery's figures what the controls say.
    virtual void UpdateFigures();

    bool OnApply() override;

    CUnit& Part() const { return m_part; }
    const CGallerySetting& Gallery() const { return m_gallery; }

private:
    enum Side { kOn, kOff, kSides };

    void UpdateTexts();
    void ChangeFigure();
    void ChooseUserFigure();
    void AdoptNewFigures();

    CUnit& m_part;
    std::vector<FigureColor> m_colors;
    CGallerySetting m_gallery;
    CTintPageCommon* m_colorPage = nullptr;
    std::array<CDlgMultiLanguage, kSides> m_texts;
    Side m_side = kOn;
    bool m_useText;
    HorAlign m_horizontal;
    VerAlign m_vertical;
};
