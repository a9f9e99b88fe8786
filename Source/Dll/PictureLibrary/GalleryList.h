#pragma once

#include "Forms/controls/Thumbnails.h"

class CGAlleryTree;
class CUnitOwner;

/// The templates and pictures of the gallery that a tree has selected. Editing a label renames the file.
class CGAlleryList : public CThumbnailList
{
public:
    CGAlleryList(const CGAlleryTree& tree, CUnitOwner& owner);

    /// Reads the gallery anew. What can't be read is left out.
    void ShowGallery();
    /// The name of the selected file; empty if there is none.
    QString GetSelFile() const { return Selected() ? Selected()->text() : QString(); }
    void SelectFile(const QString& name);

private:
    const CGAlleryTree& m_tree;
    CUnitOwner& m_owner;
};
