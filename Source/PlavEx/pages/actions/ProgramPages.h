#pragma once

#include "Forms/FormPage.h"
#include "PlavEx/parts/actions/UnitActWindow.h"
#include "PlavEx/parts/actions/panel/UnitActCall.h"
#include "PlavEx/parts/actions/panel/UnitActCode.h"
#include "PlavEx/parts/actions/values/UnitActFor.h"

/// The window that a call shows, and whether it shows or hides it.
class CPageCall : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageCall)

public:
    explicit CPageCall(CUnitActCall& call);

private:
    bool OnApply() override;

    CUnitActCall& m_call;
    int32_t m_window;
    int32_t m_popUp;
};

/// What a window action does to which window, and how it opens one.
class CPageWindow : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageWindow)

public:
    explicit CPageWindow(CUnitActWindow& action);

private:
    bool OnApply() override;

    CUnitActWindow& m_action;
    int32_t m_window;
    WindowAct m_act;
    WindowOpenMode m_mode;
};

/// The name and the text of a code action. The code is taken only once it compiles.
class CPageCode : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageCode)

public:
    explicit CPageCode(CUnitActCode& action);

private:
    bool OnApply() override;

    CUnitActCode& m_action;
    QString m_name;
    QString m_code;
    int m_caretLine = 0;
};

/// Where a loop starts and ends, and by how much it steps.
class CPageFor : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageFor)

public:
    explicit CPageFor(CUnitActFor& loop);

private:
    bool OnApply() override;

    CUnitActFor& m_loop;
    int32_t m_start;
    int32_t m_stop;
    int32_t m_step;
};
