#pragma once

#include "Forms/Bound.h"
#include "Forms/Choices.h"
#include "Forms/Field.h"

/// A check box: ticked for any value but 0.
class CCheckField : public CField
{
public:
    CCheckField(const QString& text, BoundInt flag);

protected:
    void Load(bool always) override;

private:
    BoundInt m_flag;
};

/// A radio button: on while the variable has its value.
class CRadioField : public CField
{
public:
    /// With `amongItsGroup`, the buttons beside it are those of its group, and the arrow keys choose among them.
    CRadioField(BoundInt value, const Choice& choice, bool amongItsGroup);

protected:
    void Load(bool always) override;

private:
    BoundInt m_value;
    qint64 m_own;
};

/// A push button.
class CButtonField : public CField
{
public:
    CButtonField(const QString& text, Hook action);
};

/// A push button that shows a value and opens the dialog that changes it.
class CChooserField : public CField
{
public:
    CChooserField(std::function<QString()> text, std::function<bool()> choose);

protected:
    void Load(bool always) override;

private:
    std::function<QString()> m_text;
};
