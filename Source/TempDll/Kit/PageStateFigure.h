#pragma once

#include "Dll/StateGallery/GallerySetting.h"
#include "Forms/FormPage.h"
#include "TempDll/Kit/FigureColors.h"

class CProperty;
class CTintPageCommon;

/// The figures of a part's states from a gallery: a preview of one state, and the colours that the figures publish,
/// which the colour page edits. A derived page adds the controls of its kind.
class CPageStateFigure : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageStateFigure)

public:
    /// `stateNames` name the states in the list of the preview.
    CPageStateFigure(const QString& title, CUnit& part, const std::vector<tagSTATUS_ITEM>& states,
                     const QString& gallerySection, std::vector<FigureColor> colors, const QStringList& stateNames);

    /// Adds the colour page and the position page, which end the sheet.
    void AddColorAndPositionPages(CProperty& sheet);

protected:
    /// The preview, the choice of the state that it shows, and the buttons that change and save the figures.
    void AddFigureControls(CForm& form, const QString& change, const QString& userDefined, const QString& save);
    /// After the figures were exchanged for those of the gallery.
    virtual void OnFiguresChanged() {}

    bool OnApply() override;

    CUnit& Part() const { return m_part; }

private:
    void ChangeFigures();
    void ChooseUserFigure();

    CUnit& m_part;
    std::vector<FigureColor> m_colors;
    QStringList m_stateNames;
    CGallerySetting m_gallery;
    CTintPageCommon* m_colorPage = nullptr;
    int m_previewState = 0;
};
