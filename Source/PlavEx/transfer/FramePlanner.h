#pragma once

#include "Platform/Module.h"
#include "PlavEx/transfer/PlanningApi.h"

#include <memory>

/// A frame-planning module, set up for one device.
class CFramePlanner
{
public:
    /// The module that the device's file names; null unless it loads and has every export that planning needs.
    static std::unique_ptr<CFramePlanner> Load(const QString& deviceIniPath);
    ~CFramePlanner();
    Q_DISABLE_COPY_MOVE(CFramePlanner)

    FrameTree Plan(const std::vector<ReadSpan>& reads) const;
    /// The frame's number in the low word and the byte offset in the high one.
    uint32_t DownUnit(const FrameTree& frames, const ReadSpan& read, int subAddress) const;
    /// With their length in front; empty for a device without rules. Faulty ones raise CArchiveException.
    QByteArray DownRules() const;

private:
    explicit CFramePlanner(const CModule& module);

    FreeDeviceFunction* const m_free;
    PlanFramesFunction* const m_plan;
    DownUnitFunction* const m_downUnit;
    DownRulesFunction* const m_downRules;
    void* m_handle = nullptr;
};
