#pragma once

#include "Platform/Color.h"

#include <QImage>

#include <array>
#include <optional>
#include <vector>

class CProfile;

namespace kestrum {

class CByteReader;

/// A panel model as the runtime needs it: its LCD, and the form in which its project data hold coordinates, colours
/// and pictures.
class CPanelFormat
{
public:
    /// Among the descriptions in a folder.
    static std::optional<CPanelFormat> Find(const QString& folder, int modelCode);

    QSize LcdSize() const { return m_lcdSize; }

    int ReadCoordinate(CByteReader& in) const;
    ColorRef ReadColor(CByteReader& in) const;

    /// The pixels of a picture, in Format_RGB32; null when they aren't all there.
    QImage ReadPicture(CByteReader& in, QSize size) const;

    ColorRef GetInverseColor(ColorRef color) const;

private:
    explicit CPanelFormat(const CProfile& description);

    bool HasPalette() const { return m_colorBits <= 8; }
    ColorRef FromMasks(uint16_t value) const;
    void ReadPackedRow(CByteReader& in, QRgb* row, int width) const;

    QSize m_lcdSize;
    int m_coordinateBytes = 0;
    int m_colorBits = 0;
    std::array<uint16_t, 3> m_masks{};
    std::array<std::vector<uint8_t>, 3> m_levels;
    std::array<ColorRef, 256> m_palette{};
};

} // namespace kestrum
