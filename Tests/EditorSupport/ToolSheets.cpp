/*
 * Takes a table of insert tools and puts the sheet of each one's part through the same checks. For
 * each row a part is made on the active screen, its sheet is opened three times, and the part is
 * compared or questioned after the second and third. The grabbed tabs are gathered along the way
 * and painted into one picture at the end. Each row relies on its new part being the last in the
 * drawing order.
 */
#include "EditorSupport/ToolSheets.h"

#include "PlavEx/parts/PartStorage.h"

#include <QMenu>
#include <QPainter>
#include <QRegularExpression>

namespace {

/// The pictures side by side, each under its name, in rows.
QImage ContactSheet(const std::vector<std::pair<QString, QImage>>& pictures)
{
    constexpr int kColumns = 5;
    constexpr int kCaption = 18;
    QSize cell;
    for (const auto& [name, picture] : pictures)
        cell = cell.expandedTo(picture.size() + QSize(0, kCaption));
    // Rounds up, so 7 pictures take (7 + 4) / 5 = 2 rows. Each cell is as large as the largest
    // picture with its caption.
    const int rows = (int(pictures.size()) + kColumns - 1) / kColumns;
    QImage sheet(cell.width() * std::min<int>(kColumns, int(pictures.size())), cell.height() * rows,
                 QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int index = 0; index < int(pictures.size()); ++index) {
        const QPoint corner(cell.width() * (index % kColumns), cell.height() * (index / kColumns));
        painter.drawText(QRect(corner, QSize(cell.width(), kCaption)), Qt::AlignCenter, pictures[index].first);
        painter.drawImage(corner + QPoint(0, kCaption), pictures[index].second);
    }
    return sheet;
}

} // namespace

void ToolSheetTest::CheckToolSheets(const std::vector<ToolSheet>& sheets, const QString& folder)
{
    std::vector<std::pair<QString, QImage>> pictures;
    // Row 7 lands in column 2 of the second line, at (330, 100); row 25 is back at (20, 20).
    for (int row = 0; const ToolSheet& sheet : sheets) {
        SCOPED_TRACE(qPrintable(sheet.tool));
        const int before = PartCount();
        // Each on a place of its own, in rows down the screen, and from the top again when it is full.
        const Rect place = Rect::FromSize(20 + 155 * (row % 5), 20 + 80 * (row / 5 % 5), 100, 60);
        // The name becomes part of a file name, so characters such as a slash, which would start a
        // subfolder, are dropped.
        const QString name = QString(sheet.tool).remove(QRegularExpression("[^\\w -]"));
        ++row;
        const auto firstSheet = [&](CUser& user) {
            EXPECT_EQ(user.Caption(), sheet.caption);
            EXPECT_EQ(user.Tabs(), sheet.tabs);
            user.VisitTabs(QStringLiteral("%1/%2").arg(folder, name));
            // Goes through the tabs a second time, now by clicking them, to collect the pictures
            // for the contact sheet.
            for (const QString& tab : user.Tabs())
                pictures.emplace_back(sheet.tool + " / " + tab, user.Tab(tab).Window().grab().toImage());
            EXPECT_TRUE(user.Ok());
        };
        switch (sheet.insert) {
        case ToolSheet::Insert::Place: Place(sheet.tool, place.TopLeft(), firstSheet); break;
        case ToolSheet::Insert::Action:
            AdvancedTool(sheet.tool).trigger();
            Hover(place.TopLeft());
            Click(place.TopLeft());
            // The Property command works on the selection, so the part just placed is selected
            // first.
            View().Select({View().GetNode().GetPartNodes().back()});
            DriveDialog([&] { Run(Command::Property); }, firstSheet);
            break;
        case ToolSheet::Insert::Draw:
        case ToolSheet::Insert::Path:
            sheet.insert == ToolSheet::Insert::Path ? DrawMovingPath(place.top) : Draw(sheet.tool, place);
            DriveDialog([&] { Run(Command::Property); }, firstSheet);
            break;
        }
        // With 3 parts before, the new one must be the fourth, at index 3. A failure ends the
        // whole run, since what follows would work on the wrong part.
        ASSERT_EQ(PartCount(), before + 1);
        CUnit& part = Part(before);
        const auto open = [&] { part.ShowProperty(&View()); };

        // Stored before the second opening, so the comparison covers only what that OK did.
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
    SaveScreenshot(ContactSheet(pictures), folder + "/contact");
}

QAction& ToolSheetTest::AdvancedTool(const QString& name)
{
    m_frame.GetCommands().Update();
    for (const QMenu* menu : m_frame.findChildren<QMenu*>()) {
        // Searching by menu title keeps out actions of the same name elsewhere in the frame.
        if (menu->title() != "Advance Draw" && menu->title() != "Advance Draw2")
            continue;
        for (QAction* action : menu->actions()) {
            if (action->text() == name)
                return *action;
        }
    }
    throw std::invalid_argument("There is no advanced tool " + name.toStdString());
}
