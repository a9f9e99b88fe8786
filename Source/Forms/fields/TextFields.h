#pragma once

#include "Forms/Choices.h"
#include "Forms/fields/TypedField.h"

class QPlainTextEdit;

/// One line of any text.
class CTextField : public CTypedField<QString>
{
public:
    CTextField(BoundText text, int maxLength, bool masked);
    CTextField(TypedControl control, BoundText text, Extent extent = Extent::Full);

protected:
    QString ToText(const QString& value) const override { return value; }
    std::optional<QString> FromText(const QString& text) const override { return text; }
};

/// One line of text, typed or taken from a list.
class CTextComboField : public CTextField
{
public:
    CTextComboField(BoundText text, CChoices suggestions);

protected:
    void Load(bool always) override;

private:
    CChoices m_suggestions;
    std::vector<Choice> m_listed;
};

/// Several lines of text. In the variable a line ends with CR LF, as in stored texts.
class CMultiLineField : public CField
{
public:
    explicit CMultiLineField(BoundText text);
    /// With an edit of another class, which the form then owns.
    CMultiLineField(QPlainTextEdit* edit, BoundText text);

protected:
    void Load(bool always) override;

private:
    QPlainTextEdit& m_edit;
    BoundText m_text;
    QString m_seen;
    bool m_showing = false;
};
