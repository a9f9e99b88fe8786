/*
 * Edits a part whose first sixteen children are pictures, one for each state, together with the
 * register item of the part. The picture page clones those children when it is built, and the
 * list, the preview and the loading of files work on the clones. Only OnApply copies the pictures
 * into the part's own children, so a loaded file changes nothing in the part before that.
 */
#include "Dll/ObjPage/ObjPageCommon.h"
#include "Dll/PlacePageStd/PlacePageStdCommon.h"
#include "Dll/Sheetry/Property.h"
#include "Platform/Messages.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/display/pictures/UnitMap.h"
#include "PlavEx/parts/UnitActVar.h"
#include "TempDll/Kit/Plugin.h"
#include "TempDll/Kit/PreviewFit.h"

#include <QFileDialog>
#include <QPainter>

namespace fleximage {

// Sizes both the list and the array of copies. Children of the part beyond this number are neither
// shown nor changed.
constexpr int kStates = 16;
constexpr QSize kPreviewBox(200, 125);

/// The picture of each state. Files are loaded into copies, which reach the part when the page applies.
class CPageDynpic : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(fleximage::CPageDynpic)

public:
    explicit CPageDynpic(CUnitAlterSwitch& part) : CFormPage(tr("Map")), m_part(part), m_state(part.current.value)
    {
        for (int state = 0; state < kStates && state < int(part.children.size()); ++state)
            m_pictures[state] = part.children[state]->Clone();
        // The stored state may lie outside the list; 20 becomes 15, for example. Selected indexes
        // the array with this value, and at() would throw if it were out of range.
        m_state = std::clamp(m_state, 0, kStates - 1);

        QStringList lines;
        for (int state = 0; state < kStates; ++state)
            lines << tr("Picture%1").arg(state);
        CForm& columns = Columns(2);
        columns.List(tr("Pictures"), m_state, lines);
        CForm& picture = columns.Column();
        picture.Preview(kPreviewBox, [this](QPainter& painter, const QRect& area) { Paint(painter, area); });
        picture.Button(tr("&Changing.."), [this] { ChangePicture(); });
    }

protected:
    bool OnApply() override
    {
        for (int state = 0; state < kStates && state < int(m_part.children.size()); ++state) {
            auto* picture = dynamic_cast<CUnitMap*>(m_part.children[state].get());
            auto* copy = dynamic_cast<const CUnitMap*>(m_pictures[state].get());
            // A child that isn't a CUnitMap, or that has no copy, stays as it is.
            if (!picture || !copy)
                continue;
            // The part may have been moved since the copies were made.
            const Rect place = picture->GetStoredRect();
            picture->CopyPictureFrom(*copy);
            picture->SetStoredRect(place);
        }
        // The line selected in the list also becomes the part's current state, even if no picture
        // was changed.
        m_part.current.value = m_state;
        return true;
    }

private:
    /// Null for a state that the part has no picture for.
    CUnitMap* Selected() const { return dynamic_cast<CUnitMap*>(m_pictures.at(m_state).get()); }

    void Paint(QPainter& painter, const QRect& area) const
    {
        // Centres the box in the area. Around a centre of (150, 100) its corner is at (150 - 100,
        // 100 - 62) = (50, 38).
        const QRect box(area.center() - QPoint(kPreviewBox.width() / 2, kPreviewBox.height() / 2), kPreviewBox);
        painter.fillRect(box, Qt::white);
        const CUnitMap* picture = Selected();
        const Rect rect = picture ? picture->GetRect() : Rect();
        if (picture && rect.Width() > 0 && rect.Height() > 0) {
            // The picture is drawn at its own size first and then scaled as a whole. The
            // translation brings its corner to the image's origin; a picture at (30, 40) would
            // otherwise be drawn partly or wholly outside the image.
            QImage image(rect.Size(), QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter drawn(&image);
            drawn.translate(-rect.left, -rect.top);
            picture->Draw(drawn);
            // The painter must finish with the image before the image is used as a source.
            drawn.end();
            painter.drawImage(StretchIntoBox(rect.Size(), box), image);
        }
        painter.setPen(Qt::black);
        // A pen one pixel wide draws the right and bottom edges just outside the rectangle, so it
        // is made one smaller to keep the frame inside the box.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    }

    void ChangePicture()
    {
        CUnitMap* picture = Selected();
        if (!picture)
            return;
        const QString path = QFileDialog::getOpenFileName(this, {}, {}, tr("picture file (*.bmp *.jpg)"));
        if (path.isEmpty())
            return;
        if (!picture->LoadPictureFile(path)) {
            ShowWarning(tr("The picture %1 can't be read. The present one is kept.").arg(path));
            return;
        }
        picture->SetWatermark(false);
        // The new picture reaches the copy without a bound control, so the page has to be marked
        // as changed here. A cancelled dialog or an unreadable file returns earlier and leaves the
        // mark alone.
        SetModified();
    }

    CUnitAlterSwitch& m_part;
    // Owns the copies. A slot stays null if the part has fewer children than there are states.
    std::array<UnitPtr, kStates> m_pictures;
    int m_state;
};

void Show(CUnit& part, QWidget* view)
{
    auto& pictures = Expect<CUnitAlterSwitch>(&part);
    CProperty sheet(CPageDynpic::tr("Dynamic Image"), part, view);
    sheet.Add<CObjPageCommon>().AddItem(SubPart<CUnitActVar>(part, {-1})).AddStation().AddDataType();
    sheet.Add<CPageDynpic>(pictures);
    sheet.Add<CPlacePageStdCommon>(part);
    sheet.DoModal();
}

} // namespace fleximage

EXPORT_PROPERTY_SHEET(fleximage::Show)
