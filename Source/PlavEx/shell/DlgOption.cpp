/*
 * Shows the editor's options in a form and writes them back when it is accepted. The constructor
 * copies the stored options and the project's optimisation flag into members and hands those to
 * the form's fields; OnOK carries them back and passes the auto-save period and the grid on to the
 * running editor. The buttons for the user mode and the factory interface don't wait for OK and
 * may end in a restart of the frame.
 */
#include "PlavEx/shell/DlgOption.h"

#include "Dll/PlavExLib/SourceOptionDat.h"
#include "Platform/Messages.h"
#include "PlavEx/editing/ChildView.h"
#include "PlavEx/pages/link/PageCommuParam.h"
#include "PlavEx/parts/tracking/TrackerBase.h"
#include "PlavEx/shell/MainFrame.h"
#include "PlavEx/tree/UndoScope.h"
#include "PlavEx/tree/UserMode.h"

namespace {

constexpr int kTransferPortCount = 16;
constexpr int kMillisecondsPerMinute = 60'000;

QStringList TransferPorts()
{
    QStringList ports;
    for (int number = 1; number <= kTransferPortCount; ++number)
        ports.append(QStringLiteral("COM%1").arg(number));
    return ports;
}

// The label counts minutes and the value milliseconds, so "5" carries 5 * 60000 = 300000.
std::vector<Choice> SavePeriods()
{
    std::vector<Choice> periods;
    for (const int minutes : {1, 2, 3, 5, 10, 15, 30, 60})
        periods.emplace_back(QString::number(minutes), minutes * kMillisecondsPerMinute);
    return periods;
}

} // namespace

// Needs an open project, whose optimisation flag is read here and written in OnOK.
CDlgOption::CDlgOption(CMainFrame& frame) : CFormDialog(tr("Option"), &frame), m_frame(frame)
{
    CSourceOptionDat& options = CSourceOptionDat::Instance();
    if (options.GetDefaultCom().isEmpty())
        options.SetDefaultCom(TransferPorts().front());
    // A stored port outside COM1 to COM16 gives -1; OnOK then finds no entry at that index and
    // keeps the stored name.
    m_port = int(TransferPorts().indexOf(options.GetDefaultCom()));
    m_drawGrid = options.GetDrawRadio();
    m_moveGrid = options.GetGridRadio();
    m_compileOnExit = options.GetMarcoExitBuild();
    m_incremental = options.GetIncreDown();
    m_optimize = frame.GetProject()->GetOptimize();

    const std::vector<Choice> periods = SavePeriods();
    m_savePeriod = options.GetSavePeriod();
    m_autoSave = m_savePeriod != 0;
    // The combo can show only a listed period. With auto-save off, the stored 0 becomes 60000, one
    // minute, as a first offer; with it on, an unlisted 240000 becomes the last entry, 3600000.
    if (!std::ranges::count(periods, m_savePeriod, &Choice::value))
        m_savePeriod = int(m_autoSave ? periods.back().value : periods.front().value);

    CForm& grid = Group(tr("Grid"), 2);
    grid.Number(tr("Show Grid"), m_drawGrid);
    grid.Number(tr("Move Grid"), m_moveGrid);

    CForm& download = Group(tr("Download"), 2);
    download.Combo(tr("Default Com"), m_port, TransferPorts());
    download.Check(tr("Incremental download"), m_incremental);
    download.Button(tr("Set up Download Communication"),
                    [this] { ShowDownloadCommunication(this, CommunicationPages::ParametersAndServer); });

    CForm& other = Group(tr("Other"), 2);
    other.Check(tr("Auto Save"), m_autoSave);
    other.Combo(tr("Time"), m_savePeriod, periods).Suffix(tr("Minute")).EnabledWhen(m_autoSave);
    other.Check(tr("Optimization"), m_optimize);
    other.Check(tr("Compile exit"), m_compileOnExit);
    other.Button(tr("Restore factory interface"), [this] {
        OfferRestart(tr("Interface need to restore factory settings take effect after restarting the software, whether "
                        "to restart the software?"));
    });
    other.Button(tr("User mode"), [this] { SwitchUserMode(); });
}

bool CDlgOption::OnOK()
{
    CSourceOptionDat& options = CSourceOptionDat::Instance();
    options.SetDefaultCom(TransferPorts().value(m_port, options.GetDefaultCom()));
    options.SetSavePeriod(m_autoSave ? m_savePeriod : 0);
    m_frame.SetAutoSavePeriod(m_autoSave ? m_savePeriod : 0);
    options.SetMarcoExitBuild(m_compileOnExit);

    // Opened before the flag changes, so that the change falls inside the undo step.
    const CUndoScope scope(m_frame.GetProject(), tr("Optimization"));
    m_frame.GetProject()->SetOptimize(m_optimize);

    options.SetIncreDown(m_incremental);
    options.SetGridRadio(m_moveGrid);
    SetTrackerHandleSize(m_moveGrid);
    options.SetDrawRadio(m_drawGrid);
    CChildView::InvalidateAll();
    return true;
}

void CDlgOption::SwitchUserMode()
{
    // Stored at once, so neither a refused restart nor Cancel takes the switch back.
    CSourceOptionDat::Instance().SetUserMode(IsUserMode() ? 0 : 1);
    OfferRestart(IsUserMode() ? tr("User mode has been changed to normal mode, please re-open the program to make the "
                                   "changes to take effect, whether to restart?")
                              : tr("User mode has been changed to Advanced Mode, please restart the software to take "
                                   "effect, whether to restart?"));
}

void CDlgOption::OfferRestart(const QString& question)
{
    if (AskYesNo(question)) {
        // The frame can close only once this dialog has.
        reject();
        // The zero timer fires once control is back in the event loop. The frame is its context,
        // since the dialog may be gone by then.
        QTimer::singleShot(0, &m_frame, &CMainFrame::Restart);
    }
}
