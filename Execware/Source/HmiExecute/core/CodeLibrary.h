#pragma once

#include "Platform/Module.h"

#include <functional>
#include <optional>

namespace kestrum {

class COperateLog;
struct Registers;

/// The library of the project's compiled code parts, loaded when the first of them runs.
class CCodeLibrary
{
public:
    using Function = std::function<void(Registers&)>;

    CCodeLibrary(QString dataFolder, QString runtimeFolder, COperateLog& log)
        : m_dataFolder(std::move(dataFolder)), m_runtimeFolder(std::move(runtimeFolder)), m_log(log)
    {}

    /// Empty, with a line in the log, when the library or the function is missing.
    Function Find(int number);

private:
    const QString m_dataFolder;
    const QString m_runtimeFolder;
    COperateLog& m_log;
    std::optional<CModule> m_module;
};

} // namespace kestrum
