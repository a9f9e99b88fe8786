#pragma once

#include "Forms/FormSheet.h"

class CThumbnailList;
class CUnitOwner;

enum class GalleryMode { Choose, Save };

/// The figure files of one folder, as thumbnails. They are read when the page is first shown.
class CGalleryPage : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CGalleryPage)

public:
    /// The page keeps `filePath` at the file that is chosen, or is to be written.
    CGalleryPage(const QString& title, const QString& folder, GalleryMode mode, CUnitOwner& owner, QString& filePath);

protected:
    void OnInitDialog() override;
    void OnSetActive() override;
    bool OnApply() override;

private:
    void OnSelection();

    QString m_folder;
    GalleryMode m_mode;
    CUnitOwner& m_owner;
    QString& m_filePath;
    CThumbnailList* m_list;
    /// The file of each entry of the list.
    QStringList m_files;
    QString m_name;
};

/// The "Figure" sheet, with a page for each folder.
class CGalleryPropertySheet : public CFormSheet
{
    Q_DECLARE_TR_FUNCTIONS(CGalleryPropertySheet)

public:
    CGalleryPropertySheet(const QStringList& folders, GalleryMode mode, CUnitOwner& owner);

    /// Shows the sheet; nothing if it is cancelled.
    std::optional<QString> AskForFile();

private:
    QString m_filePath;
};
