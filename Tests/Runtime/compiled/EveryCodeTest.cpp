// The editor's classes write, and the runtime's read exactly those bytes. A class joins by being in the factory.

#include "Support/Test.h"

#include "Dll/PlavExLib/TArchive.h"
#include "HmiExecute/core/ByteReader.h"
#include "HmiExecute/core/HmiPic.h"
#include "HmiExecute/core/TreeLoader.h"
#include "HmiExecute/parts/AllParts.h"
#include "PlavEx/display/charts/UnitTimeChart.h"
#include "PlavEx/display/charts/UnitXyCurveEx.h"
#include "PlavEx/display/containers/UnitKey.h"
#include "PlavEx/display/shapes/UnitPaintArc.h"
#include "PlavEx/display/shapes/UnitPaintFold.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/RecordWriter.h"
#include "PlavEx/parts/UnitFactory.h"
#include "PlavEx/parts/actions/files/UnitActIO.h"
#include "PlavEx/transfer/DownContext.h"
#include "ProjectSupport/TestProject.h"
#include "RuntimeSupport/Rig.h"

namespace {

/// A setting that makes a class write another code, or other fields.
struct RecordVariant
{
    const char* name;
    std::function<bool(CUnit&)> apply; ///< False for a part of another class.
};

template <class Unit>
RecordVariant VariantOf(const char* name, void (*change)(Unit&))
{
    return {name, [change](CUnit& part) {
                auto* unit = dynamic_cast<Unit*>(&part);
                if (unit)
                    change(*unit);
                return unit != nullptr;
            }};
}

const RecordVariant kRecordVariants[] = {
    VariantOf<CUnit>("as made", [](CUnit&) {}),
    VariantOf<CUnitText>("number", [](CUnitText& text) { text.displayMode = TextMode::Number; }),
    VariantOf<CUnitText>("scaled",
                         [](CUnitText& text) { text.displayMode = TextMode::Number, text.SetUseConvert(true); }),
    VariantOf<CUnitText>("time", [](CUnitText& text) { text.specialType = TextSpecialType{1}; }),
    VariantOf<CUnitText>("languages",
                         [](CUnitText& text) {
                             text.SetLanguageTexts("a", {"b", "c"});
                         }),
    VariantOf<CUnitActIOExport>("numbered", [](CUnitActIOExport& file) { file.naming = ExportNaming::Numbered; }),
    VariantOf<CUnitActIOExport>("automatic", [](CUnitActIOExport& file) { file.naming = ExportNaming::Automatic; }),
    VariantOf<CUnitActIOImport>("numbered", [](CUnitActIOImport& file) { file.naming = ImportNaming::Numbered; }),
    VariantOf<CUnitTimeChart>("periodic",
                              [](CUnitTimeChart& chart) { chart.storageMode = StorageMode::RotateOverwrite; }),
    VariantOf<CUnitTimeChart>("triggered",
                              [](CUnitTimeChart& chart) {
                                  chart.storageMode = StorageMode::RotateOverwrite;
                                  chart.samplingMode = SamplingMode::Triggered;
                                  chart.hasGrid = false;
                              }),
    VariantOf<CUnitXyCurveEx>("by registers",
                              [](CUnitXyCurveEx& curve) {
                                  curve.sharedBlock = false;
                                  curve.registerBuffer = curve.redraw.value = true;
                              }),
    VariantOf<CUnitActIO>("a column",
                          [](CUnitActIO& action) { action.columns.resize(1), action.withDateTime = false; }),
    VariantOf<CUnitKey>("panel key", [](CUnitKey& key) { key.touchKey = false; }),
    VariantOf<CUnitActVar>("internal", [](CUnitActVar& variable) { variable.SetWordObject(kLocalLink); }),
    VariantOf<CUnitActVar>("block", [](CUnitActVar& variable) { variable.SetMultiWordObject(kPlcLink); }),
    VariantOf<CUnitPaint>("thick", [](CUnitPaint& shape) { shape.frameWidth.value = 3; }),
    VariantOf<CUnitPaintArc>("pie", [](CUnitPaintArc& arc) { arc.SetPie(true), arc.fillFlag.value = true; }),
    VariantOf<CUnitPaintFold>("closed", [](CUnitPaintFold& fold) { fold.SetOpen(false); }),
};

class EveryCode : public testing::TestWithParam<TypeId>
{
protected:
    /// Null when the variant is another class's.
    UnitPtr Make(const RecordVariant& variant, bool dynamic)
    {
        UnitPtr part = CUnitFactory::Instance().Create(GetParam(), m_project);
        if (auto* fold = dynamic_cast<CUnitPaintFold*>(part.get()))
            fold->SetVertices({{11, 12}, {141, 12}, {50, 52}});
        part->SetRect(Rect::FromSize(11, 12, 130, 40));
        if (!variant.apply(*part))
            return nullptr;
        if (dynamic) {
            for (const Property& property : part->GetProperties())
                part->AttachContained(*property.link, m_project.Psw(300));
        }
        return part;
    }

    QByteArray Written(CUnit& part)
    {
        CTArchive archive;
        CDownContext context(DownKind::OfflineSimulation);
        part.RegisterResources();
        archive << uint16_t(part.CountUnits());
        CRecordWriter::WriteTree(part, archive, context);
        return archive.GetBufferBytes();
    }

    CTestProject m_project;
};

TEST_P(EveryCode, IsReadToItsLastByte)
{
    m_project.Screen(1);
    kestrum::CRig rig;
    rig.Start(m_project.Compile());

    int records = 0;
    for (const RecordVariant& variant : kRecordVariants) {
        for (const bool dynamic : {false, true}) {
            const UnitPtr part = Make(variant, dynamic);
            if (!part)
                continue;
            SCOPED_TRACE(part->GetKindName().toStdString() + ", " + variant.name
                         + (dynamic ? ", dynamic" : ", static"));
            QByteArray bytes;
            try {
                bytes = Written(*part);
            } catch (const CArchiveException&) {
                continue; // Some classes refuse to be written without their registers.
            }
            ++records;

            kestrum::CByteReader in(bytes);
            kestrum::CHmiPic page(1, {});
            try {
                kestrum::CTreeLoader::Load(in, kestrum::AllParts(), rig.Runtime().Envir(), page);
                EXPECT_EQ(in.Remaining(), 0U) << "of code " << int(uint8_t(bytes[2]));
            } catch (const kestrum::CLoadError& error) {
                ADD_FAILURE() << "code " << int(uint8_t(bytes[2])) << ": " << error.what();
            }
        }
    }
    EXPECT_GT(records, 0);
}

INSTANTIATE_TEST_SUITE_P(Factory, EveryCode, testing::ValuesIn(CUnitFactory::Instance().GetTypeIds()),
                         [](const auto& info) { return std::to_string(int(info.param)); });

} // namespace
