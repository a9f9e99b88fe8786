/*
 * Checks that a combo of fill kinds paints each entry as the right gradient and stores the index
 * of the chosen one. Every kind is painted into an image by the combo's own delegate, without
 * opening the list, and sampled at spots that must be dark or light. A value outside the list and
 * a choice by index are then tried on the same dialog.
 */
#include "FormSupport/User.h"

#include "Forms/FormDialog.h"
#include "Forms/controls/LinearCombobox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPainter>

namespace {

/// Where a swatch of 100 x 40 is sampled: near its left, right, top and bottom edges, its corners and its centre.
enum Spot { kLeft, kRight, kTop, kBottom, kTopLeft, kTopRight, kBottomLeft, kBottomRight, kCentre };
// Indexed by Spot, so the points must keep the order of the enumerators.
constexpr QPoint kSpots[] = {{8, 20}, {91, 20}, {50, 6}, {50, 33}, {8, 6}, {91, 6}, {8, 33}, {91, 33}, {50, 20}};

QImage PaintedItem(QComboBox& combo, int kind)
{
    QImage image(100, 40, QImage::Format_RGB32);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.palette = combo.palette();
    combo.itemDelegate()->paint(&painter, option, combo.model()->index(kind, 0));
    return image;
}

} // namespace

TEST(LinearCombobox, ShowsEachKindAsItsGradient)
{
    struct Swatch
    {
        int kind;
        std::vector<Spot> dark;
        std::vector<Spot> light;
    };
    // Kinds 0 to 7 run from one edge or corner to the opposite one; 8 to 11 are symmetric about
    // the centre, so two edges share a shade.
    const Swatch swatches[] = {
        {0, {kLeft}, {kRight}},          {1, {kRight}, {kLeft}},           {2, {kTop}, {kBottom}},
        {3, {kBottom}, {kTop}},          {4, {kTopLeft}, {kBottomRight}},  {5, {kTopRight}, {kBottomLeft}},
        {6, {kBottomLeft}, {kTopRight}}, {7, {kBottomRight}, {kTopLeft}},  {8, {kLeft, kRight}, {kCentre}},
        {9, {kCentre}, {kLeft, kRight}}, {10, {kTop, kBottom}, {kCentre}}, {11, {kCentre}, {kTop, kBottom}},
    };

    int kind = 99;
    CFormDialog dialog("Fill");
    dialog.Add<CLinearCombobox>("Kind", kind);
    CUser user(dialog);
    auto& combo = static_cast<QComboBox&>(user.Find("Kind"));
    ASSERT_EQ(combo.count(), CLinearCombobox::kKindCount);
    EXPECT_EQ(combo.view()->sizeHintForRow(0), 40);
    for (const Swatch& swatch : swatches) {
        const QImage item = PaintedItem(combo, swatch.kind);
        for (const Spot spot : swatch.dark)
            EXPECT_LT(qGray(item.pixel(kSpots[spot])), 80) << "kind " << swatch.kind << ", spot " << spot;
        for (const Spot spot : swatch.light)
            EXPECT_GT(qGray(item.pixel(kSpots[spot])), 175) << "kind " << swatch.kind << ", spot " << spot;
    }

    // A kind outside the list selects nothing, and the field shows no gradient.
    EXPECT_EQ(combo.currentIndex(), -1);
    const QImage empty = combo.grab().toImage();
    const int middle = empty.height() / 2;
    // A gradient from left to right would give different colours at a quarter and at half of the
    // width.
    EXPECT_EQ(empty.pixel(empty.width() / 4, middle), empty.pixel(empty.width() / 2, middle));

    user.Choose("Kind", 10);
    combo.showPopup();
    SaveScreenshot(*combo.view(), "linear-kinds");
    combo.hidePopup();
    ASSERT_TRUE(user.Ok());
    EXPECT_EQ(kind, 10);
}
