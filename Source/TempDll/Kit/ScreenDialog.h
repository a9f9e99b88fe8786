#pragma once

#include "Forms/FormDialog.h"
#include "Platform/Color.h"

class CHstyPic;
class CPicList;

/// What every screen property plug-in asks for: number, name, colour and message. OK writes them into the screen.
class CScreenDialog : public CFormDialog
{
    Q_DECLARE_TR_FUNCTIONS(CScreenDialog)

protected:
    /// Declares the number and the name. Only a new screen can choose its number, and is offered the lowest free one.
    CScreenDialog(const CPicList& list, CHstyPic& screen, bool isNew, QWidget* parent);

    void AddColorAndMessage();
    bool OnOK() override;

    CHstyPic& m_screen;
    const bool m_isNew;
    int m_number;

private:
    const CPicList& m_list;
    QString m_name;
    QString m_message;
    ColorRef m_color;
    CField* m_numberEdit;
};
