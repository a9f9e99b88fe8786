#include "PlavEx/parts/PartFamilies.h"

#include "PlavEx/display/shapes/UnitPaintArc.h"
#include "PlavEx/display/shapes/UnitPaintEllipse.h"
#include "PlavEx/display/shapes/UnitPaintFold.h"
#include "PlavEx/display/shapes/UnitPaintFoldEx.h"
#include "PlavEx/display/shapes/UnitPaintLine.h"
#include "PlavEx/display/shapes/UnitPaintRect.h"
#include "PlavEx/display/shapes/UnitPaintRectRound.h"
#include "PlavEx/parts/UnitFactory.h"

void AddShapeParts(CUnitFactory& factory)
{
    factory.Add<CUnitPaintLine>(TypeId::PaintLine);
    factory.Add<CUnitPaintRect>(TypeId::PaintRect);
    factory.Add<CUnitPaintRectRound>(TypeId::PaintRectRound);
    factory.Add<CUnitPaintEllipse>(TypeId::PaintEllipse);
    factory.Add<CUnitPaintArc>(TypeId::PaintArc);
    factory.Add<CUnitPaintFold>(TypeId::PaintFold);
    factory.Add<CUnitPaintFoldEx>(TypeId::PaintFoldEx);
}
