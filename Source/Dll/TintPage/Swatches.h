#pragma once

#include "Forms/Field.h"
#include "Platform/Color.h"

class CSwatchButton;

/// Up to 16 colours to click, and one more square that shows the current colour when it isn't among them.
class CSwatches : public CField
{
public:
    using Current = std::function<std::optional<ColorRef>()>;

    CSwatches(const std::vector<ColorRef>& colors, Current current, std::function<void(ColorRef)> pick);

protected:
    void Load(bool always) override;

private:
    std::vector<CSwatchButton*> m_swatches;
    CSwatchButton* m_custom;
    Current m_current;
};
