#pragma once

#include "Dll/LinkPage/LocalDeviceDlg.h"
#include "Dll/LinkPage/ModbusTCPDeviceDlg.h"
#include "Dll/LinkPage/OwnNetDlg.h"
#include "Dll/LinkPage/P2PDeviceDlg.h"
#include "Forms/FormPage.h"

class CHstyProject;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

/// The "Device" page: a tree of ports and devices, and beside it the settings of the selected one. It works on copies.
/// Its host loads it, and fetches the result once the sheet is accepted.
class CPageDevice : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageDevice)

public:
    CPageDevice();

    /// For a page that isn't loaded from a project. The panel stays the caller's.
    void SetPanel(const CPanel& panel);
    /// The model that the project is about to get, which may restrict the devices.
    void SaveCurSetPanelName(const QString& model);

    /// A serial port takes the place of its port index, a network or P2P device the first free one.
    void AddComInfo(CHstyPtr<CComInfo> port);
    /// By link index; null where a device was deleted, so that the others keep their variables.
    std::vector<CHstyPtr<CComInfo>> GetComInfo() const;
    /// The device file of a serial port; empty when it has none.
    QString GetLocalDeviceName(int portIndex) const;

    void SetComMessage(const CHstyProject& project);
    void GetComMessage(CHstyProject& project) const;

protected:
    void OnInitDialog() override;
    void OnSetActive() override;
    bool OnValidate() override;
    bool OnApply() override { return OnValidate(); }

private:
    int GetFreeLink() const;
    void AddTree(CForm& form);
    void ResetWnd();
    const CPanel& GetPanel() const;
    QTreeWidgetItem* InsertGroup(const QString& title, LinkKind kind);
    QTreeWidgetItem* InsertDevice(QTreeWidgetItem& group, int link);

    /// Null for the root and the groups.
    CComInfo* PortOf(const QTreeWidgetItem* item) const;
    bool CanAddDevice() const;
    bool CanEditDevice() const;

    void OnSelectionChanged();
    /// Shows the item's settings in the place of the present ones, which aren't saved.
    void Activate(QTreeWidgetItem& item);
    CDeviceBaseDlg* LoadPortDlg(CComInfo& port);
    CDeviceBaseDlg* LoadGroupDlg(LinkKind kind);

    void OnContextMenu(QPoint point);
    void OnNewDevice();
    void OnRenameDevice();
    void OnDeleteDevice();
    /// None when the user cancelled, or gave a name that is taken.
    std::optional<QString> AskDeviceName(const QString& proposal);
    QString GetDeviceDefaultName() const;
    bool ExistDeviceName(const QString& name) const;

    /// By link index.
    std::vector<CHstyPtr<CComInfo>> m_ports;
    MultiPanelRole m_role = MultiPanelRole::Single;
    QString m_slaveStations;
    OwnNetSettings m_ownNet;
    ServerAddress m_p2pServer = ServerAddress::Default();

    const CHstyProject* m_project = nullptr;
    const CPanel* m_panel = nullptr;
    QString m_model;

    CLocalDeviceDlg m_localDlg;
    CLocalPLCDeviceDlg m_plcDlg{m_role, m_slaveStations};
    CModbusTCPDeviceDlg m_netDlg;
    CP2PDeviceDlg m_p2pDlg;
    COwnNetDlg m_ownNetDlg{m_ownNet};
    CP2PServerDlg m_serverDlg{m_p2pServer};

    QTreeWidget* m_tree;
    QStackedWidget* m_dialogs;
    CDeviceBaseDlg* m_activeDlg = nullptr;
    QTreeWidgetItem* m_shownItem = nullptr;
    bool m_selecting = false;
};
