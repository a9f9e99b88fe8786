#pragma once

#include "Forms/Field.h"

class QPainter;
class QRect;
class QSize;

/// A framed picture that a function paints, anew after every edit.
class CPreviewField : public CField
{
public:
    CPreviewField(const QSize& size, std::function<void(QPainter&, const QRect&)> paint);

protected:
    void Load(bool always) override;
};
