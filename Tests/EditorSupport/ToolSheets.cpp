#include "EditorSupport/ToolSheets.h"

#include "PlavEx/parts/PartStorage.h"

void ToolSheetTest::CheckToolSheets(const std::vector<ToolSheet>& sheets, const QString& folder)
{
    for (int row = 0; const ToolSheet& sheet : sheets) {
        SCOPED_TRACE(qPrintable(sheet.tool));
        const int before = PartCount();
        // Each on a place of its own, in rows down the screen.
        const Rect place = Rect::FromSize(20 + 155 * (row % 5), 20 + 80 * (row / 5), 100, 60);
        ++row;
        const auto firstSheet = [&](CUser& user) {
            EXPECT_EQ(user.Caption(), sheet.caption);
            EXPECT_EQ(user.Tabs(), sheet.tabs);
            user.VisitTabs(QStringLiteral("%1/%2").arg(folder, sheet.tool));
            EXPECT_TRUE(user.Ok());
        };
        if (sheet.insert == ToolSheet::Insert::Place) {
            Place(sheet.tool, place.TopLeft(), firstSheet);
        } else {
            sheet.insert == ToolSheet::Insert::Path ? DrawMovingPath(place.top) : Draw(sheet.tool, place);
            DriveDialog([&] { Run(Command::Property); }, firstSheet);
        }
        ASSERT_EQ(PartCount(), before + 1);
        CUnit& part = Part(before);
        const auto open = [&] { part.ShowProperty(&View()); };

        const QByteArray stored = SaveToBuffer(part);
        VisitAndAccept(open);
        EXPECT_EQ(SaveToBuffer(part), stored) << "an untouched OK changed the part";

        DriveDialog(open, [&](CUser& user) {
            sheet.edit(user);
            user.Apply();
            user.Cancel();
        });
        EXPECT_TRUE(sheet.edited(part)) << "Cancel lost what was applied";
    }
}
