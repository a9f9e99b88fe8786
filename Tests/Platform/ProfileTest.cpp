/*
 * Reads and writes INI files through CProfile and compares exact bytes after writing, since lines
 * that weren't addressed must stay as they are.
 */
#include "Support/Test.h"

#include "Platform/Profile.h"

#include <QTemporaryDir>

class Profile : public testing::Test
{
protected:
    QTemporaryDir m_folder;
    const CProfile m_profile{m_folder.filePath("a.ini")};
};

TEST_F(Profile, ReadsValuesAsTheyWereTyped)
{
    PutFile(m_profile.Path(), "; remark\r\n[ Main ]\r\nPath = a\\b, c\r\nPATH=second\r\nquoted=\" x \"\r\nbare line\r\n"
                              "n=12abc\r\nh=0x1F\r\nbad=x\r\nempty=\r\n[main]\r\nlate=1\r\n");
    // Names match in any case, and the first of two equal keys wins.
    EXPECT_EQ(m_profile.String("MAIN", "path"), "a\\b, c");
    EXPECT_EQ(m_profile.String("main", "quoted"), " x ");
    // The same goes for sections: the second [main] isn't read.
    EXPECT_EQ(m_profile.String("main", "late", "none"), "none");
    EXPECT_TRUE(m_profile.Lines("main").contains("bare line"));
    // A number is read as far as it goes, so "12abc" is 12 and "x" is 0. The default is for an
    // empty or absent value.
    for (const auto& [key, value] : {std::pair{"n", 12}, {"h", 31}, {"bad", 0}, {"empty", 7}, {"absent", 7}})
        EXPECT_EQ(m_profile.Int("main", key, 7), value) << key;
}

TEST_F(Profile, WritingKeepsTheRestOfTheFile)
{
    PutFile(m_profile.Path(), "[A]\r\n; caf\xE9\r\nx=1\r\nbare\r\n\r\n[B]\r\ny=2\r\n");
    EXPECT_TRUE(m_profile.SetInt("a", "x", 5));
    // The line break becomes a space, or "[lines]" would start a section.
    EXPECT_TRUE(m_profile.SetString("a", "z", "two\n[lines]"));
    EXPECT_TRUE(m_profile.Remove("b", "Y"));
    EXPECT_TRUE(m_profile.SetString("C", "k", " v"));
    EXPECT_EQ(FileBytes(m_profile.Path()),
              "[A]\r\n; caf\xE9\r\nx=5\r\nbare\r\nz=two [lines]\r\n\r\n[B]\r\n[C]\r\nk=\" v\"\r\n");
}

TEST_F(Profile, RefusesATextThatAnEightBitFileCannotHold)
{
    PutFile(m_profile.Path(), "[A]\n; caf\xE9\nx=1\n");
    EXPECT_FALSE(m_profile.SetString("A", "x", "画面"));
    EXPECT_EQ(m_profile.String("A", "x"), "1");
}

TEST_F(Profile, NoticesChangesMadeByOthers)
{
    EXPECT_EQ(m_profile.Int("a", "x"), 0);
    // Written past the profile as UTF-16, "[a]" and "x=7". The same object must see it although it
    // has already looked for the file.
    PutFile(m_profile.Path(), Hex("fffe 5b00 6100 5d00 0a00 7800 3d00 3700"));
    EXPECT_EQ(m_profile.Int("a", "x"), 7);
    QFile::remove(m_profile.Path());
    EXPECT_EQ(m_profile.Int("a", "x"), 0);
}
