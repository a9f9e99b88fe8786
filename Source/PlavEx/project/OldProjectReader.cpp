/*
 * Fills a project from the old stream in one forward pass, where each step starts at the byte at
 * which the one before stopped. The version decides which fields are there, so a field that is
 * wrongly read or left out shifts everything behind it. Later steps also lean on earlier ones: the
 * model gives the panel whose defaults the ports and memory sizes start from, and the ports must
 * be in the list before their serial settings are read.
 */
#include "PlavEx/project/OldProjectReader.h"

#include "Dll/PlavExLib/TArchive.h"
#include "Platform/Messages.h"
#include "PlavEx/project/BackWindow.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/project/HstyScreen.h"
#include "PlavEx/transfer/ComList.h"
#include "PlavEx/tree/HstyPFW.h"

bool COldProjectReader::After(uint32_t version) const
{
    // Strict: `After(42)` is false for version 42 and true for 43.
    return m_ar.Version() > version;
}

QString COldProjectReader::ReadText(int length)
{
    QString text;
    m_ar.ReadOldStringA(length, text);
    return text;
}

void COldProjectReader::LoadOldFormat()
{
    ReadModel();
    ReadPorts();
    if (After(42))
        ReadPeerToPeerPorts();
    if (After(11))
        m_ar.ReadLogfontA(m_project.m_settings.defaultFont);
    if (After(6))
        ReadSerialSettings(kDownloadPort);
    if (After(44))
        ReadSerialSettings(kExpansionPort);
    if (After(6))
        ReadMemorySizes();
    ReadSettings();
    // The stream keeps this port's settings apart from those of the other two, behind the general
    // settings.
    ReadSerialSettings(kPlcPort);
    ReadNames();
    ReadPages();
    ReadTail();

    // A loss that was only noted doesn't stop the reading, so the user hears of it once the rest
    // is in.
    if (m_ar.HasLoss())
        ShowWarning(tr("The project is incomplete: some items could not be loaded."));
    if (After(43))
        ShowWarning(tr("The macro functions of this old project, if it has any, were left out."));
}

void COldProjectReader::ReadModel()
{
    if (After(5))
        m_ar.Skip(3 * sizeof(uint16_t));
    QString path = ReadText(m_ar.Read<int32_t>());
    m_ar.Require(!path.isEmpty());
    path.replace("km412", "km410").replace("KM412", "KM410").replace("Km412", "Km410");
    // The last two sections of the path are the series and the model: `x\S\KM412` gives series `S`
    // and model `KM410`.
    m_project.SetPanelModel(path.section('\\', -2, -2), path.section('\\', -1), false);
}

void COldProjectReader::ReadPorts()
{
    CComList& list = m_project.GetComList();
    std::array<CHstyPtr<CComInfo>, kSerialPortCount> ports;
    // The stream's order is not that of the indexes, so the ports are collected first and added by
    // index below.
    ports[kPlcPort] = list.ReadOldPort(m_ar);
    if (After(21))
        ports[kDownloadPort] = list.ReadOldPort(m_ar);
    if (After(44))
        ports[kExpansionPort] = list.ReadOldPort(m_ar);

    for (int index = 0; index < kSerialPortCount; ++index) {
        CHstyPtr<CComInfo> port = ports[size_t(index)];
        if (port)
            port->SetSerialPara(m_project.GetPanel().GetSerialDefaults(QStringLiteral("Com%1").arg(index + 1)));
        else
            port = CreateComInfo(LinkKind::Serial, &m_project);
        port->SetPortIndex(index);
        list.AddChild(port);
    }
}

void COldProjectReader::ReadPeerToPeerPorts()
{
    constexpr int kNameBytes = 17;
    constexpr int kIdBytes = 128;

    CComList& list = m_project.GetComList();
    for (int left = m_ar.Count(0, kNameBytes + kIdBytes); left > 0; --left) {
        const CHstyPtr<CComInfo> port = CreateComInfo(LinkKind::PeerToPeer, &m_project);
        // Braces fix the order of evaluation, so the name is read before the id. As plain function
        // arguments the two reads could change places; the same holds for the server's two numbers
        // below.
        port->SetP2PUser({ReadText(kNameBytes), ReadText(kIdBytes)});
        port->SetDisplayName(port->GetP2PUser().name);
        port->ReadOldDevice(m_ar, m_ar.Read<int32_t>());
        list.AddChild(port);
    }
    list.SetP2PServer({m_ar.Read<uint32_t>(), m_ar.Read<uint32_t>()});
}

void COldProjectReader::ReadSerialSettings(SerialPort port)
{
    CComInfo& info = *m_project.GetPort(port);
    // Starts from the port's present values, which remain for the fields that this version lacks.
    SerialPara serial = info.GetSerialPara();

    // The station number comes first for the other ports. For the PLC port it follows the wait
    // time, and only from version 9 on.
    if (port != kPlcPort)
        m_ar.Fields(serial.stationNo);
    m_ar.As<int32_t>(serial.baudRate, serial.dataBits, serial.parity, serial.stopBits);
    // The wait time has its own width for the PLC port, but takes 32 bits for the others.
    if (After(16))
        port == kPlcPort ? m_ar.Fields(serial.waitTime) : m_ar.As<int32_t>(serial.waitTime);
    if (port == kPlcPort && After(8))
        m_ar.Fields(serial.stationNo);
    if (After(24))
        m_ar.As<int32_t>(serial.isSend);
    if (After(36))
        m_ar.As<int32_t>(serial.bigIsHighWord);
    if (After(24))
        m_ar.As<int32_t>(serial.retry);
    serial.virtualStation = After(26) && m_ar.Read<int32_t>() != 0;

    // The fields are read even for an empty port, which doesn't take them, because the stream must
    // move past them.
    if (!info.IsEmpty())
        info.SetSerialPara(serial);
}

void COldProjectReader::ReadMemorySizes()
{
    MemorySizes sizes = m_project.GetPanel().GetMemorySizes();
    m_ar.Fields(sizes.pfwNumber);
    if (After(27))
        m_ar.Fields(sizes.pswVisible, sizes.pswInvisible, sizes.cacheNumber);
    // Versions 28 to 35 have two bytes here that aren't used; from 36 on the size stands in their
    // place.
    if (After(35))
        m_ar.Fields(sizes.psbSize);
    else if (After(27))
        m_ar.Skip(sizeof(uint16_t));
    m_project.SetMemorySizes(sizes);

    // The values of all retentive registers, from before there were ranges.
    if (After(9))
        m_ar.Skip(qint64(sizes.pfwNumber) * qint64(sizeof(uint16_t)));
}

void COldProjectReader::ReadSettings()
{
    ProjectSettings& settings = m_project.m_settings;
    m_ar.Fields(settings.startScreen);
    // Up to version 29 the file has three passwords; the others keep the values that they have.
    if (After(29))
        m_ar.Fields(settings.passwords);
    else
        m_ar.Fields(settings.passwords[0], settings.passwords[1], settings.passwords[2]);
    m_ar.Fields(settings.screenSaverLatency, settings.screenSaverScreen);
    m_ar.Skip(sizeof(uint32_t));
    // Files up to version 29 have no such field and count as optimized.
    settings.optimize = !After(29) || m_ar.Read<int32_t>() != 0;
    if (After(35))
        m_ar.Skip(sizeof(int32_t));
    if (After(37))
        m_ar.Fields(settings.settingA, settings.settingB);
    if (After(45))
        m_ar.Fields(settings.printerVertical, settings.printerPoints);
}

void COldProjectReader::ReadNames()
{
    m_project.SetName(ReadText(m_ar.Read<uint8_t>()));
    m_project.SetAuthor(ReadText(m_ar.Read<uint8_t>()));
    // Version 1 gives the length in one byte, later ones in four, so that remarks can exceed 255
    // bytes.
    m_project.SetRemarks(ReadText(After(1) ? m_ar.Read<int32_t>() : m_ar.Read<uint8_t>()));
    // 12 bytes in versions 34 to 45, 8 from version 46 on.
    if (After(33))
        m_ar.Skip((After(45) ? 2 : 3) * qint64(sizeof(int32_t)));
}

void COldProjectReader::ReadPages()
{
    m_project.GetUserScreens().LoadOldFormat(m_ar);
    m_project.GetUserWindows().LoadOldFormat(m_ar);
    m_project.GetSysScreens().LoadOldFormat(m_ar);
    m_project.GetSysWindows().LoadOldFormat(m_ar);
    if (After(4))
        ReadBackWindows(m_project.GetAlarmWindows());
    if (After(6))
        ReadBackWindows(m_project.GetPrintWindows());

    // Must be read here, ahead of the next screen, but is used only when the lists are filled,
    // since its parts are shared out among their pages.
    const CHstyPtr<CHstyPic> oldCommon = After(7) ? ReadScreen() : nullptr;
    if (After(5) && m_project.GetUserScreens().AddChild(ReadScreen()) == CHstyList::kNoIndex)
        m_ar.NoteLoss();
    if (oldCommon && !oldCommon->IsEmpty())
        TakeCommonParts(*oldCommon);
}

CHstyPtr<CHstyPic> COldProjectReader::ReadScreen()
{
    CHstyPtr<CHstyPic> screen = m_project.GetUserScreens().CreatePage();
    screen->LoadOldFormat(m_ar, true);
    return screen;
}

void COldProjectReader::ReadBackWindows(CPicList& list)
{
    list.LoadOldFormat(m_ar);
    const CHstyPtr<CHstyPic> backgrounds = ReadScreen();
    // One screen holds the backgrounds for the whole list, and each window takes its own from it.
    for (CBackWindow* window : list.Children<CBackWindow>())
        window->TakeBackgroundFrom(*backgrounds);
}

void COldProjectReader::TakeCommonParts(CHstyPic& oldCommon)
{
    // The pages take their sampling parts first; what the old screen still holds then goes to the
    // common screen.
    for (CPicList* list : m_project.GetPicLists())
        list->CheckSaveObjects(oldCommon);
    CHstyPic& common = *m_project.GetScreen(kCommonScreenNumber);
    for (CHsty* node : oldCommon.Children())
        common.AddChild(node);
}

void COldProjectReader::ReadTail()
{
    if (After(31))
        m_project.GetPfw().Serialize(m_ar);
    if (After(32)) {
        m_project.GetComList().SetMultiPanelRole(m_ar.Read<MultiPanelRole>());
        m_project.GetComList().SetMultiMainSlaveStaID(ReadText(m_ar.Read<int32_t>()));
    }
    // The macro functions come next, in a form that we can't read; only the time-out follows them.
    if (After(49)) {
        // With 1000 bytes left, 996 are skipped and the last four give the time-out.
        m_ar.Skip(m_ar.BytesLeft() - qint64(sizeof(int32_t)));
        m_project.SetStationTimeout(m_ar.Read<int32_t>());
    }
}
