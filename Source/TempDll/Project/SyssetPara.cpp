/*
 * Edits the start screen, level passwords, screen saver, printer and station time-out of a
 * project. The constructor copies the settings into members and binds the fields to them, with
 * helpers for the larger groups. OnApply first has ReadPasswords turn the password texts into
 * numbers, and writes to the project after that has succeeded.
 */
#include "TempDll/Project/SyssetPara.h"

#include "Forms/Refusal.h"
#include "PlavEx/project/HstyProject.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace projectsettings {

CSyssetPara::CSyssetPara(CHstyProject& project)
    : CFormPage(tr("Para")), m_project(project), m_startScreen(project.GetStartScreen()),
      m_saverDelay(project.GetScreenSaverLatency()), m_saverScreen(project.GetScreenSaverScreen()),
      m_saverShowsScreen(m_saverScreen != 0), m_powerOffDelay(project.GetScreenSaverValue2()),
      m_printerPoints(project.GetPrinterPoints()), m_printHorizontal(project.GetPrinterHorizontal()),
      m_printVertical(project.GetPrinterVertical()), m_stationTimeout(project.GetStationTimeout())
{
    constexpr int kHighest = std::numeric_limits<int>::max();
    for (const uint32_t password : project.GetUserPasswords()) {
        m_passwords << QString::number(password);
        // There is no stored switch for passwords: a single one that isn't 0 ticks the box, and
        // with 0 at every level it stays clear.
        m_usesPasswords = m_usesPasswords || password != 0;
    }

    CForm& sides = Columns(2);
    CForm& left = sides.Column();
    left.Group(tr("Screen")).Number(tr("&Start Screen No."), m_startScreen, 0, kHighest);
    AddPasswords(left.Group(tr("Password")));

    CForm& right = sides.Column();
    AddScreenSaver(right.Group(tr("Screen Save")));
    AddPrinter(right.Group(tr("Printer")));
    right.Group(tr("Station")).Number(tr("time-out period"), m_stationTimeout, 0, kHighest).Suffix(tr("ms"));

    Group(tr("Close Machine"))
        .Combo(tr("Screen saver shutdown time"), m_powerOffDelay, Delays())
        .EnabledWhen([supported = project.GetPanel().SupportsCloseMachine()] { return supported; });
}

// Pairs each text with its minutes, such as "After 2 Hour" with 120; 0 means no delay is set. The
// saver's latency and the shutdown time share this list.
std::vector<Choice> CSyssetPara::Delays()
{
    std::vector<Choice> delays;
    for (const int minutes : {1, 2, 3, 5, 10, 15, 20, 30, 45})
        delays.emplace_back(tr("After %1 minute").arg(minutes), minutes);
    delays.insert(delays.end(), {{tr("After 1 hour"), 60}, {tr("After 2 Hour"), 120}, {tr("No screen saver"), 0}});
    return delays;
}

void CSyssetPara::AddPasswords(CForm& group)
{
    QStringList levels;
    while (levels.size() < m_passwords.size())
        levels << tr("Level") + QString::number(levels.size() + 1);

    group.Check(tr("P&assowrd"), m_usesPasswords);
    group.List(tr("Level"), m_level, levels).ViewOnly().EnabledWhen(m_usesPasswords);
    // One field serves all the levels: it reads and writes the entry at m_level, so picking
    // another level in the list switches the password being edited.
    m_passwordEdit = &group.Password(tr("&Password"), {[this] { return m_passwords[m_level]; },
                                                       [this](const QString& text) { m_passwords[m_level] = text; }});
    auto& edit = static_cast<QLineEdit&>(m_passwordEdit->EnabledWhen(m_usesPasswords).Widget());
    // Lets in digits and also an empty text; the upper limit is left to ReadPasswords. The edit is
    // the validator's parent and deletes it.
    edit.setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), &edit));
}

void CSyssetPara::AddScreenSaver(CForm& group)
{
    group.Combo(tr("Latency &Time"), m_saverDelay, Delays());
    group.Radio(m_saverShowsScreen, {tr("&Close LCD"), false});
    CForm& screen = group.Row();
    screen.Radio(m_saverShowsScreen, {tr("&Show Screen"), true});
    screen.Number({}, m_saverScreen).Named(tr("Screen number")).EnabledWhen(m_saverShowsScreen);
}

void CSyssetPara::AddPrinter(CForm& group)
{
    group.Combo(tr("Points"), m_printerPoints, {tr("8 Point"), tr("24 Point")});
    CForm& directions = group.Columns(2);
    directions.Group(tr("Horizontal")).Radios(m_printHorizontal, {tr("Left to Right"), tr("Right to Left")}, 1);
    directions.Group(tr("Vertical")).Radios(m_printVertical, {tr("Top to bottom"), tr("bottom to top")}, 1);
}

std::optional<UserPasswords> CSyssetPara::ReadPasswords()
{
    constexpr uint32_t kHighestPassword = 999'999;
    UserPasswords passwords{};
    // With passwords switched off the loop is skipped and zeros are returned, which the
    // constructor reads as "off" the next time.
    for (int level = 0; m_usesPasswords && level < m_passwords.size(); ++level) {
        bool isNumber = false;
        // The leading 0 turns an empty text into "0", hence password 0, and doesn't change other
        // numbers: "42" becomes "042", still 42. A number too big for the type clears isNumber.
        passwords[level] = ('0' + m_passwords[level]).toUInt(&isNumber);
        if (!isNumber || passwords[level] > kHighestPassword) {
            // Selects the failing level before the message, since the edit shows the password of
            // m_level.
            m_level = level;
            RefuseAsError(*m_passwordEdit, tr("the %1 password error[num: 0-999999]!").arg(level + 1));
            return std::nullopt;
        }
    }
    return passwords;
}

bool CSyssetPara::OnApply()
{
    // Comes before the first setter, so a refused password leaves the project unchanged.
    const std::optional<UserPasswords> passwords = ReadPasswords();
    if (!passwords)
        return false;
    m_project.SetScreenSaverLatency(m_saverDelay);
    m_project.SetScreenSaverValue2(m_powerOffDelay);
    m_project.SetStartScreen(m_startScreen);
    // Screen 0 stands for "Close LCD"; the constructor derives the radio choice from it.
    m_project.SetScreenSaverScreen(m_saverShowsScreen ? m_saverScreen : 0);
    m_project.SetUserPasswords(*passwords);
    m_project.SetPrinterPoints(m_printerPoints);
    m_project.SetPrinterVertical(m_printVertical);
    m_project.SetPrinterHorizontal(m_printHorizontal);
    m_project.SetStationTimeout(m_stationTimeout);
    return true;
}

} // namespace projectsettings
