#pragma once

#include "Forms/FormDialog.h"

class CMainFrame;

/// The user's settings of the editor, and the open project's optimisation flag.
class CDlgOption : public CFormDialog
{
    Q_DECLARE_TR_FUNCTIONS(CDlgOption)

public:
    explicit CDlgOption(CMainFrame& frame);

private:
    bool OnOK() override;
    void SwitchUserMode();
    void OfferRestart(const QString& question);

    CMainFrame& m_frame;
    int m_drawGrid;
    int m_moveGrid;
    bool m_autoSave;
    int m_savePeriod;
    int m_port;
    bool m_optimize;
    bool m_compileOnExit;
    bool m_incremental;
};
