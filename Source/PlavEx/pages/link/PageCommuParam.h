#pragma once

#include "Forms/FormPage.h"
#include "PlavEx/transfer/LinkSettings.h"

/// How the editor reaches the panel for transfers. Only the values of the chosen way are written.
class CPageCommuParam : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageCommuParam)

public:
    explicit CPageCommuParam(CLinkSettings& settings);

protected:
    bool OnApply() override;

private:
    using LinkType = CLinkSettings::LinkType;
    using PortType = CLinkSettings::PortType;

    void AddPortChoice(CForm& form);
    void AddRoute(CForm& form);

    CLinkSettings& m_settings;
    LinkType m_linkType;
    PortType m_portType;
    QStringList m_serialPorts;
    int m_serialPort = 0;
    CLinkSettings::DeviceId m_deviceId;
    CLinkSettings::NetRoute m_route;
    CRemoteSettings m_remote;
};

/// The commands of the local network service. There is no such service, so they are disabled.
class CPageConfigServer : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageConfigServer)

public:
    CPageConfigServer();
};

enum class CommunicationPages { Parameters, ParametersAndServer };

/// Runs the sheet "Set up Download Communication" on the editor's link settings.
void ShowDownloadCommunication(QWidget* parent, CommunicationPages pages);
