/*
 * Pins the bytes that CTArchive reads and writes, low byte first, and the errors it raises for bad
 * input. One Serialize() serves both directions, as the archive itself knows whether it stores or
 * loads. Damaged input goes through LoadError(), which turns the exception into a cause that a
 * test can compare.
 */
#include "Support/Test.h"

#include "Dll/PlavExLib/TArchive.h"

#include <QTemporaryDir>

namespace {

using ArchiveCause = CArchiveException::Cause;

struct ArchiveSample
{
    enum class Side : uint8_t { Left, Right };

    Side side = Side::Left;
    bool visible = false;
    Rect bounds;
    std::vector<QPoint> points;

    void Serialize(CTArchive& ar)
    {
        ar.Fields(side);
        ar.As<int32_t>(visible);
        ar.Fields(bounds);
        ar.Items<uint16_t>(points);
    }
    bool operator==(const ArchiveSample&) const = default;
};

std::optional<ArchiveCause> LoadError(const QByteArray& bytes, const std::function<void(CTArchive&)>& load)
{
    try {
        CTArchive in(bytes);
        load(in);
    } catch (const CArchiveException& error) {
        return error.GetCause();
    }
    return std::nullopt;
}

} // namespace

TEST(Archive, OneStatementOfAFormStoresAndLoadsIt)
{
    ArchiveSample stored{ArchiveSample::Side::Right, true, {1, 2, 3, -1}, {{5, 6}}};
    CTArchive out;
    out.Fields(stored);
    EXPECT_EQ(out.GetBufferBytes(), Hex("01 01000000 01000000 02000000 03000000 ffffffff 0100 05000000 06000000"));

    ArchiveSample loaded;
    // Loading must replace these three points with the one stored, not add to them.
    loaded.points.resize(3);
    CTArchive(out.GetBufferBytes()).Fields(loaded);
    EXPECT_TRUE(loaded == stored);
}

TEST(Archive, TextLengthsWidenAtTheirLimits)
{
    // After fffeff the length takes one byte up to 254. From 255 on, ff announces two bytes, and
    // from 0xFFFE on, a further ffff announces four.
    const std::pair<int, const char*> prefixes[] = {{0, "fffeff 00"},
                                                    {254, "fffeff fe"},
                                                    {255, "fffeff ff ff00"},
                                                    {0xFFFD, "fffeff ff fdff"},
                                                    {0xFFFE, "fffeff ff ffff feff0000"}};
    for (const auto& [length, prefix] : prefixes) {
        const QString text(length, u'\u56FD');
        CTArchive out;
        out << text;
        EXPECT_TRUE(out.GetBufferBytes() == Hex(prefix) + Hex("fd56").repeated(length)) << length;
        EXPECT_TRUE(CTArchive(out.GetBufferBytes()).Read<QString>() == text) << length;
    }
    // Without the fffeff mark, characters take one byte.
    EXPECT_EQ(CTArchive(Hex("02 4142")).Read<QString>(), "AB");
    EXPECT_EQ(CTArchive(Hex("fffeff03 4100 0000 4200")).Read<QString>(), "A");
}

TEST(Archive, WritesWhatThePanelReads)
{
    CTArchive out;
    // Holds the place for a length known only at the end: 24 bytes (hex 18), these two included.
    const auto length = out.Reserve<uint16_t>();
    // Without a size, the text gets a four-byte length that counts its closing zero, 3 for "AB".
    // With a size, it is padded or cut to that many bytes and has no length.
    out.DownString("AB");
    out.DownString("AB", 5);
    out.DownString("ABCD", 2);
    out.WriteCount(0xFFFE);
    // 0xFFFF announces a longer count, so it can't stand for itself and takes four bytes more.
    out.WriteCount(0xFFFF);
    out.Patch(length, out.Position());
    EXPECT_EQ(out.GetBufferBytes(), Hex("1800 03000000414200 4142000000 4142 feff ffffffff0000"));
    // The complement of the byte sum: 1 + 2 + 3 = 6, and ~6 is 0xFFFFFFF9.
    EXPECT_EQ(CTArchive(Hex("010203")).GetCheckSum(), 0xFFFFFFF9);
}

TEST(Archive, ReadsTheOldForms)
{
    // A length of -1 leaves the text as it was. The font record has 60 bytes: the height, 24 more
    // and a face name of 32, of which at most 31 count.
    CTArchive in(Hex("ffffffff 02000000 4142") + Hex("f0ffffff") + QByteArray(24, 0) + QByteArray(32, 'F')
                 + Hex("4100 0d00 0a00 4200"));
    QString text = "kept";
    in.ReadOldStringA(text);
    EXPECT_EQ(text, "kept");
    in.ReadOldStringA(text);
    EXPECT_EQ(text, "AB");
    FontRecord font;
    in.ReadLogfontA(font);
    EXPECT_EQ(font.height, -16);
    EXPECT_EQ(font.FaceName(), QString(31, 'F'));
    EXPECT_EQ(in.ReadString(), "A");
    EXPECT_EQ(in.ReadString(), "B");
    EXPECT_FALSE(in.ReadString());
}

TEST(Archive, RefusesDataThatIsNotThere)
{
    const auto text = [](CTArchive& in) { in.Read<QString>(); };
    const auto items = [](CTArchive& in) {
        std::vector<double> values;
        in.Items(values);
    };
    // Each byte 1 leads one level deeper. CNesting has to stop this with BadFormat before the
    // stack runs out.
    const std::function<void(CTArchive&)> endless = [&endless](CTArchive& in) {
        const CTArchive::CNesting nesting(in);
        if (in.Read<bool>())
            endless(in);
    };
    EXPECT_EQ(LoadError(Hex("010203"), [](CTArchive& in) { in.Read<int32_t>(); }), ArchiveCause::EndOfFile);
    EXPECT_EQ(LoadError(Hex("fffeff ff ffff ffffff7f 4100"), text), ArchiveCause::EndOfFile);
    EXPECT_EQ(LoadError(Hex("ff ffff ffffffff 0000008000000000"), text), ArchiveCause::Generic);
    EXPECT_EQ(LoadError(Hex("ffffff7f 00"), items), ArchiveCause::EndOfFile);
    EXPECT_EQ(LoadError(Hex("ffffffff"), items), ArchiveCause::BadFormat);
    EXPECT_EQ(LoadError(QByteArray(100000, 1), endless), ArchiveCause::BadFormat);
    EXPECT_EQ(LoadError(Hex("00"), [](CTArchive& in) { in << true; }), ArchiveCause::ReadOnly);
    EXPECT_THROW(CTArchive().Read<bool>(), CArchiveException);
}

TEST(Archive, AFileAppearsOnlyOnClosing)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("a.bin");
    CTFArchive out(path);
    out << uint16_t(0x0102);
    // Nothing is on disk until Close(), which is also where a missing folder shows.
    EXPECT_FALSE(CTFArchive::Open(path));
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(CTFArchive::Open(path)->Read<uint16_t>(), 0x0102);
    EXPECT_FALSE(CTFArchive(folder.filePath("missing/a.bin")).Close());
}
