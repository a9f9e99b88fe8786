#pragma once

#include "Forms/FormPage.h"
#include "PlavEx/project/AlarmWindow.h"
#include "PlavEx/project/PrintWindow.h"

/// What the pages of alarm and print windows share: name, message and size.
class CPageBackWindow : public CFormPage
{
protected:
    CPageBackWindow(const QString& title, CHstyWindow& window, const QString& defaultName);

    /// The page always applies, so that a window without a name gets one.
    bool OnApply() override;

    QString m_name;
    QString m_message;
    QSize m_size;

private:
    CHstyWindow& m_window;
};

/// Where an alarm window pops up, and how soon it does so again.
class CPageAlarm : public CPageBackWindow
{
    Q_DECLARE_TR_FUNCTIONS(CPageAlarm)

public:
    explicit CPageAlarm(CAlarmWindow& window);

private:
    bool OnApply() override;

    CAlarmWindow& m_alarm;
    int m_period;
    QPoint m_position;
    ColorRef m_backColor;
};

/// How a print window goes on the paper.
class CPagePrintWindow : public CPageBackWindow
{
    Q_DECLARE_TR_FUNCTIONS(CPagePrintWindow)

public:
    explicit CPagePrintWindow(CPrintWindow& window);

private:
    bool OnApply() override;

    CPrintWindow& m_print;
    PrintSettings m_settings;
};

// The register that opens the window, and the window's page. Whether the user confirmed.
bool ShowWindowSheet(CAlarmWindow& window, QWidget* parent);
bool ShowWindowSheet(CPrintWindow& window, QWidget* parent);
