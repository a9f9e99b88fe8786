#pragma once

#include "Forms/Bound.h"
#include "Forms/Field.h"
#include "Platform/Color.h"

class CPanel;
class QComboBox;
class QPainter;
class QRect;

/// The colour picker of the pages: a drop-down list of the first 16 colours of the panel's palette, or of the standard
/// colours, and "More..." for the rest. `form.Add<CColorComboBox>(label, color, panel)`.
class CColorComboBox : public CField
{
    Q_DECLARE_TR_FUNCTIONS(CColorComboBox)

public:
    CColorComboBox(BoundInt color, const CPanel& panel);

    /// Another table than the panel's; false, and no change, unless it has 1 to 256 colours.
    bool SetColorSource(const std::vector<ColorRef>& colors);

protected:
    void Load(bool always) override;

private:
    QComboBox& Combo() const;
    ColorRef CurColor() const { return static_cast<ColorRef>(m_color.Get()); }
    const std::vector<ColorRef>& Listed() const { return m_source.empty() ? m_standard : m_source; }
    void FillList();
    void PaintEntry(QPainter& painter, const QRect& rect, int index, bool inList) const;
    void Choose(int index);

    BoundInt m_color;
    const CPanel& m_panel;
    std::vector<ColorRef> m_source;
    std::vector<ColorRef> m_standard;
    /// What the "More..." entry shows.
    ColorRef m_custom = kWhite;
};
