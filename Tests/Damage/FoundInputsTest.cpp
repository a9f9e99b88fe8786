// The inputs with which the fuzzers ever found a fault, each fed again to its target under the trials' limits. A new
// one goes into Tests/Fuzz/found/<target>/.

#include "Support/Test.h"

#include "Damage/Trials.h"
#include "Dll/PlavExLib/ArchiveException.h"
#include "Dll/PlavExLib/TArchive.h"
#include "Fuzz/Targets/TargetKit.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/tree/HstyMap.h"
#include "PlavEx/tree/ResList.h"

#include <QDirIterator>
#include <QRegularExpression>

namespace {

struct FoundInput
{
    QString target;
    QString path;
};

std::vector<FoundInput> FoundInputs()
{
    std::vector<FoundInput> inputs;
    for (QDirIterator entry(FUZZ_FOUND, QDir::Files, QDirIterator::Subdirectories); entry.hasNext();) {
        const QFileInfo file(entry.next());
        inputs.push_back({file.dir().dirName(), file.filePath()});
    }
    std::ranges::sort(inputs, {}, &FoundInput::path);
    return inputs;
}

QByteArray Bytes(const FoundInput& input)
{
    QFile file(input.path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class FoundInputTest : public testing::TestWithParam<FoundInput>
{};

TEST_P(FoundInputTest, IsTakenWithoutFault)
{
    const FuzzTarget* target = FindFuzzTarget(GetParam().target.toStdString());
    ASSERT_TRUE(target) << "No target is named " << GetParam().target.toStdString();
    const QByteArray bytes = Bytes(GetParam());
    ASSERT_FALSE(bytes.isEmpty());
    SetFuzzFaultHandler([](const QString& fault) { ADD_FAILURE() << fault.toStdString(); });
    RunTrials(1, [&](CMutator&) {
        target->feed(bytes);
        return true;
    });
}

INSTANTIATE_TEST_SUITE_P(, FoundInputTest, testing::ValuesIn(FoundInputs()), [](const auto& info) {
    QString name = info.param.target + '_' + QFileInfo(info.param.path).fileName();
    return name.replace(QRegularExpression("[^A-Za-z0-9]"), "_").toStdString();
});

TEST(FuzzSeeds, OfTheDatagramAndPieceTargetsAreTakenWithoutFault)
{
    // Their seeds reach a row past the bound, read in pieces around it, and answers in datagrams of their own.
    SetFuzzFaultHandler([](const QString& fault) { ADD_FAILURE() << fault.toStdString(); });
    for (const char* name : {"csv-pieces", "datagram"}) {
        SCOPED_TRACE(name);
        const FuzzTarget* target = FindFuzzTarget(name);
        ASSERT_TRUE(target);
        const QByteArrayList seeds = target->seeds();
        EXPECT_GE(seeds.size(), 4);
        for (const QByteArray& seed : seeds)
            target->feed(seed);
    }
}

TEST(FoundInputs, AnArcWhoseEllipseNoNumberCanMeasureIsRefused)
{
    // Its corners lie near the ends of the numbers: the width and the height wrapped round when it was drawn.
    {
        const QByteArray bytes = Bytes({"parts", QString(FUZZ_FOUND) + "/parts/arc-overflow"});
        CTArchive ar(bytes, kPortableContext);
        uint32_t version = 0;
        int32_t count = 0;
        ar >> version >> count;
        const CTArchive::CContextScope context(ar, {version, kPortableContext.flags});
        CTestProject project;
        EXPECT_THROW(for (int part = 0; part < count; ++part) ReadUnits(ar, project), CArchiveException);
    }
}

TEST(FoundInputs, ATextOfAHugeFontCompilesToLittle)
{
    // A text of one or two characters at the largest font there is, in a part of any size: only as much of it as
    // the part shows on the screen goes into the compiled project.
    for (const auto& [target, name] : {std::pair("parts", "huge-text"), std::pair("subtree", "huge-text")}) {
        SCOPED_TRACE(target);
        const QByteArray bytes = Bytes({target, QString(FUZZ_FOUND) + '/' + target + '/' + name});
        FindFuzzTarget(target)->feed(bytes);
        CTestProject& project = fuzz::CurrentProject();
        int parts = 0;
        for (const CPicList* list : project.GetPicLists()) {
            for (const CHstyPic* page : list->GetPages())
                parts += int(page->GetPartNodes().size());
        }
        ASSERT_GT(parts, 0);
        for (const CHstyMap* picture : project.GetResList(ResourceType::TextPictures)->Children<CHstyMap>()) {
            EXPECT_LE(picture->GetSize().width(), 800);
            EXPECT_LE(picture->GetSize().height(), 480);
        }
        constexpr qsizetype kScreenOfPixels = 800 * 480 * 4;
        EXPECT_LT(project.Compile().size(), kScreenOfPixels);
    }
}

} // namespace
