#include "Plugins/PluginTest.h"

#include "PlavEx/project/HstyProject.h"
#include "PlavEx/project/HstyWindow.h"
#include "PlavEx/project/RunData.h"
#include "PlavEx/transfer/ComInfo.h"

namespace {

QRect AreaOf(const CUnit& part)
{
    const Rect rect = part.GetRect();
    return {rect.TopLeft(), QSize(rect.Width(), rect.Height())};
}

CUser::Script Accepting(const CUser::Script& settings)
{
    return [settings](CUser& user) {
        if (settings)
            settings(user);
        EXPECT_TRUE(user.Ok());
    };
}

} // namespace

int PluginTest::Insert(const QString& tool, const CUser::Script& settings)
{
    const int index = PartCount();
    Place(tool, {100 + 200 * (index / 5), 20 + 80 * (index % 5)}, Accepting(settings));
    EXPECT_EQ(PartCount(), index + 1);
    return index;
}

void PluginTest::Edit(int index, const CUser::Script& settings)
{
    Inspect(index, Accepting(settings));
}

void PluginTest::Inspect(int index, const CUser::Script& script)
{
    DriveDialog([&] { DoubleClick(Middle(index)); }, script);
}

void PluginTest::AddPlcPort()
{
    CComInfo plc(nullptr, LinkKind::Serial);
    plc.SetPortIndex(kPlcLink);
    plc.SetDisplayName("PLC Port");
    plc.SetDeviceFile("modbus_rtu", true);
    Project().ApplyPortDeviceChange(kPlcLink, plc);
}

void PluginTest::ShowPcProject()
{
    UseModel("PC", "PC1080");
}

void PluginTest::UseModel(const QString& series, const QString& model)
{
    m_messages.answers = {Answer::No};
    EXPECT_TRUE(m_frame.CloseProject());
    m_messages.Take();
    ShowNewProject(series, model);
}

void PluginTest::AddWindow(int number, QSize size, ColorRef background)
{
    const CHstyPtr<CHstyPic> page = Project().GetUserWindows().CreatePage();
    page->SetNumber(number);
    Project().GetUserWindows().AddChild(page);
    auto& window = static_cast<CHstyWindow&>(*page);
    window.SetSize(size);
    window.SetExactBackColor(background);
}

void PluginTest::RunOnPanel()
{
    SaveAndReopen();
    m_panel.Start(BuildRunData(Project(), RunMode::Offline));
}

QPoint PluginTest::Middle(int index) const
{
    return AreaOf(Part(index)).center();
}

QImage PluginTest::OnPanel(int index)
{
    m_panel.Step();
    m_panel.Step();
    return m_panel.Picture().copy(AreaOf(Part(index))).convertToFormat(QImage::Format_RGB32);
}

QImage PluginTest::InEditor(int index) const
{
    QImage page(View().GetNode().GetSize(), QImage::Format_RGB32);
    page.fill(ToQColor(View().GetNode().GetBackColor()));
    QPainter painter(&page);
    Part(index).Draw(painter);
    return page.copy(AreaOf(Part(index)));
}

bool PluginTest::IsFilledWith(const QImage& picture, ColorRef color)
{
    return CountPixels(picture, color) * 10 >= picture.width() * picture.height();
}

int PluginTest::CountPixels(const QImage& picture, ColorRef color)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            count += FromQColor(picture.pixelColor(x, y)) == color;
    }
    return count;
}

void PluginTest::AddFunction(CUser& user, const QString& name, const CUser::Script& settings)
{
    user.Choose("All", name).Click("Add");
    user.Open("Modify", [&](CUser& sheet) {
        settings(sheet);
        EXPECT_TRUE(sheet.Ok());
    });
}

CUser::Script PluginTest::Register(const QString& object, int address)
{
    return Accepting([=](CUser& user) { user.Choose("ObjType", object).Type("Address", QString::number(address)); });
}

void PluginTest::PickColor(CUser& user, const QString& entry, ColorRef color)
{
    user.Tab("Color").Choose("Kind", entry).Click(ToQColor(color).name());
}
