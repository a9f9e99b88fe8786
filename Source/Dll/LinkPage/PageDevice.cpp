/*
 * Keeps the ports in one vector by link index and shows them as a tree beside a stack of dialogs.
 * SetComMessage or SetPanel supplies the data, ResetWnd builds the tree, and Activate loads the
 * dialog that belongs to an item. What is typed in the active dialog reaches the page's data only
 * through SaveData, which OnValidate calls before the user moves to another item. GetComMessage
 * then hands the result to the project. While m_selecting is set, changes of the tree's selection
 * come from the page itself and are ignored.
 */
#include "Dll/LinkPage/PageDevice.h"

#include "Dll/LinkPage/NameDlg.h"
#include "Platform/Messages.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/transfer/ComList.h"

#include <QMenu>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QTreeWidget>

namespace {

constexpr int kGroupKindRole = Qt::UserRole;
constexpr int kLinkIndexRole = Qt::UserRole + 1;

// Only group items carry the kind, so a null item, the root and a device all give None.
LinkKind KindOfGroup(const QTreeWidgetItem* item)
{
    const QVariant kind = item ? item->data(0, kGroupKindRole) : QVariant();
    return kind.isValid() ? LinkKind(kind.toInt()) : LinkKind::None;
}

/// The devices that the user adds and removes.
bool IsAddedByUser(LinkKind kind)
{
    return kind == LinkKind::Network || kind == LinkKind::PeerToPeer;
}

} // namespace

CPageDevice::CPageDevice() : CFormPage(tr("Device")), m_tree(new QTreeWidget), m_dialogs(new QStackedWidget)
{
    // The serial slots are filled here and are never emptied later. GetLocalDeviceName,
    // InsertDevice and the loop in GetComInfo dereference or rely on them without a null check.
    for (int index = 0; index < kFirstNetLink; ++index) {
        m_ports.push_back(CreateComInfo(LinkKind::Serial, nullptr));
        m_ports.back()->SetPortIndex(index);
    }

    // Page 0 stays blank. Activate shows it for an item without settings of its own, such as the
    // serial group.
    m_dialogs->addWidget(new QWidget);
    for (QWidget* dialog : QWidgetList{&m_localDlg, &m_plcDlg, &m_netDlg, &m_p2pDlg, &m_ownNetDlg, &m_serverDlg})
        m_dialogs->addWidget(dialog);
    m_dialogs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    CForm& sides = Row();
    AddTree(sides.Column());
    sides.Custom({}, m_dialogs);
}

void CPageDevice::AddTree(CForm& form)
{
    m_tree->setHeaderHidden(true);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tree->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    form.Custom({}, m_tree).Named(tr("Devices"));
    On(m_tree, &QTreeWidget::itemSelectionChanged, [this] { OnSelectionChanged(); });
    On(m_tree, &QWidget::customContextMenuRequested, [this](QPoint point) { OnContextMenu(point); });

    CForm& buttons = form.Row();
    buttons.Button(tr("New"), [this] { OnNewDevice(); }).EnabledWhen([this] { return CanAddDevice(); });
    buttons.Button(tr("Delete"), [this] { OnDeleteDevice(); }).EnabledWhen([this] { return CanEditDevice(); });
    buttons.Button(tr("Rename"), [this] { OnRenameDevice(); }).EnabledWhen([this] { return CanEditDevice(); });
    form.Widget().setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void CPageDevice::SetPanel(const CPanel& panel)
{
    m_panel = &panel;
    m_model = panel.GetModelName();
    if (IsCreated())
        ResetWnd();
}

void CPageDevice::SaveCurSetPanelName(const QString& model)
{
    m_model = model;
    // Of the dialogs, only the local one is given the model, so only that one is saved and loaded
    // again. If the save is refused, the dialog keeps what was typed. The port is tested because
    // the root may be the shown item while this dialog is still visible.
    if (m_activeDlg == &m_localDlg && m_activeDlg->SaveData() && PortOf(m_shownItem))
        Activate(*m_shownItem);
}

void CPageDevice::AddComInfo(CHstyPtr<CComInfo> port)
{
    if (IsAddedByUser(port->GetLinkKind())) {
        // The free link is at most the present size, so the vector grows by one slot or not at
        // all.
        const size_t link = GetFreeLink();
        m_ports.resize(std::max(m_ports.size(), link + 1));
        m_ports[link] = std::move(port);
    } else if (const int index = port->GetPortIndex(); index >= 0 && index < kFirstNetLink) {
        m_ports[index] = std::move(port);
    }
}

int CPageDevice::GetFreeLink() const
{
    // A device that was only just deleted still has its variables, which must not pass to another PLC.
    int link = kFirstNetLink;
    while (link < std::ssize(m_ports) && (m_ports[link] || (m_project && m_project->GetDevice(link))))
        ++link;
    return link;
}

std::vector<CHstyPtr<CComInfo>> CPageDevice::GetComInfo() const
{
    std::vector<CHstyPtr<CComInfo>> ports = m_ports;
    // Empty slots at the end are dropped, but gaps in the middle stay, since the position is the
    // link. The loop stops at the last serial port at the latest.
    while (!ports.back())
        ports.pop_back();
    return ports;
}

QString CPageDevice::GetLocalDeviceName(int portIndex) const
{
    return portIndex >= 0 && portIndex < kFirstNetLink ? m_ports[portIndex]->GetDeviceFile() : QString();
}

void CPageDevice::SetComMessage(const CHstyProject& project)
{
    m_project = &project;
    m_model = project.GetPanel().GetModelName();

    const CComList& list = project.GetComList();
    const std::vector<CHstyPtr<CComInfo>> ports = list.CopyPorts();
    for (int link = 0; link < std::ssize(ports); ++link) {
        const CHstyPtr<CComInfo>& port = ports[link];
        if (link >= kFirstNetLink) {
            // These are appended, so position and link agree only while m_ports holds nothing but
            // the serial slots; load the project before devices are added, and only once. A port
            // of another kind leaves a null, which keeps the ones behind it on their links.
            m_ports.push_back(IsAddedByUser(port->GetLinkKind()) ? port : nullptr);
        } else if (port->GetLinkKind() != LinkKind::None) {
            // A serial slot of kind None is passed over, and the port from the constructor remains
            // there.
            port->SetPortIndex(link);
            m_ports[link] = port;
        }
    }
    m_role = list.GetMultiPanelRole();
    m_slaveStations = list.GetMultiMainSlaveStaID();
    m_ownNet = {list.GetAutoIp(), list.GetPanelTcpIp(), list.GetRemotePara()};
    m_p2pServer = list.GetP2PServer();
}

void CPageDevice::GetComMessage(CHstyProject& project) const
{
    project.SetPorts(GetComInfo());
    CComList& list = project.GetComList();
    list.SetMultiPanelRole(m_role);
    list.SetMultiMainSlaveStaID(m_slaveStations);
    list.SetAutoIp(m_ownNet.autoIp);
    list.SetPanelTcpIp(m_ownNet.address);
    list.SetRemotePara(m_ownNet.remote);
    list.SetP2PServer(m_p2pServer);
}

void CPageDevice::OnInitDialog()
{
    ResetWnd();
}

void CPageDevice::OnSetActive()
{
    // For a model with a fixed serial device, the download port gets that device whenever the page
    // becomes active, whatever was chosen before.
    if (const QString device = GetFixedSerialDevice(m_model); !device.isEmpty())
        m_ports[kDownloadPortIndex]->SetDeviceFile(device);
}

bool CPageDevice::OnValidate()
{
    return !m_activeDlg || m_activeDlg->SaveData();
}

void CPageDevice::ResetWnd()
{
    // The wizard's Back leaves the page without saving.
    OnValidate();

    // Clearing the tree deletes the item that m_shownItem points to. Until Activate sets a new
    // one, the selection handler must not act on that pointer.
    const QScopedValueRollback selecting(m_selecting, true);
    m_tree->clear();
    m_tree->addTopLevelItem(new QTreeWidgetItem({tr("Device")}));

    QTreeWidgetItem* serial = InsertGroup(tr("COM Device"), LinkKind::Serial);
    InsertDevice(*serial, kPlcPortIndex);
    InsertDevice(*serial, kDownloadPortIndex);
    if (GetPanel().SupportsExpandCom())
        InsertDevice(*serial, kExpandPortIndex);
    if (GetPanel().SupportsTcp())
        InsertGroup(tr("Net Device"), LinkKind::Network);
    if (GetPanel().IsPc())
        InsertGroup(tr("P2P Device"), LinkKind::PeerToPeer);
    m_tree->expandAll();
    // The PLC port was inserted first, so the page opens on it, and m_shownItem is valid again.
    Activate(*serial->child(0));
}

const CPanel& CPageDevice::GetPanel() const
{
    // A panel from SetPanel takes precedence over the project's. One of SetPanel and SetComMessage
    // must have been called before, or there is nothing to dereference.
    return m_panel ? *m_panel : m_project->GetPanel();
}

QTreeWidgetItem* CPageDevice::InsertGroup(const QString& title, LinkKind kind)
{
    auto* group = new QTreeWidgetItem(m_tree->topLevelItem(0), {title});
    group->setData(0, kGroupKindRole, int(kind));
    for (int link = kFirstNetLink; link < std::ssize(m_ports); ++link) {
        if (m_ports[link] && m_ports[link]->GetLinkKind() == kind)
            InsertDevice(*group, link);
    }
    return group;
}

QTreeWidgetItem* CPageDevice::InsertDevice(QTreeWidgetItem& group, int link)
{
    auto* item = new QTreeWidgetItem(&group, {m_ports[link]->GetDisplayName()});
    item->setData(0, kLinkIndexRole, link);
    return item;
}

CComInfo* CPageDevice::PortOf(const QTreeWidgetItem* item) const
{
    const QVariant link = item ? item->data(0, kLinkIndexRole) : QVariant();
    return link.isValid() ? m_ports.at(link.toInt()).get() : nullptr;
}

bool CPageDevice::CanAddDevice() const
{
    return IsAddedByUser(KindOfGroup(m_shownItem));
}

bool CPageDevice::CanEditDevice() const
{
    // The parent decides: a serial port sits in a group that isn't the user's, so it can be
    // neither deleted nor renamed. The root has no parent and gives None.
    return m_shownItem && IsAddedByUser(KindOfGroup(m_shownItem->parent()));
}

void CPageDevice::OnSelectionChanged()
{
    QTreeWidgetItem* item = m_tree->selectedItems().value(0);
    if (m_selecting || !item || item == m_shownItem)
        return;
    const QScopedValueRollback selecting(m_selecting, true);
    // The root has no settings. The present dialog stays visible without being saved, and only the
    // item that the buttons go by changes.
    if (!item->parent())
        m_shownItem = item;
    else if (OnValidate())
        Activate(*item);
    else
        m_tree->setCurrentItem(m_shownItem);
    Refresh();
}

void CPageDevice::Activate(QTreeWidgetItem& item)
{
    // This is set before the tree's current item, because some callers don't set m_selecting. The
    // selection handler then finds the item already shown and returns, instead of saving and
    // activating a second time.
    m_shownItem = &item;
    m_tree->setCurrentItem(&item);
    CComInfo* port = PortOf(&item);
    m_activeDlg = port ? LoadPortDlg(*port) : LoadGroupDlg(KindOfGroup(&item));
    if (m_activeDlg)
        m_activeDlg->ShowData();
    m_dialogs->setCurrentIndex(m_activeDlg ? m_dialogs->indexOf(m_activeDlg) : 0);
}

CDeviceBaseDlg* CPageDevice::LoadPortDlg(CComInfo& port)
{
    if (port.GetLinkKind() == LinkKind::Network) {
        m_netDlg.SetStatusLimit((m_panel ? m_panel->GetMemorySizes() : m_project->GetMemorySizes()).pswVisible);
        m_netDlg.SetComInfo(port);
        return &m_netDlg;
    }
    if (port.GetLinkKind() == LinkKind::PeerToPeer) {
        m_p2pDlg.SetComInfo(port);
        return &m_p2pDlg;
    }
    // Of the serial ports, the PLC port has a dialog of its own, which also receives the download
    // port. The others share the local dialog.
    if (port.IsPortIndex(kPlcPortIndex)) {
        m_plcDlg.SetData(port, *m_ports[kDownloadPortIndex]);
        return &m_plcDlg;
    }
    m_localDlg.ApplyPanelModel(m_model);
    m_localDlg.SetData(m_role, port);
    return &m_localDlg;
}

CDeviceBaseDlg* CPageDevice::LoadGroupDlg(LinkKind kind)
{
    if (kind == LinkKind::Network) {
        m_ownNetDlg.SetData(GetPanel());
        return &m_ownNetDlg;
    }
    if (kind == LinkKind::PeerToPeer) {
        m_serverDlg.SetData();
        return &m_serverDlg;
    }
    return nullptr;
}

void CPageDevice::OnContextMenu(QPoint point)
{
    QTreeWidgetItem* item = m_tree->itemAt(point);
    if (!item || !item->parent())
        return;
    // This runs the selection handler. When the active dialog refuses its data, the selection goes
    // back and m_shownItem is another item, so no menu opens for the one that was clicked.
    m_tree->setCurrentItem(item);
    if (item != m_shownItem)
        return;

    QMenu menu(this);
    if (CanAddDevice())
        menu.addAction(tr("&New"), [this] { OnNewDevice(); });
    if (CanEditDevice()) {
        menu.addAction(tr("&Delete"), [this] { OnDeleteDevice(); });
        menu.addAction(tr("&Rename"), [this] { OnRenameDevice(); });
    }
    if (!menu.isEmpty())
        menu.exec(m_tree->viewport()->mapToGlobal(point));
    Refresh();
}

void CPageDevice::OnNewDevice()
{
    // Activate will replace the group's settings on screen, so they are saved first.
    if (!OnValidate())
        return;
    if (GetFreeLink() > kLastLink) {
        ShowWarning(
            tr("A register names devices on links up to %1, and no link is free for another device.").arg(kLastLink));
        m_tree->setFocus();
        return;
    }
    if (const std::optional<QString> name = AskDeviceName(GetDeviceDefaultName())) {
        CHstyPtr<CComInfo> port = CreateComInfo(KindOfGroup(m_shownItem), nullptr);
        port->SetDisplayName(*name);
        // The link has to be read before AddComInfo, which picks the same one by the same search.
        // Afterwards that slot is taken, and the search would give a different link.
        const int link = GetFreeLink();
        AddComInfo(std::move(port));
        Activate(*InsertDevice(*m_shownItem, link));
    }
    m_tree->setFocus();
}

void CPageDevice::OnRenameDevice()
{
    CComInfo& port = *PortOf(m_shownItem);
    if (const std::optional<QString> name = AskDeviceName(port.GetDisplayName())) {
        port.SetDisplayName(*name);
        m_shownItem->setText(0, *name);
    }
    m_tree->setFocus();
}

void CPageDevice::OnDeleteDevice()
{
    // Deleting the item moves the tree's selection, which must not lead to a save into the port
    // that is going away.
    const QScopedValueRollback selecting(m_selecting, true);
    QTreeWidgetItem* group = m_shownItem->parent();
    // The slot is emptied, not erased, because erasing would shift the links of the devices behind
    // it.
    m_ports.at(m_shownItem->data(0, kLinkIndexRole).toInt()) = nullptr;
    delete std::exchange(m_shownItem, nullptr);
    // After a group's last device, the page goes to the first group. That is the serial one, whose
    // ports can't be deleted, so it has a child to show.
    if (group->childCount() == 0)
        group = group->parent()->child(0);
    Activate(*group->child(0));
}

std::optional<QString> CPageDevice::AskDeviceName(const QString& proposal)
{
    CNameDlg dialog(proposal);
    if (!dialog.DoModal())
        return std::nullopt;
    // A name that was left unchanged is accepted without a search, since on renaming the search
    // would find the device itself.
    if (dialog.GetName() != proposal && ExistDeviceName(dialog.GetName())) {
        ShowWarning(tr("The device already exists, please re-set!"));
        return std::nullopt;
    }
    return dialog.GetName();
}

QString CPageDevice::GetDeviceDefaultName() const
{
    // The lowest free number is used: with Device1 and Device3 present, the proposal is Device2.
    // The loop ends because there are finitely many ports.
    for (int number = 1;; ++number) {
        if (const QString name = tr("Device") + QString::number(number); !ExistDeviceName(name))
            return name;
    }
}

bool CPageDevice::ExistDeviceName(const QString& name) const
{
    return std::ranges::any_of(m_ports, [&name](const CHstyPtr<CComInfo>& port) {
        // Serial ports count as well as added devices, and case makes no difference. Deleted slots
        // and empty ports are skipped.
        return port && !port->IsEmpty() && port->GetDisplayName().compare(name, Qt::CaseInsensitive) == 0;
    });
}
