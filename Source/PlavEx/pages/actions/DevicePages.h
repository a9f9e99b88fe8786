#pragma once

#include "Forms/FormPage.h"
#include "PlavEx/parts/actions/UnitActEdge.h"
#include "PlavEx/parts/actions/UnitActLcd.h"
#include "PlavEx/parts/actions/UnitActLight.h"
#include "PlavEx/parts/actions/UnitActRtc.h"
#include "PlavEx/parts/actions/panel/UnitActBeep.h"
#include "PlavEx/parts/actions/panel/UnitActComsend.h"
#include "PlavEx/parts/actions/values/UnitActCounter.h"
#include "PlavEx/parts/actions/values/UnitActPulse.h"

// The pages of the actions that drive the panel's devices, count or keep time.

/// How long a beep action sounds, and on which edge of its signal.
class CPageBeep : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageBeep)

public:
    explicit CPageBeep(CUnitActBeep& part);

private:
    bool OnApply() override;
    /// The edge of the signal that the beep follows, if it follows one.
    CUnitActEdge* SignalEdge() const;

    CUnitActBeep& m_part;
    BeepMode m_mode;
    int32_t m_edge;
};

/// Whether the action wakes the back light.
class CPageLcd : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageLcd)

public:
    explicit CPageLcd(CUnitActLcd& part);

private:
    bool OnApply() override;

    CUnitActLcd& m_part;
    int32_t m_mode;
};

/// The numbers of the LEDs that the action lights, typed into their lines.
class CPageLight : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageLight)

public:
    explicit CPageLight(CUnitActLight& part);

private:
    bool OnApply() override;
    /// The number of each line, if all are LED numbers.
    std::optional<std::vector<uint8_t>> Numbers() const;

    CUnitActLight& m_part;
    std::vector<QString> m_lines;
};

/// The serial port and the bytes that are sent through it.
class CPageComsend : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageComsend)

public:
    explicit CPageComsend(CUnitActComsend& part);

private:
    bool OnApply() override;

    CUnitActComsend& m_part;
    int32_t m_port;
    QString m_content;
};

/// The edges that count and reset, and the value at which the counter turns on.
class CPageCounter : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageCounter)

public:
    explicit CPageCounter(CUnitActCounter& part);

private:
    bool OnApply() override;

    CUnitActCounter& m_part;
    bool m_countsOpening;
    bool m_resetsOpening;
    int32_t m_value;
};

/// Which edge of its operand the action gives.
class CPageEdge : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageEdge)

public:
    explicit CPageEdge(CUnitActEdge& part);

private:
    bool OnApply() override;

    CUnitActEdge& m_part;
    EdgeKind m_edge;
    int32_t m_value;
};

/// When a pulse is allowed, on what it counts, and after how many rises.
class CPagePulse : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPagePulse)

public:
    explicit CPagePulse(CUnitActPulse& part);

private:
    bool OnApply() override;

    CUnitActPulse& m_part;
    bool m_permits;
    bool m_sourceOn;
    int32_t m_period;
    bool m_runImmediately;
};

/// The item of the clock that the action sets, and its value.
class CPageRtc : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageRtc)

public:
    explicit CPageRtc(CUnitActRtc& part);

private:
    bool OnApply() override;

    CUnitActRtc& m_part;
    ClockItem m_item;
    int32_t m_value;
};
