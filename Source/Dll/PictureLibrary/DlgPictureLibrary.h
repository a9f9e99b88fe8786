#pragma once

#include "Forms/FormDialog.h"
#include "PlavEx/parts/Unit.h"

class CGAlleryList;
class CGAlleryTree;

/// The "Material library": a folder tree of galleries with part templates and pictures, to choose from, to save into
/// and to keep in order.
class CDlgPictureLibrary : public CFormDialog
{
    Q_DECLARE_TR_FUNCTIONS(CDlgPictureLibrary)

public:
    enum class Mode { Open, Save, KeyPicture };
    /// What a picture does to the figure of a key.
    enum class PictureFunction { Change, PileUp };

    /// `owner` is the project that is to receive the material.
    explicit CDlgPictureLibrary(CUnitOwner& owner, Mode mode = Mode::Open, QWidget* parent = nullptr);

    /// Shows the dialog, and answers the chosen material as a new part; null if there is none.
    static UnitPtr ChooseUnit(CUnitOwner& owner, QWidget* parent = nullptr);

    /// Another library than that of the settings file; before the dialog is shown.
    void SetFilePath(const QString& root) { m_root = root; }

    // What was chosen, after OK. A text is empty if there is no such choice.

    const QString& GetCurGallery() const { return m_gallery; }
    const QString& GetCurFileName() const { return m_file; }
    QString GetCurSelFile() const;
    /// The template file to write, in save mode.
    const QString& GetSaveFilePath() const { return m_savePath; }
    PictureFunction GetGalleryFunc() const { return m_function; }
    /// Null if nothing was chosen, or if it can't be read.
    UnitPtr GetCurUnit() const;

protected:
    void OnInitDialog() override;
    bool OnOK() override;

private:
    static QString GetSoftGalleryPath();

    void AddCommands();
    void AddGallery();
    void DeleteGallery();
    void AddMaterial();
    void DeleteMaterial();
    void ShowTreeMenu(QPoint at);
    void ShowListMenu(QPoint at);

    /// The last choice carries over from one dialog to the next.
    static bool m_bTransparent;

    CUnitOwner& m_owner;
    Mode m_mode;
    CGAlleryTree* m_tree;
    CGAlleryList* m_list;
    QString m_root;
    QString m_saveName;
    PictureFunction m_function = PictureFunction::Change;
    QString m_gallery;
    QString m_file;
    QString m_savePath;
};
