#include "Forms/fields/Edits.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

int ShortEditWidth(const QWidget& widget)
{
    return widget.fontMetrics().horizontalAdvance("-000000000000");
}

class CShortEdit : public QLineEdit
{
public:
    QSize sizeHint() const override { return {ShortEditWidth(*this), QLineEdit::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return {ShortEditWidth(*this) * 2 / 3, sizeHint().height()}; }
};

class CSpinEdit : public QAbstractSpinBox
{
public:
    CSpinEdit(qint64 lowest, qint64 highest) : m_lowest(lowest), m_highest(highest) {}

    using QAbstractSpinBox::lineEdit;

    QSize sizeHint() const override { return {ShortEditWidth(*this), QAbstractSpinBox::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

    void stepBy(int steps) override
    {
        lineEdit()->setText(QString::number(std::clamp(text().toLongLong() + steps, m_lowest, m_highest)));
    }

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

private:
    qint64 m_lowest;
    qint64 m_highest;
};

} // namespace

TypedControl NewShortEdit()
{
    auto* edit = new CShortEdit;
    return {edit, edit};
}

TypedControl NewSpinEdit(qint64 lowest, qint64 highest)
{
    auto* spin = new CSpinEdit(lowest, highest);
    return {spin, spin->lineEdit()};
}

TypedControl NewComboEdit(const QStringList& suggestions)
{
    auto* combo = new QComboBox;
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->setMinimumWidth(ShortEditWidth(*combo));
    combo->addItems(suggestions);
    return {combo, combo->lineEdit()};
}
