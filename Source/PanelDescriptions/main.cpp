// WritePanelDescriptions <installation> <folder>. The descriptions say what CPanel is seen to write, so they can't
// disagree with it.

#include "Dll/PlavExLib/Environment.h"
#include "Dll/PlavExLib/TArchive.h"
#include "Platform/Folders.h"
#include "Platform/SafeSave.h"
#include "PlavEx/catalogue/Panel.h"

#include <QCoreApplication>
#include <QDir>
#include <QMap>
#include <QTextStream>

#include <bit>

// Gives the first two bytes that the panel writes for a colour. A colour of one byte fills only
// the low byte, and the high one stays zero.
static uint16_t WrittenColor(const CPanel& panel, ColorRef color)
{
    CTArchive archive;
    panel.WriteColor(archive, color);
    uint16_t value = 0;
    memcpy(&value, archive.View().constData(), std::min<size_t>(archive.View().size(), sizeof value));
    return value;
}

// Finds by trial which bits of a written colour belong to one channel, and what brightness each
// level of it shows. The shift is the channel's place in a ColorRef: 0 for red, 8 for green, 16
// for blue.
static void DescribeChannel(QTextStream& out, const CPanel& panel, const char* name, int shift)
{
    const uint16_t mask = WrittenColor(panel, ColorRef{0xFF} << shift);
    const int lowestBit = std::countr_zero(mask);
    // A mask of 0xF800 has its lowest bit at 11 and so gives 0xF800 >> 11 = 31, plus one for level
    // zero: 32 levels, written below as 64 hex digits.
    QByteArray levels((mask >> lowestBit) + 1, '\0');
    for (ColorRef value = 0; value <= 0xFF; ++value) {
        const int level = (WrittenColor(panel, value << shift) & mask) >> lowestBit;
        // Many of the 256 values fall on the same level, and the last of them sets the entry. The
        // mask keeps the index within the array.
        levels[level] = static_cast<char>(panel.ConvertColorRef(value << shift) >> shift);
    }
    out << name << "Mask=0x" << QString::number(mask, 16) << '\n' << name << "Levels=" << levels.toHex() << '\n';
}

static QByteArray Describe(const CPanel& panel)
{
    // The width of a coordinate is measured by writing one: two bytes make 16 bits.
    CTArchive coordinate;
    panel.WriteCoord(coordinate, 0);

    QByteArray text;
    QTextStream out(&text);
    out << "; Made from the editor's panel catalogue.\n[Panel]\n"
        << "ModelCode=" << static_cast<uint16_t>(panel.GetModelCode()) << '\n'
        << "Width=" << panel.GetLcdSize().width() << '\n'
        << "Height=" << panel.GetLcdSize().height() << '\n'
        << "CoordinateBits=" << coordinate.View().size() * 8 << '\n'
        << "ColorBits=" << panel.GetColorBits() << '\n';
    if (panel.GetColorBits() == 16) {
        DescribeChannel(out, panel, "Red", 0);
        DescribeChannel(out, panel, "Green", 8);
        DescribeChannel(out, panel, "Blue", 16);
    } else if (panel.GetColorBits() <= 8) {
        out << "\n[Palette]\n";
        // The key is the number that the panel writes for the colour; mid(1) drops the # from the
        // colour's name.
        for (const ColorRef color : panel.GetColorSource())
            out << WrittenColor(panel, color) << "=0x" << ToQColor(color).name().mid(1) << '\n';
    }
    // The stream holds text back in a buffer, so without the flush the returned array could lack
    // its end.
    out.flush();
    return text;
}

// Writes one description for each panel that can be simulated, and stops at the first error. Files
// written before that stay in the folder.
int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // The count is tested first, since arguments[2] may not exist. mkpath also succeeds when the
    // folder is already there.
    if (arguments.size() != 3 || !QDir().mkpath(arguments[2]))
        qFatal("Usage: WritePanelDescriptions <installation> <folder to write to>");
    SetProgramFolder(arguments[1]);

    QMap<uint16_t, QString> modelOfCode;
    for (const QString& series : CEnvironment::Instance().LoadAllPanelSerial()) {
        for (const QString& model : CEnvironment::Instance().LoadAllPanelName(series)) {
            const CPanel panel(series, model);
            if (!panel.CanSimulate())
                continue;
            // A new code starts with an empty name, so a name that comes back belongs to an
            // earlier model with the same code. Panels skipped above don't take part in this
            // check.
            if (const QString other = std::exchange(modelOfCode[panel.GetModelCode()], model); !other.isEmpty())
                qFatal("%s and %s have the same model code", qPrintable(other), qPrintable(model));
            QString error;
            if (!SafeSave(QString("%1/%2_%3.ini").arg(arguments[2], series, model), Describe(panel), &error))
                qFatal("%s", qPrintable(error));
        }
    }
}
