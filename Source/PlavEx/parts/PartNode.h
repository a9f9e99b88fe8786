#pragma once

#include "PlavEx/tree/Hsty.h"

#include <memory>

class CUnit;

/// A tree node that holds one part, as a part sees the nodes attached to it. CHstyUnit implements it.
class CPartNode : public CHstyLeaf
{
public:
    using CHstyLeaf::CHstyLeaf;

    /// Null while the node is empty.
    virtual CUnit* GetPart() const = 0;
    /// Answers the part that was held before.
    virtual std::unique_ptr<CUnit> SetPart(std::unique_ptr<CUnit> part) = 0;
    virtual std::unique_ptr<CUnit> TakePart() = 0;
};
