#pragma once

#include <QProcess>
#include <QTemporaryDir>

namespace kestrum {

/// The installed program, without a display and with a data folder of its own. It is killed with the object.
class CKestrumProcess : public QProcess
{
public:
    /// No run data are written when they are empty.
    explicit CKestrumProcess(const QByteArray& runData);
    ~CKestrumProcess() override;

    /// A second program for the data folder of the first.
    explicit CKestrumProcess(const CKestrumProcess* first);

    QString DataFolder() const { return m_dataHome + "/velmo/Plavenor"; }

    /// From now on the program is a copy of the installed one in a folder of its own, with these run data beside it,
    /// as Build SCADA leaves it.
    void MakePackage(const QByteArray& runData);
    QString PackageFolder() const { return m_dataHome + "/Package"; }

    /// What the running program has in a retentive word; 0 while there is no PFW.dat.
    uint16_t PfwWord(int word) const { return PfwWord(DataFolder(), word); }
    static uint16_t PfwWord(const QString& folder, int word);
    QString LogText() const;

private:
    void SetUp();

    QTemporaryDir m_folder;
    QString m_dataHome;
};

} // namespace kestrum
