#pragma once

#include "Model/parts/PartTest.h"

#include "Platform/Raster.h"
#include "PlavEx/parts/PreviewState.h"

#include <QPainter>

/// For parts that are placed and drawn. Each test starts from, and leaves, the initial preview state.
class DisplayPartTest : public PartTest
{
protected:
    static constexpr ColorRef kPaper = Rgb(200, 208, 216);

    ~DisplayPartTest() override { Preview() = {}; }

    /// By default at (1, 2), 3 high and 4 wide, so that a record's geometry reads 1, 2, 3, 4.
    template <class Unit>
    std::unique_ptr<Unit> Place(const Rect& rect = Rect::FromSize(1, 2, 4, 3))
    {
        auto part = Make<Unit>();
        part->SetStoredRect(rect);
        return part;
    }

    /// Reads a part whose class stored `fields` in a file of that version.
    template <class Unit>
    std::unique_ptr<Unit> LoadFields(uint32_t version, const QByteArray& fields)
    {
        constexpr int kControlBytes = 5;
        const auto blank = Make<Unit>();
        QByteArray common = Stored(*blank).chopped(OwnStoredFields(*blank).size());
        if (version < 100)
            common = OldCommonForm(blank->GetInsertCommand());
        else if (version < 104)
            common.chop(kControlBytes);
        return std::unique_ptr<Unit>(&dynamic_cast<Unit&>(*Load(common + fields, version).release()));
    }

    static QImage Drawn(const CUnit& part, QSize size = {120, 60})
    {
        QImage paper = FilledImage(size, kPaper);
        QPainter painter(&paper);
        part.Draw(painter);
        return paper;
    }
};
