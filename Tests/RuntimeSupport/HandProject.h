#pragma once

#include "DriverApi/ComRequest.h"
#include "HmiExecute/core/Register.h"
#include "HmiExecute/parts/kit/Number.h"
#include "RuntimeSupport/Record.h"

#include <map>

class QImage;

namespace kestrum {

using Records = std::vector<CRecord>;

/// The run data of an 800 x 480 project, put together by hand from records. Pages are white.
struct HandProject
{
    /// In this font the eight pixels of a glyph's rows are its code, so ReadBack can read a picture.
    static constexpr int kByteFont = 0;
    static constexpr int kFontHeight = 2;

    struct Window
    {
        QSize size;
        Records parts;
        bool hasBorder = false;
    };

    std::map<int, Records> screens;
    std::map<int, Window> windows;
    std::vector<QByteArray> pictures; ///< Their whole records.
    std::map<int, uint16_t> pfw;      ///< Start values beyond the system block.
    int startScreen = 1;
    int modelCode = 2003;
    bool isOnline = false;

    QByteArray RunData() const;
};

/// A project whose screen 1 has these parts.
inline QByteArray OneScreen(const Records& parts)
{
    return HandProject{{{1, parts}}}.RunData();
}

/// Makes the checksum of run data fit what a test has done to their image.
void MendChecksum(QByteArray& runData);

/// The text that has been drawn there, in black, in one of the hand project's fonts.
QByteArray ReadBack(const QImage& picture, QPoint at);

// The parts that most tests need.
CRecord ReadRegister(Area area, DataType type, const Field& address, int bit = 0, int words = 0);
CRecord WriteRegister(Area area, DataType type, const Field& address, const Field& value, int bit = 0);
CRecord ReadPsb(int bit);
CRecord WritePsb(int bit, const Field& value);
CRecord ReadPsw(int word, DataType type = DataType::Word);
CRecord WritePsw(int word, const Field& value, DataType type = DataType::Word);
CRecord IncrementPsw(int word);
CRecord Group(const Records& parts);
CRecord If(const Field& condition, const Records& branches);
CRecord FilledBox(const Rect& box, const Field& color);
CRecord GoTo(const Field& screen);
CRecord OpenWindow(int number, QPoint at, int mode = 1);

struct KeyOptions
{
    Field visible;
    Field locked;
    int holdTime = 0;
};
constexpr ColorRef kReleasedKey = Rgb(200, 200, 200);
constexpr ColorRef kPressedKey = Rgb(100, 100, 100);
CRecord Key(const Rect& box, const Records& press, const Records& release = {}, const KeyOptions& options = {});

/// What the text parts begin with: at the top left of a box, black on transparent.
CRecord TextHead(PanelCode code, QPoint at);

struct NumberLook
{
    NumberFormat format = NumberFormat::Signed;
    int digits = 5;
    int decimals = 0;
    bool zeros = false;
    bool masked = false;
};
CRecord NumberDisplay(QPoint at, const Field& source, const NumberLook& look = {});
CRecord TextDisplay(QPoint at, const Field& source, int maxLength = 40);

} // namespace kestrum
