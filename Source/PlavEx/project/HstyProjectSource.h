#pragma once

#include "PlavEx/tree/Hsty.h"

/// Writes the project itself, zipped, into a panel image, so that it can be fetched back from the panel.
class CHstyProjectSource : public CHstyLeaf
{
public:
    using CHstyLeaf::CHstyLeaf;

    CHstyPtr<> CreateNew(CHstyRoot* owner) const override { return MakeNode<CHstyProjectSource>(owner); }
    QString GetTypeName() const override { return QStringLiteral("ProjectSource"); }
    /// Raises CArchiveException when the project can't be packed: the image would claim a source that it lacks.
    bool WriteDownload(CTArchive& ar, CDownContext& context) override;
};
