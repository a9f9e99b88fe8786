#pragma once

#include "Device/RuleDriver/Blob.h"
#include "Device/RuleDriver/Job.h"

#include <memory>

namespace kestrum::rules {

/// A node of an expression over a request, in unsigned 32-bit arithmetic.
class COperation
{
public:
    /// Reads an expression in postfix order. Throws BadRules when it comes to nothing.
    static std::unique_ptr<COperation> ParseExpression(CBlob& blob);
    virtual ~COperation() = default;

    /// `value` is what the letter P stands for.
    virtual uint32_t Evaluate(const Job& job, const CHmiDigital& value) const = 0;
};

} // namespace kestrum::rules
