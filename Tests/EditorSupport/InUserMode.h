#pragma once

#include "Dll/PlavExLib/SourceOptionDat.h"
#include "PlavEx/tree/UserMode.h"

#include <QtGlobal>

/// The advanced tools are offered only in user mode, which the frame reads when it is made: a base of a fixture,
/// before the editor.
template <int Mode>
class InUserMode
{
protected:
    InUserMode() : m_mode(CSourceOptionDat::Instance().GetUserMode())
    {
        CSourceOptionDat::Instance().SetUserMode(Mode);
        ReadUserMode();
    }
    ~InUserMode()
    {
        CSourceOptionDat::Instance().SetUserMode(m_mode);
        ReadUserMode();
    }
    Q_DISABLE_COPY_MOVE(InUserMode)

private:
    int m_mode;
};
