/*
 * Edits a copy of the remote settings, which the caller fetches with GetRemotePara after the
 * dialog was accepted. The fields are bound to that copy, and the safe mode decides which of them
 * are visible: mode 0 asks for a password alone, the others for a user, a command and the link
 * users.
 */
#include "Dll/LinkPage/PexoRemoteDlg.h"

#include "Forms/controls/TableField.h"

#include <QLayout>
#include <QTreeView>

CPexoRemoteDlg::CPexoRemoteDlg(RemotePara remote) : CFormDialog(tr("Remote Communicate")), m_remote(std::move(remote))
{
    static constexpr int kRemotePort = 9;
    static constexpr int kPasswordMode = 0;

    Check(tr("Start Remote"), m_remote.startRemote);
    CForm& link = Column().EnabledWhen(m_remote.startRemote);
    // The port is a constant and not part of the settings, so it is displayed but can't be
    // changed.
    link.Combo(tr("Remote Port:"), [] { return kRemotePort; }, {Choice(QString::number(kRemotePort), kRemotePort)})
        .Disabled();
    link.Combo(tr("Safe Mode:"), m_remote.safeMode, SafeModes());
    link.Text(tr("Server:"), m_remote.server);
    link.IpAddress(tr("Server IP:"), m_remote.serverIp);
    link.Password(tr("Password:"), m_remote.password).VisibleWhen([this] {
        return m_remote.safeMode == kPasswordMode;
    });

    CForm& login = link.Column().VisibleWhen([this] { return m_remote.safeMode != kPasswordMode; });
    login.Text(tr("User："), m_remote.user);
    login.Password(tr("Command："), m_remote.command);
    AddLinkUsers(login);
    // The window follows its contents, so it fits again when a change of mode shows or hides
    // fields.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QStringList CPexoRemoteDlg::SafeModes()
{
    const QString name = tr("Safe Mode");
    return {name + '1', name + '2', name + '3'};
}

void CPexoRemoteDlg::AddLinkUsers(CForm& form)
{
    const auto rows = [this] {
        std::vector<QStringList> users;
        // Row numbers are positions in linkUser, which is how an edited cell finds its entry.
        for (const QString& user : m_remote.linkUser)
            users.push_back({user});
        return users;
    };
    CField& table = form.Add<CTableField>({}, QStringList{tr("Link User")}, m_userRow, rows)
                        .EditableCells([this](int row, int, const QString& text) { m_remote.linkUser.at(row) = text; })
                        .Named(tr("Link User"));
    // Empty rows would otherwise be invisible.
    table.Widget().findChild<QTreeView*>()->setAlternatingRowColors(true);
}
