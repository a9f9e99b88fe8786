#pragma once

#include "Forms/Bound.h"
#include "Forms/Field.h"

/// A drop-down list of the twelve preset kinds of a linear gradient, each shown as a swatch.
class CLinearCombobox : public CField
{
public:
    static constexpr int kKindCount = 12;

    explicit CLinearCombobox(BoundInt kind);

protected:
    void Load(bool always) override;

private:
    BoundInt m_kind;
};
