// The five kinds of colour table, and the choice among them.

#include "Dll/PlavExLib/TArchive.h"
#include "Platform/Profile.h"
#include "PlavEx/catalogue/ColorTable.h"

#include <QImage>

#include <algorithm>

namespace {

// Brightness as the eye weighs it. The weights add up to 1000, so the result stays within 0 to
// 255.
int Luminance(ColorRef color)
{
    return (299 * RedOf(color) + 587 * GreenOf(color) + 114 * BlueOf(color)) / 1000;
}

/// Black and white.
class CMonoColorTable final : public CColorTable
{
public:
    explicit CMonoColorTable(const CProfile& modelFile) : CColorTable(modelFile) {}

private:
    // Pure green has a luminance of 149 and becomes white; pure red has 76 and becomes black.
    ColorRef NearestColor(ColorRef color) const override { return Luminance(color) >= 128 ? kWhite : kBlack; }
};

/// Sixteen levels of grey.
class CGray16ColorTable final : public CColorTable
{
public:
    explicit CGray16ColorTable(const CProfile& modelFile) : CColorTable(modelFile) {}

private:
    // The levels are the multiples of 17, and adding 8 rounds to the nearest: 100 gives 108 / 17 *
    // 17 = 102. The clamp is needed for DitherBitmap, where carried error can push a value below 0
    // or above 255.
    static int NearestGray(int luminance) { return (std::clamp(luminance, 0, 255) + 8) / 17 * 17; }

    ColorRef NearestColor(ColorRef color) const override
    {
        const int gray = NearestGray(Luminance(color));
        return Rgb(gray, gray, gray);
    }

    // Works on luminance, with one error for all three channels. Rows go from the bottom up in
    // alternating directions, and `carriedDown` holds what the row before left for this one.
    void DitherBitmap(QImage& bitmap) const override
    {
        const int width = bitmap.width();
        // One spare entry at each end takes what would fall off the picture.
        std::vector<int> carriedDown(width + 2);
        int step = 1;
        for (int y = bitmap.height() - 1; y >= 0; --y, step = -step) {
            auto* row = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
            std::vector<int> next(width + 2);
            int carry = 0;
            for (int x = step > 0 ? 0 : width - 1; x >= 0 && x < width; x += step) {
                // The spare entry in front shifts the columns, so the share for pixel x is in
                // entry x + 1.
                const int wanted = Luminance(FromQRgb(row[x])) + carry + carriedDown[x + 1];
                const int gray = NearestGray(wanted);
                row[x] = qRgb(gray, gray, gray);
                const int error = wanted - gray;
                // Of the error, 75/256 goes to the next pixel, and 53, 75 and 53 go to the three
                // nearest pixels of the next row, 256 in total. The shift rounds down, so an error
                // of 8 is passed on as 2, 1, 2 and 1.
                carry = error * 75 >> 8;
                next[x] += error * 53 >> 8;
                next[x + 1] += carry;
                next[x + 2] += error * 53 >> 8;
            }
            carriedDown = std::move(next);
        }
    }
};

/// A palette, searched outwards from the colour's cell in a cube of 8 x 8 x 4.
class CT256ColorTable final : public CColorTable
{
public:
    // The base class has read the palette by now. Colours that find their cell full are left out
    // of the search, though GetColors and ColorToValue still know them.
    explicit CT256ColorTable(const CProfile& modelFile) : CColorTable(modelFile)
    {
        for (const ColorRef color : GetColors()) {
            std::vector<ColorRef>& cell = m_cube[CellOf(color).Index()];
            if (cell.size() < kCellCapacity)
                cell.push_back(color);
        }
    }

private:
    struct Cell
    {
        int red;
        int green;
        int blue;

        // Three bits of red, three of green and two of blue give the 256 indexes of `m_cube`.
        size_t Index() const { return size_t(red << 5 | green << 2 | blue); }
    };

    static constexpr size_t kCellCapacity = 20;
    static constexpr Cell kLastCell{7, 7, 3};

    static Cell CellOf(ColorRef color)
    {
        // Rounds to the nearest cell. A value of 128 gives 4 for red and green and 2 for blue, so
        // that grey lands in cell 128 + 16 + 2 = 146.
        const auto nearest = [](int value, int last) { return int(value / (255.0 / last) + 0.5); };
        return {nearest(RedOf(color), kLastCell.red), nearest(GreenOf(color), kLastCell.green),
                nearest(BlueOf(color), kLastCell.blue)};
    }

    // The squared distance, which is enough for comparing and needs no root.
    static int Distance(ColorRef a, ColorRef b)
    {
        const int red = RedOf(a) - RedOf(b);
        const int green = GreenOf(a) - GreenOf(b);
        const int blue = BlueOf(a) - BlueOf(b);
        return red * red + green * green + blue * blue;
    }

    /// Only reached while the cells inside the box are empty, so the whole box stands for its surface.
    std::optional<ColorRef> NearestInBox(ColorRef color, int radius) const
    {
        const Cell centre = CellOf(color);
        const auto from = [radius](int middle) { return std::max(middle - radius, 0); };
        const auto to = [radius](int middle, int last) { return std::min(middle + radius, last); };
        // The box is cut off at the faces of the cube. On a tie, the colour met first stays.
        std::optional<ColorRef> best;
        for (int red = from(centre.red); red <= to(centre.red, kLastCell.red); ++red)
            for (int green = from(centre.green); green <= to(centre.green, kLastCell.green); ++green)
                for (int blue = from(centre.blue); blue <= to(centre.blue, kLastCell.blue); ++blue)
                    for (const ColorRef listed : m_cube[Cell{red, green, blue}.Index()])
                        if (!best || Distance(listed, color) < Distance(*best, color))
                            best = listed;
        return best;
    }

    // Widens the box until it holds a colour, then takes the nearest one in it. Radius 7 covers
    // the cube from any centre, so the loop runs out just when the palette is empty; the colour
    // then passes through without its high byte.
    ColorRef NearestColor(ColorRef color) const override
    {
        for (int radius = 0; radius <= kLastCell.red; ++radius)
            if (const std::optional<ColorRef> found = NearestInBox(color, radius))
                return *found;
        return color & kWhite;
    }

    std::array<std::vector<ColorRef>, 256> m_cube;
};

/// Sixteen bits, made of one level for each channel.
class CM16ColorTable final : public CColorTable
{
public:
    explicit CM16ColorTable(const CProfile& modelFile)
        : CColorTable(modelFile), m_red(modelFile, "Red"), m_green(modelFile, "Green"), m_blue(modelFile, "Blue")
    {}

    // Packs the three level indexes, not the levels themselves. With lengths of 5, 6 and 5 bits,
    // the indexes red 1, green 2 and blue 3 give 1 + 64 + 6144 = 6209 for RedLow, and 3 + 64 +
    // 2048 = 2115 for BlueLow.
    void WriteColor(CTArchive& ar, ColorRef color, ChannelOrder order) const override
    {
        const int red = m_red.index[RedOf(color)];
        const int green = m_green.index[GreenOf(color)];
        const int blue = m_blue.index[BlueOf(color)];
        if (order == ChannelOrder::RedLow)
            ar << uint16_t(red + (green << m_red.bits) + (blue << (m_red.bits + m_green.bits)));
        else
            ar << uint16_t(blue + (green << m_blue.bits) + (red << (m_blue.bits + m_green.bits)));
    }

    // Writes the top row first, where the base class starts at the bottom, and two bytes for a
    // pixel.
    void WriteBitmap(const QImage& bitmap, ChannelOrder order, CTArchive& ar) const override
    {
        const QImage pixels = bitmap.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < pixels.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
            for (int x = 0; x < pixels.width(); ++x)
                WriteColor(ar, FromQRgb(row[x]), order);
        }
    }

private:
    // The levels of one channel. The nearest level for each of the 256 values is worked out once,
    // so mapping and writing are look-ups.
    struct Channel
    {
        // Keeping the length within 0 to 8 bits ensures at least one level, and indexes that fit
        // in a byte.
        Channel(const CProfile& modelFile, const QString& name)
            : bits(std::clamp(modelFile.Int("generate", name + "Length"), 0, 8))
        {
            for (int level = 0; level < 1 << bits; ++level)
                levels.push_back(uint8_t(modelFile.Int(name, name + QString::number(level))));
            for (int value = 0; value < 256; ++value)
                index[value] = NearestLevel(value);
        }

        /// A tie goes to the later level, an exact match to the first.
        uint8_t NearestLevel(int value) const
        {
            // With levels 0, 8 and 16, the value 4 is as near to 0 as to 8 and gets index 1.
            size_t best = 0;
            for (size_t level = 1; level < levels.size() && levels[best] != value; ++level)
                if (std::abs(levels[level] - value) <= std::abs(levels[best] - value))
                    best = level;
            return uint8_t(best);
        }

        int Nearest(int value) const { return levels[index[value]]; }

        int bits;
        std::vector<uint8_t> levels;
        std::array<uint8_t, 256> index{};
    };

    ColorRef NearestColor(ColorRef color) const override
    {
        return Rgb(m_red.Nearest(RedOf(color)), m_green.Nearest(GreenOf(color)), m_blue.Nearest(BlueOf(color)));
    }

    Channel m_red;
    Channel m_green;
    Channel m_blue;
};

/// Every colour as it is.
class CTrueColorTable final : public CColorTable
{
public:
    explicit CTrueColorTable(const CProfile& modelFile) : CColorTable(modelFile) {}

    ColorRef MapColor(ColorRef color) const override { return color; }
    // There is nothing to reduce, so the picture keeps its format; WriteBitmap converts a copy.
    bool ConvertBitmap(QImage&) const override { return true; }

    void WriteColor(CTArchive& ar, ColorRef color, ChannelOrder) const override
    {
        ar << uint8_t(BlueOf(color)) << uint8_t(GreenOf(color)) << uint8_t(RedOf(color));
    }

    void WriteBitmap(const QImage& bitmap, ChannelOrder, CTArchive& ar) const override
    {
        const QImage pixels = bitmap.convertToFormat(QImage::Format_BGR888);
        // Leaves out the padding that QImage puts after a scan line: 3 pixels are written as 9
        // bytes, not 12.
        for (int y = 0; y < pixels.height(); ++y)
            ar.Write(pixels.constScanLine(y), qsizetype(pixels.width()) * 3);
    }

private:
    // MapInvertedColor comes here, and its inversion flips the high byte too, so that byte has to
    // be masked off.
    ColorRef NearestColor(ColorRef color) const override { return color & kWhite; }
};

} // namespace

// The profile lives just for this call, because the constructors copy what they need. Lengths
// other than 1, 4, 8 and 16 get the true colour table.
std::unique_ptr<CColorTable> CreateColorTable(const QString& iniPath)
{
    const CProfile modelFile(iniPath);
    switch (modelFile.Int("generate", "colorlength")) {
    case 1: return std::make_unique<CMonoColorTable>(modelFile);
    case 4: return std::make_unique<CGray16ColorTable>(modelFile);
    case 8: return std::make_unique<CT256ColorTable>(modelFile);
    case 16: return std::make_unique<CM16ColorTable>(modelFile);
    default: return std::make_unique<CTrueColorTable>(modelFile);
    }
}
