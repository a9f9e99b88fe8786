#include "HmiExecute/parts/AllParts.h"
#include "HmiExecute/parts/kit/DeviceReads.h"
#include "HmiExecute/parts/kit/PartKit.h"

namespace kestrum {

namespace {

/// Compares a signal with what it was when a link last asked.
class CEdgeDetector : public CActUnit
{
    void LoadFields(CRecordReader& in) final { m_operand = in.U8(); }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) final
    {
        if (result) {
            // A register of a device that has never answered gives no value, for which the stored signal stands.
            const CDeviceReads reads;
            bool signal = m_operand.link.Get<bool>(run).value_or(m_operand.stored != 0);
            if (!reads.AllKnown())
                signal = m_operand.stored != 0;
            Report(std::exchange(m_previous, signal), signal, *result);
        }
        return true;
    }

    virtual void Report(bool before, bool now, CHmiDigital& result) const = 0;

    bool m_previous = false;
};

/// True once when its signal rises.
class CAscendEdge final : public CEdgeDetector
{
    void Report(bool before, bool now, CHmiDigital& result) const override { result.SetBool(!before && now); }
};

/// 1 once when its signal falls.
class CDescendEdge final : public CEdgeDetector
{
    void Report(bool before, bool now, CHmiDigital& result) const override { result.SetLong(before && !now); }
};

/// True once in so many rising edges of a source, while it is permitted.
class CPeriodPulse final : public CActUnit
{
    void LoadFields(CRecordReader& in) override
    {
        m_permit = in.Flag();
        m_source = in.Flag();
        m_operand = in.U16();
        m_runsImmediately = in.RawFlag();
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        value.Clear();
        return AnswerParam(number, value, m_permit, m_source, m_operand);
    }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) override
    {
        const bool permit = m_permit(run);
        const bool source = m_source(run);
        const int period = m_operand(run);
        if (!result)
            return true;
        result->SetBool(permit && (m_wasPermitted ? CountEdge(source, period) : m_runsImmediately));
        m_wasPermitted = permit;
        m_previousSource = source;
        return true;
    }

    /// True when the period is full.
    bool CountEdge(bool source, int period)
    {
        if (period == 0)
            return false;
        m_edges += source && !m_previousSource;
        if (m_edges < period)
            return false;
        m_edges = 0;
        return true;
    }

    LinkedFlag m_permit;
    LinkedFlag m_source;
    bool m_runsImmediately = false;
    bool m_wasPermitted = false;
    bool m_previousSource = false;
    int m_edges = 0;
};

} // namespace

void AddPulseParts(CUnitFactory& factory)
{
    factory.Add<CAscendEdge>(PanelCode::AscendEdge);
    factory.Add<CDescendEdge>(PanelCode::DescendEdge);
    factory.Add<CPeriodPulse>(PanelCode::PeriodPulse);
}

} // namespace kestrum
