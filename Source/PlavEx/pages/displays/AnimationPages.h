#pragma once

#include "Dll/ObjPage/RegisterButton.h"
#include "Forms/FormPage.h"
#include "PlavEx/display/charts/UnitPathProgress.h"
#include "PlavEx/parts/actions/values/UnitActAnimal.h"

#include <QPolygon>

class CUnitHorselamp;
class CUnitMoveAnimal;

/// The sequence through which a state animation steps, and when it runs. Both forms share it.
class CPageAnimalRotate : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageAnimalRotate)

public:
    explicit CPageAnimalRotate(CUnitActAnimal& part);

private:
    bool OnApply() override;

    CUnitActAnimal& m_part;
    bool m_enable;
    bool m_repeat;
    bool m_reset;
    /// "Forward" of the first form, "Trip" of the second.
    bool m_direction;
    int32_t m_period;
    AnimalSteps m_mode;
    int32_t m_start;
    int32_t m_end;
    QString m_list;
};

/// The corners of a moving path and the time from each to the next: the points that the path's handles move.
class CPageMoveAnimal : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageMoveAnimal)

public:
    explicit CPageMoveAnimal(CUnitMoveAnimal& part);

private:
    bool OnApply() override;
    QStringList Lines() const;
    QString LineOf(int item) const;
    bool IsPointChosen() const { return m_item % 2 == 0; }
    QPoint& ChosenPoint() { return m_points[m_item / 2]; }
    /// Takes the typed seconds; a text that isn't a number leaves the time as it was.
    void TakeTime(const QString& text);

    CUnitMoveAnimal& m_part;
    QPolygon m_points;
    std::vector<uint32_t> m_times;
    /// Points and times alternate in the list.
    int m_item = 0;
    QString m_timeText;
};

/// Whether a moving path starts again at its end, and the registers that let it move and send it back.
class CPageMoveCtrl : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageMoveCtrl)

public:
    explicit CPageMoveCtrl(CUnitMoveAnimal& part);

private:
    bool OnApply() override;

    CUnitMoveAnimal& m_part;
    bool m_repeat;
    OptionalRegister m_enable;
    OptionalRegister m_reset;
};

/// The colours of a process path, its unit of length and the file of its path.
class CPagePathProgress : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPagePathProgress)

public:
    explicit CPagePathProgress(CUnitPathProgress& part);

private:
    bool OnApply() override;

    CUnitPathProgress& m_part;
    std::array<ColorRef, 6> m_colors;
    LengthUnit m_unit;
    bool m_pathSet;
    QString m_filePath;
    QString m_fileName;
};

/// The height at which a scrolling text crosses the screen.
class CPageHorsePosition : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageHorsePosition)

public:
    explicit CPageHorsePosition(CUnitHorselamp& part);

private:
    bool OnApply() override;

    CUnitHorselamp& m_part;
    int32_t m_top;
};
