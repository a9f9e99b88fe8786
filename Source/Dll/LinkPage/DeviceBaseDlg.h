#pragma once

#include "Forms/FormPanel.h"
#include "PlavEx/catalogue/DeviceCatalogue.h"
#include "PlavEx/transfer/ComInfo.h"

/// The settings of one item of the device page's tree. It is loaded each time it is shown, and edits fields of its
/// own until it is told to save.
class CDeviceBaseDlg : public CFormPanel
{
public:
    /// Brings the controls to what was loaded.
    void ShowData();
    /// False, after a message, when something that was entered can't be accepted; nothing is written then.
    bool SaveData();

protected:
    static constexpr int kHighestIpPort = 65535;

    virtual void WriteData() = 0;
};

/// The settings of a port, among them its device.
class CPortDlg : public CDeviceBaseDlg
{
protected:
    static constexpr int kNoDevice = -1;

    /// Chooses the port's device. One that the catalogue lacks is listed behind the others, so that it is kept.
    void LoadPort(CComInfo& port, std::vector<DeviceEntry> catalogue);
    /// kNoDevice when it isn't listed.
    int FindDevice(const QString& file) const;
    std::vector<Choice> DeviceChoices() const;
    /// Empty for none.
    QString ChosenFile() const;
    /// Reads what the chosen device's file says. Answers whether the settings are those of another device, and are to
    /// be replaced by this one's.
    bool TakeChosenDevice();

    CComInfo* m_port = nullptr;
    int m_device = kNoDevice;
    DeviceConnection m_connection;

private:
    std::vector<DeviceEntry> m_devices;
    /// The device for which the settings were made.
    QString m_settingsFile;
};
