/*
 * Makes the parts and projects that the damage tests start from, and holds the check that a loaded
 * project must pass. An index names a sample: first each class with plain content, then each class
 * again with its properties linked to registers, then the template files. MakeSampleProject puts
 * one such part into a new project, and CSamples makes a sample when it is first drawn and keeps
 * its bytes. UseProject then draws, stores and compiles whatever came out of the damaged data.
 */
#include "Damage/Samples.h"

#include "Damage/Mutator.h"
#include "Dll/PlavExLib/ArchiveException.h"
#include "Platform/Paths.h"
#include "PlavEx/display/containers/UnitGroup.h"
#include "PlavEx/display/pictures/UnitMap.h"
#include "PlavEx/display/shapes/UnitPaintFold.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/macros/MacroFuncList.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/UnitFactory.h"
#include "PlavEx/project/ProjectFile.h"
#include "PlavEx/transfer/ComList.h"
#include "PlavEx/tree/HstyPFW.h"
#include "Support/Test.h"

#include <QDir>
#include <QPainter>

namespace {

/// All but the code part, for which a compile would start the compiler.
const std::vector<TypeId>& SampleClasses()
{
    static const std::vector<TypeId> classes = [] {
        std::vector<TypeId> all = CUnitFactory::Instance().GetTypeIds();
        std::erase(all, TypeId::ActCode);
        return all;
    }();
    return classes;
}

const QFileInfoList& SampleTemplates()
{
    // Sorted by name, so that an index means the same template in every run while the folder stays
    // the same.
    static const QFileInfoList files = QDir(ProgramPath("Templates")).entryInfoList({"*.vot"}, QDir::Files, QDir::Name);
    return files;
}

// Gives a new part something to draw, store or read, since a blank one would leave much of its
// class unused. A class not named here only gets its place.
void GiveContent(CUnit& part, CTestProject& project)
{
    if (auto* fold = dynamic_cast<CUnitPaintFold*>(&part)) {
        fold->SetVertices({{10, 10}, {90, 10}, {50, 60}});
    } else if (auto* text = dynamic_cast<CUnitText*>(&part)) {
        text->SetLanguageTexts("One", {"Zwei", "三"});
    } else if (auto* map = dynamic_cast<CUnitMap*>(&part)) {
        QImage picture(5, 3, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.setPixel(1, 1, qRgb(0, 0, 255));
        // The one blue pixel has the key colour, so the picture holds both a keyed pixel and
        // ordinary ones.
        map->SetPictureFromBitmapWithKey(picture, FromQRgb(qRgb(0, 0, 255)));
    } else if (auto* variable = dynamic_cast<CUnitActVar*>(&part)) {
        variable->SetMultiWordObject(kPlcLink);
    } else if (dynamic_cast<CUnitGroup*>(&part)) {
        part.AddChild(project.Make<CUnitText>(kSampleRect)).text.value = "Member";
        part.AddChild(project.Psw<CUnitActVarWrite>(kFirstSampleRegister));
    }
    // Set last, so that the part ends at kSampleRect whatever its content did to its size.
    // RunBriefly presses a point counted from that corner.
    part.SetRect(kSampleRect);
}

// Adds what no single part brings along: windows, a network port with a part that reads through
// it, a macro function and a register range.
void AddExtras(CTestProject& project)
{
    project.Add<CUnitText>(project.Window(1), kSampleRect).text.value = "Window";
    project.Window(kAlarmWindowNumbers.first);
    const CHstyPtr<CComInfo> port = CreateComInfo(LinkKind::Network, nullptr);
    port->SetDeviceFile("modbus_tcp", true);
    project.GetComList().SetPort(kFirstNetLink, *port);
    project.Add<CUnitActVarRead>(project.Screen()).SetWordObject(kFirstNetLink);
    project.GetMacros().OnTreeCommand(TreeCommand::AddFunction);
    project.GetPfw().AddRange(300, 303);
}

} // namespace

int CountSamples()
{
    // With 30 classes and 5 templates this is 65: 0 to 29 are plain, 30 to 59 linked, and 60 to 64
    // templates.
    return int(2 * SampleClasses().size() + SampleTemplates().size());
}

UnitPtr MakeSamplePart(int index, CTestProject& project)
{
    const int classCount = int(SampleClasses().size());
    if (index >= 2 * classCount) {
        UnitPtr part = LoadUnitTemplate(SampleTemplates()[index - 2 * classCount].filePath(), project);
        part->MoveTo(kSampleRect.TopLeft(), true);
        return part;
    }

    UnitPtr part = CUnitFactory::Instance().Create(SampleClasses()[index % classCount], project);
    GiveContent(*part, project);
    if (index >= classCount) {
        int address = kFirstSampleRegister;
        // Each property gets the next register, so no two share one. RunBriefly puts odd values
        // into the registers from the same start.
        for (const Property& property : part->GetProperties())
            part->AttachContained(*property.link, project.Psw(address++));
    }
    return part;
}

std::unique_ptr<CTestProject> MakeSampleProject(int index, const QString& usualModel)
{
    constexpr int kEveryNth = 16;
    // Samples 0, 16, 32 and so on are rich, and these take the RH570 whatever model the caller
    // names.
    const bool rich = index % kEveryNth == 0;
    auto project = std::make_unique<CTestProject>("RH20", rich ? "RH570" : usualModel);
    project->Screen().AddNewUnit(MakeSamplePart(index, *project));
    if (rich)
        AddExtras(*project);
    return project;
}

const QByteArray& CSamples::Draw(CMutator& mutator)
{
    // Takes one number from the mutator whether or not the sample exists already, so the cache
    // does not change the damage that follows.
    const int index = int(mutator.Below(CountSamples()));
    if (!m_made.contains(index))
        m_made[index] = m_make(index);
    return m_made[index];
}

void UseProject(CHstyProject& project, CMutator& mutator)
{
    static QImage canvas(110, 80, QImage::Format_RGB32);
    QPainter painter(&canvas);
    for (const CPicList* list : project.GetPicLists()) {
        for (const CHstyPic* page : list->GetPages())
            project.DrawPageWithGlobal(*page, painter);
    }
    // A project that could be loaded must always be storable. Compiling may be refused, but only
    // by a CArchiveException with a message; any other exception leaves this function.
    EXPECT_NO_THROW(CProjectFile::Store(project));
    try {
        BuildRunData(project, mutator.OneIn(4) ? RunMode::Online : RunMode::Offline);
    } catch (const CArchiveException& refusal) {
        EXPECT_NE(refusal.GetErrorMessage(), "");
    }
}

void PutQuickly(const QString& path, const QByteArray& bytes)
{
    // The path may be a link into the real installation, as in the catalogue test. Removing it
    // first replaces the link; opening it at once would overwrite the file behind it.
    QFile::remove(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
}
