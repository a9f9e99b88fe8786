#pragma once

#include <QStringList>

/// Where the installation lies, and what its customisation file custom.dat says.
class CEnvironment
{
public:
    static CEnvironment& Instance();
    Q_DISABLE_COPY_MOVE(CEnvironment)

    QString GetExeDirPath() const;
    QString GetCustomIniPath() const;

    /// The panel series on offer. One that is counted but not named is an empty text.
    QStringList LoadAllPanelSerial() const;
    /// The models of a series, likewise.
    QStringList LoadAllPanelName(const QString& series) const;

    /// The language of the user interface, which is also the name of the folder of its files.
    QString GetLanguage() const;

    /// The product title.
    QString GetCustomSoftName() const;

private:
    CEnvironment() = default;

    QStringList NumberedNames(const QString& countSection, const QString& sectionPrefix) const;
};
