/*
 * Operates the picture library dialog on a small library written to disk and checks both the
 * dialog and the resulting folders. The fixture creates galleries with a template, pictures and an
 * unreadable file, and its static helpers select and rename entries in the dialog's views. The
 * dialog carries its last gallery and the Transparent setting over to later instances, so tests
 * have to put these back. Messages gather in a queue that a test empties with Take before it looks
 * for new ones.
 */
#include "Forms/galleries/GalleryTest.h"

#include "Dll/PictureLibrary/DlgPictureLibrary.h"
#include "Platform/Profile.h"
#include "PlavEx/display/pictures/UnitMap.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

using testing::ElementsAre;

namespace {

struct PictureLibrary : GalleryTest
{
    using Mode = CDlgPictureLibrary::Mode;

    PictureLibrary()
    {
        SaveFigures("PictureLibrary/Pumps/z.vot", Shape({900, 900, 1000, 950}, kGreen, "Color"));
        SavePicture("PictureLibrary/Pumps/b.png", {20, 10});
        // The suffix in capitals checks that pictures are found regardless of case.
        SavePicture("PictureLibrary/Pumps/c.BMP", {300, 200});
        // Has a picture's suffix but no readable image, so it must not appear among the materials.
        PutFile(Path("PictureLibrary/Pumps/broken.png"), "no picture");
        QDir().mkpath(Path("PictureLibrary/Tanks/Steel"));
    }

    /// The next dialog is to open at the first gallery again.
    void TearDown() override
    {
        CDlgPictureLibrary dialog(project);
        CUser user(dialog);
        // Pressing Open with no gallery selected makes the dialog forget the one it would
        // otherwise return to.
        Tree(user).clearSelection();
        user.Click("Open");
    }

    static QTreeWidget& Tree(CUser& user) { return static_cast<QTreeWidget&>(user.Find("Galleries")); }
    static void GoTo(CUser& user, const QString& gallery)
    {
        // If no gallery has this exact name, value(0) is null and the tree is left without a
        // current item.
        Tree(user).setCurrentItem(Tree(user).findItems(gallery, Qt::MatchRecursive).value(0));
    }
    static void Rename(CUser& user, const QString& view, const QString& name)
    {
        QTest::keyClick(&user.Find(view), Qt::Key_F2);
        // No editor appears for an entry that cannot be renamed, such as the root, and the call
        // then does nothing.
        if (auto* edit = user.Find(view).findChild<QLineEdit*>()) {
            QTest::keyClicks(edit, name);
            QTest::keyClick(edit, Qt::Key_Return);
            QTest::qWait(1);
            // The finished editor is deleted later, and ordinary event processing does not carry
            // that out here. Without this call the next rename could find the old editor.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    QStringList Galleries() const { return QDir(Path("PictureLibrary")).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }
};

} // namespace

TEST_F(PictureLibrary, GivesTheChosenTemplateOrPictureAsAPart)
{
    UnitPtr part;
    const auto choose = [&] { part = CDlgPictureLibrary::ChooseUnit(project); };
    DriveDialog(choose, [](CUser& user) {
        EXPECT_THAT(user.Entries("Materials"), ElementsAre("z.vot", "c.BMP", "b.png"));
        user.Choose("Materials", "z.vot").Screenshot("library").Click("Open");
    });
    EXPECT_TRUE(dynamic_cast<CUnitGroup*>(part.get()));

    DriveDialog(choose, [](CUser& user) { user.Choose("Materials", "b.png").Click("Transparent").Click("Open"); });
    const auto& picture = dynamic_cast<CUnitMap&>(*part);
    EXPECT_EQ(picture.GetStoredRect().Size(), QSize(20, 10));
    EXPECT_TRUE(picture.transparent && !picture.HasWatermark());
    // Pixel (9, 4) is the last one of the blue quarter in a picture of 20 by 10.
    EXPECT_EQ(picture.GetMaskBitmap().pixel(9, 4), ToQRgb(kWhite));

    DriveDialog(choose, [](CUser& user) {
        EXPECT_TRUE(user.IsChecked("Transparent"));
        // The check mark was carried over from the previous dialog and is cleared again so that it
        // does not affect later ones.
        GoTo(user.Click("Transparent"), "Steel");
        user.Click("Open");
    });
    // Steel holds no materials, so Open yields an empty part that replaces the picture chosen
    // before.
    EXPECT_FALSE(part);
    DriveDialog(choose, [](CUser& user) { EXPECT_EQ(Tree(user).currentItem()->text(0), "Steel"); });
}

TEST_F(PictureLibrary, SavingNeedsAPlainNameAndAsksBeforeReplacing)
{
    CDlgPictureLibrary dialog(project, Mode::Save);
    CUser user(dialog);
    user.Click("Save");
    EXPECT_THAT(messages.Take(), ElementsAre("File name is empty!"));
    user.Type("File Name", "../../z").Click("Save");
    EXPECT_EQ(messages.Take().size(), 1);
    // Choosing a material also fills in the file name, so Save meets an existing file and asks.
    user.Choose("Materials", "z.vot").Screenshot("library-save").Click("Save");
    EXPECT_THAT(messages.Take(), ElementsAre("This file already exists.Replace existing file?"));
    // No answer was queued, so the replacement is not confirmed and the dialog stays open.
    EXPECT_TRUE(user.IsOpen());
    user.Type("File Name", "new").Click("Save");
    // The suffix is added to the typed name, and the folder is that of the first gallery.
    EXPECT_EQ(dialog.GetSaveFilePath(), Path("PictureLibrary/Pumps/new.vot"));
}

TEST_F(PictureLibrary, GalleriesAreKeptWithinTheRootWhichItselfStays)
{
    CDlgPictureLibrary dialog(project);
    CUser user(dialog);
    GoTo(user, "PictureLibrary");
    // The root can be neither renamed nor deleted, and both attempts pass without a message.
    Rename(user, "Galleries", "Other");
    user.Click("Del File");
    EXPECT_THAT(messages.Take(), ElementsAre());
    // The first name leads out of the library and the second differs from Pumps only in case, so
    // both are refused with a message. Valves is created and becomes the current gallery.
    for (const QString name : {"../Outside", "pumps", "Valves"})
        user.Open("Add File", [&](CUser& naming) { naming.Type("File Name", name).Ok(); });
    EXPECT_EQ(messages.Take().size(), 2);

    // These renames act on the new Valves gallery. Two are refused for the same reasons as above,
    // and the long name is stored shortened to "Valves and taps".
    for (const QString name : {"../Outside", "TANKS", "Valves and taps and more"})
        Rename(user, "Galleries", name);
    EXPECT_EQ(messages.Take().size(), 2);
    EXPECT_TRUE(user.IsOpen());
    EXPECT_FALSE(QFileInfo::exists(Path("Outside")));

    GoTo(user, "Pumps");
    // Without a queued confirmation the gallery survives. Only the second attempt, answered with
    // Ok, removes it.
    user.Click("Del File");
    EXPECT_THAT(Galleries(), ElementsAre("Pumps", "Tanks", "Valves and taps"));
    messages.answers = {Answer::Ok};
    user.Click("Del File");
    EXPECT_THAT(Galleries(), ElementsAre("Tanks", "Valves and taps"));
    EXPECT_EQ(Tree(user).currentItem()->text(0), "Tanks");
}

TEST_F(PictureLibrary, MaterialsAreAddedRenamedAndDeleted)
{
    SavePicture("photo.png", {8, 8});
    const auto pickPhoto = [&](CUser& files) {
        files.Window().findChild<QLineEdit*>("fileNameEdit")->setText(Path("photo.png"));
        // QFileDialog makes accept protected, so the call goes through the public one in QDialog.
        static_cast<QDialog&>(files.Window()).accept();
    };
    CDlgPictureLibrary dialog(project);
    CUser user(dialog);
    user.Click("Del Material");
    EXPECT_THAT(messages.Take(), ElementsAre("Lack file!"));
    EXPECT_EQ(user.Open("Add Material", pickPhoto).Text("Materials"), "photo.png");

    // The renames apply to the photo just added. B.png clashes with b.png when case is ignored,
    // ../up.png would leave the gallery, and d.png is accepted.
    for (const QString name : {"B.png", "../up.png", "d.png"})
        Rename(user, "Materials", name);
    EXPECT_EQ(messages.Take().size(), 2);
    messages.answers = {Answer::Ok};
    user.Choose("Materials", "b.png").Click("Del Material");
    EXPECT_THAT(user.Entries("Materials"), ElementsAre("z.vot", "c.BMP", "d.png"));

    // Removing the folder while the dialog is open forces the next copy to fail.
    QDir(Path("PictureLibrary/Pumps")).removeRecursively();
    messages.Take();
    user.Open("Add Material", pickPhoto);
    EXPECT_TRUE(messages.Take().value(0).startsWith("photo.png could not be copied"));
}

TEST_F(PictureLibrary, TheProgramFolderIsNeverInTheLibrary)
{
    // An empty setting, or one that leads to the program folder or above it, falls back to
    // PictureLibrary. Only a folder below the program folder is used as given.
    const std::pair<QString, QString> roots[] = {
        {"", "PictureLibrary"}, {"\\", "PictureLibrary"}, {"\\..", "PictureLibrary"}, {"\\Art\\Own", "Own"}};
    for (const auto& [setting, root] : roots) {
        CProfile(CPanel::GetSoftwareIniPath()).SetString("Gallery", "Gallery_Path", setting);
        CDlgPictureLibrary dialog(project);
        CUser user(dialog);
        EXPECT_EQ(Tree(user).topLevelItem(0)->text(0), root);
    }
    // The test never creates this folder, so the dialog must have done so when it opened with that
    // setting.
    EXPECT_TRUE(QFileInfo(Path("Art/Own")).isDir());
}
