#pragma once

#include <QCoreApplication>
#include <QStringList>

#include <optional>

class CProfile;

/// Which of the panel's system registers an address field accepts beside its own range.
enum class SystemAddresses { None, Bits, Words };

/// One part of a register's address: a number in some base, or a choice among names.
class CDeviceField
{
    Q_DECLARE_TR_FUNCTIONS(CDeviceField)

public:
    struct Range
    {
        int low;
        int high;
    };

    CDeviceField(const CProfile& file, const QString& section);

    const QString& GetCaption() const { return m_caption; }
    bool IsEnumerated() const { return !m_choices.isEmpty(); }
    /// The names of an enumerated field; its value is an index into them.
    const QStringList& GetChoices() const { return m_choices; }
    /// 8, 10 or 16.
    int GetRadix() const { return m_radix; }
    int GetNumberStep() const { return m_numberStep; }
    int GetObjectTakeSpace() const { return m_takeSpace; }
    int GetDefaultNumber() const { return m_default; }
    Range GetRange() const;
    void SetHighest(int value) { m_highest = value; }

    /// As a literal of the macro language: 017, 15 or 0xf.
    QString FormatNumber(int value) const;
    /// As the user reads and types it: 17, 15 or F, or the choice's name. A negative value shows the default.
    QString ShowValue(int value) const;
    /// The reverse of ShowValue.
    std::optional<int> ReadValue(const QString& text) const;
    /// What is wrong with a typed value; empty when it is acceptable.
    QString Validate(const QString& text, SystemAddresses system = SystemAddresses::None) const;

private:
    QString m_caption;
    QStringList m_choices;
    int m_radix = 10;
    int m_numberStep = 0;
    int m_takeSpace = 1;
    int m_lowest = 0;
    int m_highest = 0;
    int m_default = 0;
};
