#pragma once

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <list>

/// A virtual display with a window manager, and a user at it. Positions count from the corner of the active window.
/// What doesn't happen in time throws, and so ends the test. The programs on it end with it.
class CDesktop
{
public:
    CDesktop();
    ~CDesktop();

    QProcess& Start(const QString& program, const QStringList& arguments = {});
    /// For the programs started after it.
    void SetEnvironment(const QString& name, const QString& value) { m_environment.insert(name, value); }

    /// Waits until the active window has this title.
    void Await(const QString& title);
    void AwaitThat(const QString& what, const std::function<bool()>& condition);

    void Click(QPoint at);
    /// Turns the wheel over a combo box until its last entry is chosen.
    void ChooseLast(QPoint at);
    /// Key names such as "ctrl+s" or "Return", between blanks.
    void Press(const QString& keys);
    void Type(const QString& text);
    /// Replaces the text of the field at this position.
    void Fill(QPoint at, const QString& text);

    QColor ColorAt(QPoint at);
    QImage Picture() const;
    /// The inside of the active window, on the screen.
    QRect ActiveWindowPlace();

private:
    QString Xdotool(const QStringList& arguments);
    QString AtPosition(QPoint at, const QStringList& command);

    QTemporaryDir m_folder;
    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
    /// The display is the last.
    std::list<QProcess> m_programs;
};
