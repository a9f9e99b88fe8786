/*
 * Builds run data byte by byte, without the editor's compiler, and reads drawn text back from
 * pictures. RunData lays out an image of tables whose rows point to records, appends the system
 * block and the retentive start values, and has MendChecksum seal the image last. The functions
 * further down make the part records that go into the pages. Their text parts use a font whose
 * pixels spell the character codes, which lets ReadBack turn a picture into text again.
 */
#include "RuntimeSupport/HandProject.h"

#include <QImage>
#include <QtEndian>

namespace kestrum {

namespace {

// Before the image stand twelve characters of flag text, one byte for isOnline and two for the
// model code: 12 + 1 + 2 = 15. RunData must keep to this.
constexpr int kImageStart = 15;

// Stores the image's present size in the four bytes at the slot, which then point to whatever is
// appended next. It replaces as many bytes as it writes, so positions noted earlier stay right.
void PatchOffset(QByteArray& image, qsizetype slot)
{
    image.replace(slot, 4, LittleEndian(image.size(), 4));
}

// An entry for a section's table, and the function that later appends the record to which the
// entry points.
struct TableRow
{
    QByteArray entry;
    std::function<void(QByteArray& image)> appendRecord;
};

// Fills a section's six-byte head, two bytes for the number of rows and four for the table's
// offset, then appends the table and after it the records. The rows must lie together, while
// records differ in length, so the offsets are patched in a second round.
void AppendSection(QByteArray& image, qsizetype head, const std::vector<TableRow>& rows)
{
    image.replace(head, 2, LittleEndian(std::ssize(rows), 2));
    PatchOffset(image, head + 2);
    std::vector<qsizetype> offsets;
    for (const TableRow& row : rows) {
        // Four zero bytes hold the place of the record's offset, which is unknown until the table
        // and the earlier records are in the image.
        image += row.entry + LittleEndian(0, 4);
        offsets.push_back(image.size() - 4);
    }
    for (size_t index = 0; index < rows.size(); ++index) {
        PatchOffset(image, offsets[index]);
        rows[index].appendRecord(image);
    }
}

TableRow PageRow(const QByteArray& entry, const Records& parts)
{
    // The parts are captured by reference and read only when the section is appended, so they must
    // outlive the row. RunData passes parts that live in the project's own maps.
    return {entry, [&parts](QByteArray& image) {
                image += LittleEndian(kWhite, 3) + LittleEndian(std::ssize(parts), 2);
                for (const CRecord& part : parts)
                    image += part.Tree();
                image += LittleEndian(0, 2); // no read frames
            }};
}

// A font of 256 glyphs, each eight pixels wide. Every row of a glyph is one byte, its code: 'A',
// 65, has the pixels 01000001 in both rows.
TableRow ByteFontRow()
{
    constexpr int kHeight = HandProject::kFontHeight;
    constexpr int kCount = 256;
    return {LittleEndian(kHeight, 2) + LittleEndian(kCount, 2) + LittleEndian(1, 2), [](QByteArray& image) {
                // Taken before anything is appended: the glyph index takes 256 * 6 = 1536 bytes,
                // and the bodies follow it. A body is four bytes of length and two rows, so that
                // of 'A' begins 65 * 6 = 390 bytes into them.
                const qsizetype bodies = image.size() + kCount * 6;
                for (int code = 0; code < kCount; ++code)
                    image += LittleEndian(8, 2) + LittleEndian(bodies + code * (4 + kHeight), 4);
                for (int code = 0; code < kCount; ++code)
                    image += LittleEndian(kHeight, 4) + LittleEndian(code, 1).repeated(kHeight);
            }};
}

} // namespace

QByteArray HandProject::RunData() const
{
    constexpr int kAreaSize = 4096;
    std::vector<TableRow> sections[6];
    for (const auto& [number, parts] : screens)
        sections[0].push_back(PageRow(LittleEndian(number, 2), parts));
    for (const auto& [number, window] : windows) {
        const QByteArray size = LittleEndian(window.size.width(), 2) + LittleEndian(window.size.height(), 2);
        sections[1].push_back(
            PageRow(LittleEndian(number, 2) + size + LittleEndian(window.hasBorder, 1), window.parts));
    }
    sections[2].push_back(ByteFontRow());
    for (const QByteArray& picture : pictures)
        sections[3].push_back({{}, [&picture](QByteArray& image) { image += picture; }});

    const int remoteBytes = isOnline ? 8 : 0; // They move the offset of the ports' table, which is empty anyway.
    // 72 + 8 = 80 bytes precede the heads, which is where the loop places the first one; the
    // fonts, section 2, have theirs at 80 + 12 = 92.
    QByteArray image = QByteArray(72, '\0') + LittleEndian(kAreaSize, 8) + QByteArray(6 * 6 + remoteBytes, '\0');
    for (int section = 0; section < (isOnline ? 4 : 6); ++section)
        AppendSection(image, 80 + 6 * section, sections[section]);
    // The checksum adds up four-byte words, so the image is filled up to a multiple of four: 1001
    // bytes get three more.
    image.append(-image.size() & 3, '\0');
    // The length leaves out itself and the checksum, eight bytes together. MendChecksum reads it,
    // so it has to be in place before.
    image.replace(0, 4, LittleEndian(image.size() - 8, 4));

    QByteArray system(512, '\0');
    system.replace(2, 2, LittleEndian(startScreen, 2));
    system.replace(30, 8, LittleEndian(kAreaSize, 4).repeated(2));
    QByteArray data = QByteArray("Kestrum_Flag") + char{isOnline} + LittleEndian(modelCode, 2) + image + system;
    data += LittleEndian(std::ssize(pfw), 4);
    // Ten bytes for each value: the word's number twice, then the value.
    for (const auto& [word, value] : pfw)
        data += LittleEndian(word, 4).repeated(2) + LittleEndian(value, 2);
    MendChecksum(data);
    return data;
}

// Adds up the image's words after the first eight bytes, modulo 2^32, and stores the complement,
// so that sum and checksum together give 0xFFFFFFFF. The system block and the retentive values lie
// outside the sum.
void MendChecksum(QByteArray& runData)
{
    char* image = runData.data() + kImageStart;
    uint32_t sum = 0;
    for (uint32_t offset = 0; offset < qFromLittleEndian<uint32_t>(image); offset += 4)
        sum += qFromLittleEndian<uint32_t>(image + 8 + offset);
    qToLittleEndian(~sum, image + 4);
}

// Reads a single row of pixels, eight to a character with the leftmost as the highest bit, so the
// point must be the left edge of a glyph. Only black counts as 1.
QByteArray ReadBack(const QImage& picture, QPoint at)
{
    QByteArray text;
    for (int x = at.x(); x + 8 <= picture.width(); x += 8) {
        int code = 0;
        for (int bit = 0; bit < 8; ++bit)
            code = code << 1 | (FromQRgb(picture.pixel(x + bit, at.y())) == kBlack);
        text += static_cast<char>(code);
    }
    // Empty background reads as zero bytes up to the picture's edge; they are not part of the
    // text.
    while (text.endsWith('\0'))
        text.chop(1);
    return text;
}

static CRecord InnerRegister(PanelCode code, Area area, DataType type, const Field& address, int bit, int words)
{
    return CRecord(code).Raw(static_cast<int>(type)).Raw(static_cast<int>(area)).I32(address).I32(bit).Raw(words, 2);
}

CRecord ReadRegister(Area area, DataType type, const Field& address, int bit, int words)
{
    return InnerRegister(PanelCode::ReadInnerRegister, area, type, address, bit, words);
}

CRecord WriteRegister(Area area, DataType type, const Field& address, const Field& value, int bit)
{
    // The constant takes as many bytes as the type needs: 8 for a block, 4 for a double word, 2
    // for a word and 1 for the rest.
    const int length = type == DataType::Block ? 8 : type == DataType::DWord ? 4 : type == DataType::Word ? 2 : 1;
    return InnerRegister(PanelCode::WriteInnerRegister, area, type, address, bit, 0)
        .Raw(length, 4)
        .Link(value)
        .Raw(value.value, length);
}

CRecord ReadPsb(int bit)
{
    // The bit's number travels as the address; the separate bit field stays 0.
    return ReadRegister(Area::Psb, DataType::Bit, bit);
}

CRecord WritePsb(int bit, const Field& value)
{
    return WriteRegister(Area::Psb, DataType::Bit, bit, value);
}

CRecord ReadPsw(int word, DataType type)
{
    return ReadRegister(Area::Psw, type, word);
}

CRecord WritePsw(int word, const Field& value, DataType type)
{
    return WriteRegister(Area::Psw, type, word, value);
}

CRecord IncrementPsw(int word)
{
    // The read is nested in the sum as an operand, so the word is fetched when the record runs: 7
    // becomes 8.
    return WritePsw(word, CRecord(PanelCode::Arith).Raw(0).Raw(0).I32(ReadPsw(word)).Raw(0).I32(1).Raw(0).Raw(0));
}

CRecord Group(const Records& parts)
{
    return CRecord(PanelCode::Group).Children(parts).Box({}).Link();
}

CRecord If(const Field& condition, const Records& branches)
{
    return CRecord(PanelCode::If).Children(branches).Box({}).U8(condition).Link();
}

CRecord FilledBox(const Rect& box, const Field& color)
{
    return CRecord(PanelCode::NormalRect).Box(box).U8(0).U16(1).Color(color).U8(1).Color(color);
}

CRecord GoTo(const Field& screen)
{
    return CRecord(PanelCode::ScreenHop).U16(screen);
}

CRecord OpenWindow(int number, QPoint at, int mode)
{
    return CRecord(PanelCode::WindowOpen).U16(at.x()).U16(at.y()).U16(number).U8(mode);
}

CRecord Key(const Rect& box, const Records& press, const Records& release, const KeyOptions& options)
{
    // The order is fixed: released look, pressed look, release actions, press actions. An empty
    // release still gives a group, which keeps the press in fourth place.
    return CRecord(PanelCode::Touchkey)
        .Children({FilledBox(box, kReleasedKey), FilledBox(box, kPressedKey), Group(release), Group(press)})
        .Box(box)
        .Link(options.visible)
        .Link(options.locked)
        .I32(options.holdTime);
}

CRecord TextHead(PanelCode code, QPoint at)
{
    // The box is 100 pixels wide, room for twelve glyphs of the byte font.
    return CRecord(code).Box(Rect::FromSize(at, {100, 10})).U8(0).U8(0).Color(kBlack).U8(1).Color(kWhite);
}

CRecord NumberDisplay(QPoint at, const Field& source, const NumberLook& look)
{
    return TextHead(PanelCode::TextDigital, at)
        .U8(source)
        .Raw(static_cast<int>(look.format))
        .U8(look.digits)
        .U8(look.decimals)
        .U8(look.zeros)
        .Raw(HandProject::kByteFont, 2)
        .Raw(look.masked ? 2 : 0)
        .Raw(0);
}

CRecord TextDisplay(QPoint at, const Field& source, int maxLength)
{
    return TextHead(PanelCode::TextString, at)
        .U8(source)
        .Raw(maxLength)
        .Raw(HandProject::kByteFont, 2)
        .Raw(-1, 2)
        .Raw(0);
}

} // namespace kestrum
