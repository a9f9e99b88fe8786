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

    /// What the running program has in a retentive word; 0 while there is no PFW.dat.
    uint16_t PfwWord(int word) const;
    QString LogText() const;

private:
    void SetUp();

    QTemporaryDir m_folder;
    QString m_dataHome;
};

} // namespace kestrum
