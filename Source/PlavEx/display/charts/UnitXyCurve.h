#pragma once

#include "PlavEx/display/charts/SampleCurve.h"
#include "PlavEx/parts/Unit.h"

enum class XyCurveMode : int32_t { Fold, Dot };

/// Value pairs as a polyline or as dots. The panel asks the links for one pair after the other.
class CUnitXyCurve : public CUnit
{
    Q_DECLARE_TR_FUNCTIONS(CUnitXyCurve)

public:
    explicit CUnitXyCurve(CUnitOwner& owner) : CUnit(owner, InsertCommand::XyCurve) {}

    /// A point's distances from the bottom left corner.
    Linked<int32_t> horDistance;
    Linked<int32_t> verDistance;
    /// True after the last pair.
    Linked<int32_t> pickOver;
    Linked<int32_t> realCount;
    Linked<XyCurveMode> mode;
    Linked<ColorRef> color{kBlack};

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return tr("XyCurve"); }
    void DescribeProperties(CPropertyTable& table) override;
    void OnDraw(QPainter& painter) const override;

private:
    /// The points of a curve whose distances map the elements of two arrays, as the panel draws them.
    std::optional<QPolygon> GivenPoints() const;
    /// For a curve of samples that the panel picks: as many points as it keeps.
    std::optional<QPolygon> PickedPoints() const;

    CSamplePairs m_preview;
};
