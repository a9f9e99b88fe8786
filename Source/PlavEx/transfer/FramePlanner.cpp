/*
 * Wraps the exports of a planning module and owns the handle that they work on. Load() gives out a
 * planner only once its handle exists, so the other methods pass it on unchecked. Qt and standard
 * containers cross the boundary by pointer, so a module must share their binary layout.
 */
#include "PlavEx/transfer/FramePlanner.h"

#include "Dll/PlavExLib/ArchiveException.h"
#include "Platform/Paths.h"
#include "Platform/Profile.h"

#include <QtEndian>

CFramePlanner::CFramePlanner(const CModule& module)
    : m_free(module.Find<FreeDeviceFunction>("_FreeDevice@4")),
      m_plan(module.Find<PlanFramesFunction>("_PlanFrames@12")),
      m_downUnit(module.Find<DownUnitFunction>("_DownUnit@36")),
      m_downRules(module.Find<DownRulesFunction>("_DownRules@16"))
{}

CFramePlanner::~CFramePlanner()
{
    if (m_handle)
        m_free(m_handle);
}

std::unique_ptr<CFramePlanner> CFramePlanner::Load(const QString& deviceIniPath)
{
    const QString name = CProfile(deviceIniPath).String("Device", "PlanningDll");
    if (!IsPlainName(name))
        return nullptr;
    const CModule module(ProgramPath("Device/" + name + ".dll"));
    auto* const init = module.Find<InitDeviceFunction>("_InitDevice@4");
    std::unique_ptr<CFramePlanner> planner(new CFramePlanner(module));
    // The rules export isn't required here. The free export is, before init runs, so that a handle
    // can be released.
    if (init && planner->m_free && planner->m_plan && planner->m_downUnit)
        planner->m_handle = init(&deviceIniPath);
    return planner->m_handle ? std::move(planner) : nullptr;
}

FrameTree CFramePlanner::Plan(const std::vector<ReadSpan>& reads) const
{
    FrameTree frames;
    m_plan(m_handle, &reads, &frames);
    return frames;
}

uint32_t CFramePlanner::DownUnit(const FrameTree& frames, const ReadSpan& read, int subAddress) const
{
    std::array<uint8_t, sizeof(uint32_t)> buffer{};
    int position = 0;
    m_downUnit(m_handle, &frames, buffer.data(), &position, read.network, read.station, read.objectType, read.address,
               subAddress);
    // Frame 2 at byte 6 arrives as 02 00 06 00 and becomes 0x00060002 on hosts of either byte
    // order.
    return qFromLittleEndian<uint32_t>(buffer.data());
}

QByteArray CFramePlanner::DownRules() const
{
    QByteArray rules;
    QString fault;
    // Without the export the result is empty, the same as for a device without rules.
    if (m_downRules && m_downRules(m_handle, &rules, &fault) == 0)
        throw CArchiveException(CArchiveException::Cause::None, fault);
    return rules;
}
