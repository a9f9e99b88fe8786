#pragma once

#include "Forms/FormPage.h"
#include "PlavEx/project/ProjectSettings.h"

class CHstyProject;

namespace projectsettings {

/// The start screen, the level passwords, the screen saver, the printer and the station time-out.
class CSyssetPara : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CSyssetPara)

public:
    explicit CSyssetPara(CHstyProject& project);

protected:
    bool OnApply() override;

private:
    static std::vector<Choice> Delays();
    void AddPasswords(CForm& group);
    void AddScreenSaver(CForm& group);
    void AddPrinter(CForm& group);
    /// None, after a message, when one is out of range.
    std::optional<UserPasswords> ReadPasswords();

    CHstyProject& m_project;
    int m_startScreen;
    bool m_usesPasswords = false;
    QStringList m_passwords;
    int m_level = 0;
    CField* m_passwordEdit = nullptr;
    uint16_t m_saverDelay;
    uint16_t m_saverScreen;
    bool m_saverShowsScreen;
    uint16_t m_powerOffDelay;
    int m_printerPoints;
    int m_printHorizontal;
    int m_printVertical;
    int m_stationTimeout;
};

} // namespace projectsettings
