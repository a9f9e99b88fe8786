#pragma once

#include "PlavEx/project/HstyPic.h"

class CHstyProject;
class CPicList;

/// Reads a project of a schema version below 100, which is one plain stream after the header. Nothing writes this
/// format any more.
class COldProjectReader
{
    Q_DECLARE_TR_FUNCTIONS(COldProjectReader)

public:
    /// The project has its fixed children and nothing else; the archive's context has the file's version.
    COldProjectReader(CHstyProject& project, CTArchive& ar) : m_project(project), m_ar(ar) {}

    /// Raises CArchiveException for a short or damaged stream.
    void LoadOldFormat();

private:
    enum SerialPort { kDownloadPort, kPlcPort, kExpansionPort, kReversePort, kSerialPortCount };

    /// The format grew field by field; each number is the last version without the field.
    bool After(uint32_t version) const;
    QString ReadText(int length);

    void ReadModel();
    void ReadPorts();
    void ReadPeerToPeerPorts();
    void ReadSerialSettings(SerialPort port);
    void ReadMemorySizes();
    void ReadSettings();
    void ReadNames();
    void ReadPages();
    CHstyPtr<CHstyPic> ReadScreen();
    void ReadBackWindows(CPicList& list);
    void TakeCommonParts(CHstyPic& oldCommon);
    void ReadTail();

    CHstyProject& m_project;
    CTArchive& m_ar;
};
