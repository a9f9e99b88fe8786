/*
 * Implements the parts that print the screen, draw a QR code, show a camera's pictures and place a
 * web browser, and registers them with the unit factory. Each part reads its fields from the
 * project record in LoadFields, in the record's order, and then does its work in Execute whenever
 * it is run. The QR code and camera parts keep state between runs, so that a symbol is encoded
 * only when its text changes and the last picture can be drawn again.
 */
#include "HmiExecute/parts/AllParts.h"
#include "HmiExecute/parts/kit/PartKit.h"
#include "HmiExecute/parts/media/Camera.h"
#include "Platform/CodePage.h"

#include <qrencode.h>

namespace kestrum {

namespace {

/// Prints what lies under it, a page each time that it is drawn.
class CPrint final : public CVisualUnit
{
    void LoadFields(CRecordReader& in) override
    {
        CVisualUnit::LoadFields(in);
        in.Raw().Skip(2); // the cut and the direction of a panel's paper roll
    }

    bool Execute(CRunContext& run, CCanvas& canvas, CHmiDigital*) override
    {
        const Rect area = GetBox(run).Translated(canvas.Origin()).Intersected(Rect::FromQRect(canvas.Image().rect()));
        if (!canvas.IsNull() && !area.IsEmpty()) {
            // The copy has its own pixels, so what is printed doesn't depend on later drawing on
            // the canvas.
            const QImage picture = canvas.Image().copy(area.ToQRect());
            run.Outside([&] { run.Host().Print(picture); });
        }
        return true;
    }
};

/// Shows a text as a QR code, in the largest square that its box holds.
class CQRCode final : public CVisualUnit
{
    void LoadFields(CRecordReader& in) override
    {
        LoadPosition(in);
        m_width.stored = in.RawCoordinate();
        m_height.stored = in.RawCoordinate();
        m_text = UpToZero(in.Blob());
        m_link = in.Link();
    }

    bool GetParam(int number, CHmiDigital& value) const override
    {
        return AnswerParam(number, value, m_x, m_y, m_text);
    }

    bool Execute(CRunContext& run, CCanvas& canvas, CHmiDigital*) override
    {
        const Rect box = GetBox(run);
        CHmiDigital linked;
        m_link.GetValue(run, linked);
        // A linked text goes before the stored one, which is used when the link gives nothing. The
        // view may point into `linked`, which must therefore live as long as it.
        const QByteArrayView text = linked.IsEmpty() ? m_text : UpToZero(linked.GetText());
        if (text.isEmpty())
            return true;

        // The text is noted before encoding, so one that can't be encoded, such as one that is too
        // long, isn't tried again at every run; it leaves a null symbol and a plain white box.
        // Version 0 lets the library pick the smallest symbol that fits.
        if (text != m_encodedText) {
            m_encodedText = text.toByteArray();
            m_symbol.reset(QRcode_encodeString(FromCodePage(text).toUtf8().constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1));
        }
        canvas.Fill(box, kWhite);
        if (m_symbol)
            DrawSymbol(canvas, box);
        return true;
    }

    void DrawSymbol(CCanvas& canvas, const Rect& box) const
    {
        const int side = std::max(std::min(box.Width(), box.Height()), 0);
        const int modules = m_symbol->width;
        // Rounds module * side / modules up. With a side of 100 and 21 modules the edges are 0, 5,
        // 10, 15, 20, 24 and so on up to 100, so modules are 4 or 5 pixels wide. Neighbours share
        // an edge, which leaves no gaps between them.
        const auto edge = [&](int module) { return (module * side + modules - 1) / modules; };
        const int left = Rect::Sum(box.left, (box.Width() - side) / 2);
        const int top = Rect::Sum(box.top, (box.Height() - side) / 2);
        for (int row = 0; row < modules; ++row) {
            for (int column = 0; column < modules; ++column) {
                // Only the lowest bit tells dark from light; the library uses the other bits for
                // the kind of module.
                if (m_symbol->data[row * modules + column] & 1)
                    canvas.Fill(Rect{edge(column), edge(row), edge(column + 1), edge(row + 1)}.Translated(left, top),
                                kBlack);
            }
        }
    }

    // Owns nothing: the bytes that it was loaded from must stay for as long as the part.
    QByteArrayView m_text;
    CUnitLink m_link;
    QByteArray m_encodedText;
    std::unique_ptr<QRcode, decltype(&QRcode_free)> m_symbol{nullptr, &QRcode_free};
};

/// Shows the newest picture of a network camera.
class CCameraPic final : public CVisualUnit
{
    void LoadFields(CRecordReader& in) override
    {
        LoadPosition(in);
        m_width = in.Coordinate();
        m_height = in.Coordinate();
        m_setup.station = static_cast<uint8_t>(in.I32().stored);
        in.U16(); // the camera's port; the connection is that of the project's camera device
        m_showsPrevious = in.RawFlag();
        m_backColor = in.RawColor();
        // Braces make the two reads run from left to right, width first; as arguments in
        // parentheses their order would be open.
        m_setup.size = QSize{in.RawCoordinate(), in.RawCoordinate()};
        in.Raw().U8(); // the number of grey levels
        m_setup.hasColor = in.RawFlag();
        in.Link(); // makes a panel save the picture
    }

    bool Execute(CRunContext& run, CCanvas& canvas, CHmiDigital*) override
    {
        const Rect box = GetBox(run).Normalized();
        if (run.Envir().IsOnline())
            TakePicture(run);
        // Once the camera has fallen silent, its last picture stays only if the project asks for
        // that; otherwise the background takes its place.
        if (!m_picture.isNull() && (m_pictureTime || m_showsPrevious))
            canvas.Painter().drawImage(box.ToQRect(), m_picture);
        else
            canvas.Fill(box, m_backColor);
        return true;
    }

    void TakePicture(CRunContext& run)
    {
        constexpr std::chrono::seconds kPictureLife(10);
        // The camera and its thread start at the first run that is online, so a part that is never
        // shown online opens nothing.
        if (!m_camera)
            m_camera.emplace(m_setup, run.Regs(), run.Ports());

        const Milliseconds now = run.Clock().Elapsed();
        if (QImage picture = m_camera->TakePicture(); !picture.isNull()) {
            m_picture = std::move(picture);
            // Every new picture restarts the ten seconds. After one at 5000 ms, the first run
            // later than 15000 ms without another clears the time and asks for a reconnect. With
            // the time cleared, that is asked once per silence, and not before a first picture has
            // come.
            m_pictureTime = now;
        } else if (m_pictureTime && now - *m_pictureTime > kPictureLife) {
            m_pictureTime.reset();
            m_camera->Reconnect();
        }
    }

    CameraSetup m_setup;
    bool m_showsPrevious = false;
    ColorRef m_backColor = kWhite;

    std::optional<CCamera> m_camera;
    QImage m_picture;
    std::optional<Milliseconds> m_pictureTime; ///< Nothing once the camera has fallen silent.
};

/// The place of a web browser, which the window lays over the LCD.
class CExplorer final : public CVisualUnit
{
    void LoadFields(CRecordReader& in) override
    {
        CVisualUnit::LoadFields(in);
        m_address = FromCodePage(in.ShortText());
    }

    bool Execute(CRunContext& run, CCanvas& canvas, CHmiDigital*) override
    {
        const Rect box = GetBox(run);
        // The stored position and size take the box as it is in this run, unclipped. Only the
        // rectangle for the browser is moved by the canvas's origin and cut to the page's area.
        m_x.stored = box.left;
        m_y.stored = box.top;
        m_width.stored = box.Width();
        m_height.stored = box.Height();
        run.AddBrowser({this, box.Translated(canvas.Origin()).Intersected(Page().Area()), m_address}, canvas);
        return true;
    }

    QString m_address;
};

} // namespace

void AddMediaParts(CUnitFactory& factory)
{
    factory.Add<CPrint>(PanelCode::Print);
    factory.Add<CCameraPic>(PanelCode::CameraPic);
    factory.Add<CQRCode>(PanelCode::QRCode);
    factory.Add<CExplorer>(PanelCode::Explorer);
}

} // namespace kestrum
