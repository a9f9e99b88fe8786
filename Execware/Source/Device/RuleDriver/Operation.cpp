#include "Device/RuleDriver/Operation.h"

#include "DriverApi/RuleCodes.h"

#include <vector>

namespace kestrum::rules {
namespace {

class COperationConstant final : public COperation
{
public:
    explicit COperationConstant(uint32_t constant) : m_constant(constant) {}
    uint32_t Evaluate(const Job&, const CHmiDigital&) const override { return m_constant; }

private:
    const uint32_t m_constant;
};

class COperationVariable final : public COperation
{
public:
    explicit COperationVariable(uint8_t letter) : m_letter(QChar::toUpper(letter)) {}

    uint32_t Evaluate(const Job& job, const CHmiDigital& value) const override
    {
        const tagCOM_REQUEST& request = job.request;
        switch (m_letter) {
        case 'M': return static_cast<uint32_t>(job.IsCyclic() ? request.byteLength : request.subAddress);
        case 'N': return static_cast<uint32_t>(request.address);
        case 'P': return static_cast<uint32_t>(value.GetLong());
        case 'R': return static_cast<uint32_t>(request.count);
        case 'S': return job.Bits();
        default: return 0;
        }
    }

private:
    const char32_t m_letter;
};

class COperationFunction final : public COperation
{
public:
    COperationFunction(uint8_t symbol, std::unique_ptr<COperation> left, std::unique_ptr<COperation> right)
        : m_symbol(symbol), m_left(std::move(left)), m_right(std::move(right))
    {}

    uint32_t Evaluate(const Job& job, const CHmiDigital& value) const override
    {
        const uint32_t left = m_left->Evaluate(job, value);
        const uint32_t right = m_right->Evaluate(job, value);
        switch (m_symbol) {
        case '+': return left + right;
        case '-': return left - right;
        case '*': return left * right;
        case '/': return right == 0 ? 0 : (left + right - 1) / right; // Rounded up.
        case '%': return right == 0 ? 0 : left % right;
        case '&': return left & right;
        case '|': return left | right;
        case '<': return left << right % 32;
        case '>': return left >> right % 32;
        default: return 0;
        }
    }

private:
    const uint8_t m_symbol;
    const std::unique_ptr<COperation> m_left;
    const std::unique_ptr<COperation> m_right;
};

} // namespace

std::unique_ptr<COperation> COperation::ParseExpression(CBlob& blob)
{
    std::vector<std::unique_ptr<COperation>> stack;
    for (int items = blob.U8(); items > 0; --items) {
        const auto kind = static_cast<ItemKind>(blob.U8());
        if (kind == ItemKind::Constant) {
            stack.push_back(std::make_unique<COperationConstant>(blob.U32()));
        } else if (kind == ItemKind::Variable) {
            stack.push_back(std::make_unique<COperationVariable>(blob.U8()));
        } else if (const uint8_t symbol = kind == ItemKind::Function ? blob.U8() : 0;
                   kind == ItemKind::Function && stack.size() >= 2) {
            std::unique_ptr<COperation> right = std::move(stack.back());
            stack.pop_back();
            stack.back() = std::make_unique<COperationFunction>(symbol, std::move(stack.back()), std::move(right));
        } else {
            stack.clear();
        }
    }
    if (stack.empty())
        throw BadRules{};
    return std::move(stack.front());
}

} // namespace kestrum::rules
