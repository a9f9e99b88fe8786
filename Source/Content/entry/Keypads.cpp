/*
 * Builds the pop-up keypads and the text keyboard as trees of parts, sized for a display. The
 * builder works downwards: the echo and limit lines push a running top edge down, the keys are
 * placed on a grid below that edge, and Finish puts the collected parts on a background. So the
 * lines have to be added before the first key is made. Keys send character codes, while the echo
 * and the limits show register texts, and the keyboard's two layers share one shift bit.
 * KeypadWindows pairs the finished parts with their window numbers.
 */
#include "Content/entry/Keypads.h"

#include "Content/entry/EntryRegisters.h"
#include "Content/figures/KeyFigures.h"
#include "PlavEx/display/containers/UnitKey.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/actions/UnitActInput.h"

namespace content {

namespace {

constexpr int kBackspaceCode = 8;
constexpr int kEnterCode = 13;
constexpr int kEscapeCode = 27;
constexpr int kClearCode = 127;

constexpr int kKeypadMargin = 4;
/// On each side of a key.
constexpr int kKeyGap = 2;
constexpr int kLimitPixels = 13;
constexpr int kLimitLine = 17;
constexpr int kTextColumns = 12;

/// Lays a keypad out from the top: the echo, the limits, and then keys on a grid.
class CKeypadBuilder
{
public:
    // Cells include the gap around a key, so the width is just the columns plus both margins: four
    // columns of 57 pixels give 4 * 57 + 8 = 236.
    CKeypadBuilder(QSize cell, int columns)
        : m_cell(cell), m_width(columns * cell.width() + 2 * kKeypadMargin), m_font(Font(cell.height() / 2))
    {}

    void AddEcho(int address, HorAlign align)
    {
        const Rect box = Line(m_cell.height() * 9 / 10).Inflated(0, -kKeyGap);
        const Rect text = box.Inflated(-8, -1);
        const TextLook look{.font = Font(m_cell.height() * 9 / 20), .align = align};
        m_parts.push_back(RoundBox(box, kCorner, kWhite, palette::kAccent));
        // Characters that don't fit the box would be drawn beside it.
        const int fitting = text.Width() / MeasureText("0", look.font, {}).size.width();
        // A register word holds two characters, so the block ends the text at 2 * 19 = 38 even
        // where the box has room for more. This is a function because the plain and the masked
        // branch below each need a part of their own.
        const auto echo = [&] {
            return Characters(text, Read(PswBlock(address, psw::kEchoWords)), std::min(fitting, 2 * psw::kEchoWords),
                              look);
        };
        // A password shows a star for each key, so that the operator sees that a key was taken.
        Part masked = echo();
        masked.As<CUnitText>().specialType = TextSpecialType::Password;
        m_parts.push_back(If(Not(Read(Psb(psb::kSecretEntry))), echo(), std::move(masked)).Unpreviewed());
    }

    void AddLimit(const QString& name, int address)
    {
        // The name gets the first 32 pixels of the line, and the value the rest, aligned right.
        // Its eight words give up to 16 characters.
        const Rect line = Line(kLimitLine).Inflated(-8, 0);
        const int split = line.left + 32;
        const FontRecord font = Font(kLimitPixels);
        m_parts.push_back(
            Label({line.left, line.top, split, line.bottom}, name, {palette::kSlate, font, HorAlign::Left}));
        m_parts.push_back(Characters({split, line.top, line.right, line.bottom},
                                     Read(PswBlock(address, psw::kLimitTextWords)), 2 * psw::kLimitTextWords,
                                     {palette::kText, font, HorAlign::Right})
                              .Unpreviewed());
    }

    /// A key for each character of each row, from the top left corner; a blank leaves its place free.
    Part CharacterKeys(const QStringList& rows) const
    {
        // The position in the strings is the position on the grid, and the character's own code is
        // what the key sends: the 7 of "789" lands in cell (0, 0) and sends 55. The rectangles are
        // fixed here from the current top edge, so a line added later would overlap these keys.
        Parts keys;
        for (int row = 0; row < rows.size(); ++row) {
            for (int column = 0; column < rows[row].size(); ++column) {
                if (const QChar character = rows[row][column]; character != u' ')
                    keys.push_back(CodeKey({column, row, 1, 1}, character, character.unicode(), kWhite));
            }
        }
        return Group(std::move(keys));
    }

    Part CodeKey(const QRect& cells, const QString& caption, int code, ColorRef color = palette::kBorder) const
    {
        return ActionKey(cells, caption, Act<CUnitActInput>(code), color);
    }

    Part ActionKey(const QRect& cells, const QString& caption, Part action, ColorRef color) const
    {
        // Captions such as "CLR" or "Shift" need a smaller font than single characters: in a cell
        // of 57 by 48 they get 48 * 2 / 5 - 1 = 18, against 24. The space bar's empty caption
        // counts as no word.
        const bool isWord = caption.size() > 1;
        const KeyLook look{.rect = CellRect(cells),
                           .caption = caption,
                           .color = color,
                           .textColor = color == palette::kAccent ? kWhite : palette::kText,
                           .font = isWord ? BoldFont(std::min(m_cell.width(), m_cell.height()) * 2 / 5 - 1) : m_font};
        return Button(look, Nothing(), std::move(action));
    }

    void Add(Part part) { m_parts.push_back(std::move(part)); }

    // The rectangles are in cells, not pixels, and come in the order backspace, clear, escape,
    // enter.
    void AddEditingKeys(const QRect& backspace, const QRect& clear, const QRect& escape, const QRect& enter)
    {
        Add(CodeKey(backspace, QChar(u'←'), kBackspaceCode));
        Add(CodeKey(clear, "CLR", kClearCode));
        Add(CodeKey(escape, "ESC", kEscapeCode));
        Add(CodeKey(enter, "OK", kEnterCode, palette::kAccent));
    }

    // Callable only on an rvalue, because it moves the collected parts out: nothing can be added
    // to the builder afterwards.
    Part Finish(int rows) &&
    {
        // The top edge now lies below the last line, so `rows` must cover the lowest key. With
        // cells 48 high and no limits, the echo ends at 4 + 43 = 47, and four rows give a height
        // of 47 + 192 + 4 = 243.
        const Rect rect{0, 0, m_width, m_top + rows * m_cell.height() + kKeypadMargin};
        // A locked key under the others takes the touches that miss them, which would reach the screen behind.
        Part shield = TouchArea(rect, Nothing(), Nothing());
        shield.Compute(shield.As<CUnitKey>().operating.link, Constant(1));

        Part keypad = Group(Box(rect, {palette::kSurface, "Background color"}, Ink(palette::kSteel, "Frame color")),
                            std::move(shield));
        // The order of the calls is kept, and these parts follow the background and the shield,
        // which must stay beneath them.
        for (Part& part : m_parts)
            keypad.Add(std::move(part));
        // Resets the bit that the echo reads to choose between the text and its stars.
        keypad.Add(Write(Psb(psb::kSecretEntry), 0).Unpreviewed());
        return std::move(keypad).Published();
    }

private:
    // Takes the next strip and moves the top edge below it. On a keypad 236 wide, a first line of
    // 43 spans 6 to 230 across and 4 to 47 down, and the next one starts at 47.
    Rect Line(int height)
    {
        m_top += height;
        return {kKeypadMargin + kKeyGap, m_top - height, m_width - kKeypadMargin - kKeyGap, m_top};
    }

    // The gap is taken off on both sides, so neighbouring keys are 4 pixels apart. A key that
    // spans several cells loses it just once: two cells of 57 give 110, not 106.
    Rect CellRect(const QRect& cells) const
    {
        return Rect::FromSize(kKeypadMargin + cells.x() * m_cell.width(), m_top + cells.y() * m_cell.height(),
                              cells.width() * m_cell.width(), cells.height() * m_cell.height())
            .Inflated(-kKeyGap, -kKeyGap);
    }

    QSize m_cell;
    int m_width;
    FontRecord m_font;
    // The lower edge of the lines so far, which is also where the key grid starts.
    int m_top = kKeypadMargin;
    Parts m_parts;
};

/// The keys grow with the display, up to a size that suits a finger on a large one.
QSize KeypadCell(QSize display, int percent)
{
    // With its limits a keypad is about six keys high.
    const int side = std::min(display.width(), display.height());
    // The second bound leaves room for four rows of keys, the echo and both limits. On a display
    // with a short side of 272, 27 is raised to 40, the large keypad's 135 percent make it 54, and
    // the bound (272 - 34 - 16) / 5 = 44 wins.
    const int height = std::min(std::clamp(side / 10, 40, 64) * percent / 100, (side - 2 * kLimitLine - 16) / 5);
    return {height * 6 / 5, height};
}

QSize KeyboardCell(QSize display)
{
    // Twelve columns have to fit across, even if the keys then fall below the usual 40: a display
    // of 320 by 240 gives min(304 / 12, 40) = 25.
    const int width = std::min((display.width() - 16) / kTextColumns, std::clamp(display.height() / 10, 40, 64));
    return {width, width * 9 / 10};
}

} // namespace

Part NumberKeypad(KeypadKeys keys, QSize cell, bool withLimits)
{
    const bool hex = keys == KeypadKeys::Hex;
    // The column of the editing keys, right of the characters: hex rows have four of those,
    // decimal ones three.
    const int last = hex ? 4 : 3;
    CKeypadBuilder keypad(cell, last + 1);
    keypad.AddEcho(psw::kEcho, HorAlign::Right);
    if (withLimits) {
        keypad.AddLimit("Max", psw::kUpperLimitText);
        keypad.AddLimit("Min", psw::kLowerLimitText);
    }
    keypad.Add(keypad.CharacterKeys(hex ? QStringList{"CDEF", "89AB", "4567", "0123"}
                                        : QStringList{"789", "456", "123", "-0."}));
    keypad.AddEditingKeys({last, 1, 1, 1}, {last, 2, 1, 1}, {last, 0, 1, 1}, {last, 3, 1, 1});
    return std::move(keypad).Finish(4);
}

Part TextKeyboard(QSize cell)
{
    CKeypadBuilder keyboard(cell, kTextColumns);
    keyboard.AddEcho(psw::kTextEcho, HorAlign::Left);

    // Both layers depend on this one bit. The Shift key of each writes the opposite of its own
    // state, so a press brings up the other layer.
    const RegisterAddress shift = Psb(psb::kKeyboardShift);
    const auto layer = [&](const QStringList& rows, bool shifted) {
        return Group(keyboard.CharacterKeys(rows), keyboard.ActionKey({0, 4, 2, 1}, "Shift", Write(shift, !shifted),
                                                                      shifted ? palette::kAccent : palette::kBorder));
    };
    // The fourth row has only eleven characters in both layers, which frees its last cell for the
    // backspace key.
    keyboard.Add(If(Not(Read(shift)), layer({"1234567890-=", "qwertyuiop[]", "asdfghjkl;'\\", "`zxcvbnm,./"}, false),
                    layer({"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"|", "~ZXCVBNM<>?"}, true)));
    // The space bar can't come from the rows, where a blank means no key. It stands outside the
    // layers, as shifting doesn't change it.
    keyboard.Add(keyboard.CodeKey({2, 4, 6, 1}, {}, ' ', kWhite));
    keyboard.AddEditingKeys({11, 3, 1, 1}, {8, 4, 1, 1}, {9, 4, 1, 1}, {10, 4, 2, 1});
    return std::move(keyboard).Finish(5);
}

std::vector<KeypadWindow> KeypadWindows(QSize display)
{
    struct Variant
    {
        int number;
        // The "with limits" twin of the same keypad. 60010 is also the number that Limited in
        // Everyday.cpp puts into an input, so the two must change together.
        int numberWithLimits;
        const char* name;
        KeypadKeys keys;
        int percent;
    };
    // The numbers are those of [KeyBoard] in software.ini.
    constexpr Variant kKeypads[] = {{kDecimalKeypad, 60010, "Decimal keypad", KeypadKeys::Decimal, 100},
                                    {60021, 60028, "Hex keypad", KeypadKeys::Hex, 100},
                                    {60022, 60029, "Large keypad", KeypadKeys::Decimal, 135}};

    std::vector<KeypadWindow> windows;
    const auto add = [&](int number, const QString& name, Part keypad) {
        windows.push_back({number, name, std::move(keypad)});
    };
    // Three variants give six windows; the text keyboard makes the seventh. Both windows of a
    // variant share a cell size, so the limits add height but don't change the keys.
    for (const Variant& window : kKeypads) {
        const QSize cell = KeypadCell(display, window.percent);
        add(window.number, window.name, NumberKeypad(window.keys, cell, false));
        add(window.numberWithLimits, QString(window.name) + " with limits", NumberKeypad(window.keys, cell, true));
    }
    add(kTextKeyboard, "ASCII keyboard", TextKeyboard(KeyboardCell(display)));
    return windows;
}

} // namespace content
