#pragma once

#include "Platform/Color.h"

#include <QByteArray>

#include <memory>
#include <vector>

class CProfile;
class CTArchive;
class QImage;

/// Which channel a 16-bit colour has in its low bits.
enum class ChannelOrder { BlueLow, RedLow };

/// The colours that a panel model can show, and the form in which its image holds colours and pictures.
class CColorTable
{
public:
    virtual ~CColorTable() = default;

    /// The bits of one colour value.
    int GetColorLength() const { return m_colorLength; }
    int GetColorCount() const { return int(m_colors.size()); }
    const std::vector<ColorRef>& GetColors() const { return m_colors; }
    /// The size of what WriteBitmap writes for a picture.
    int ImageBytes(int width, int height) const { return height * ((width * m_colorLength + 7) / 8); }

    /// The nearest colour that the panel can show.
    virtual ColorRef MapColor(ColorRef color) const { return NearestColor(color); }
    ColorRef MapInvertedColor(ColorRef color) const { return NearestColor(~color); }
    /// Brings a picture to the panel's colours by error diffusion; false when there is none to work on.
    virtual bool ConvertBitmap(QImage& bitmap) const;
    /// The code of the first listed colour that is equal, else that of the last listed one.
    uint8_t ColorToValue(ColorRef color) const;

    virtual void WriteColor(CTArchive& ar, ColorRef color, ChannelOrder order) const;
    virtual void WriteBitmap(const QImage& bitmap, ChannelOrder order, CTArchive& ar) const;

protected:
    explicit CColorTable(const CProfile& modelFile);

    /// Ignores the colour's high byte, and answers none.
    virtual ColorRef NearestColor(ColorRef color) const = 0;
    /// The picture is in Format_RGB32.
    virtual void DitherBitmap(QImage& bitmap) const;

private:
    int m_colorLength;
    std::vector<ColorRef> m_colors;
    std::vector<uint8_t> m_values;
};

/// The table that a model file describes.
std::unique_ptr<CColorTable> CreateColorTable(const QString& iniPath);
