// The editor's classes write, and the runtime's read, the same fields: each one where it was written, in the form in
// which it was written, with the value that the editor gave it, and under the number that links use. Every property
// that a sheet takes is set apart from its default, and in the dynamic forms linked. A class joins by being in the
// editor's factory; a code of the runtime's factory that no class writes fails, unless kNotWritten says why.

#include "Support/Test.h"

#include "Dll/PlavExLib/TArchive.h"
#include "HmiExecute/core/ByteReader.h"
#include "HmiExecute/core/HmiPic.h"
#include "HmiExecute/core/TreeLoader.h"
#include "HmiExecute/core/UnitFactory.h"
#include "HmiExecute/parts/AllParts.h"
#include "PlavEx/display/charts/UnitTimeChart.h"
#include "PlavEx/display/charts/UnitXyCurveEx.h"
#include "PlavEx/display/containers/UnitKey.h"
#include "PlavEx/display/shapes/UnitPaintArc.h"
#include "PlavEx/display/shapes/UnitPaintFold.h"
#include "PlavEx/display/text/UnitText.h"
#include "PlavEx/parts/RecordWriter.h"
#include "PlavEx/parts/UnitFactory.h"
#include "PlavEx/parts/actions/UnitActEdge.h"
#include "PlavEx/parts/actions/UnitActOpteLogic.h"
#include "PlavEx/parts/actions/UnitActWindow.h"
#include "PlavEx/parts/actions/data/UnitActStruct.h"
#include "PlavEx/parts/actions/files/UnitActIO.h"
#include "PlavEx/parts/actions/input/UnitActInputdata.h"
#include "PlavEx/transfer/DownContext.h"
#include "PlavEx/transfer/FrameList.h"
#include "ProjectSupport/TestProject.h"
#include "RuntimeSupport/Rig.h"

namespace {

/// A setting that makes a class write another code, or other fields.
struct RecordVariant
{
    const char* name;
    std::function<bool(CUnit&)> apply; ///< False for a part of another class.
    bool polled = false;               ///< Written with the read frames that a page of a polling image plans.
};

// The cast also accepts classes derived from Unit, so a variant of CUnit fits every part and one
// of CUnitPaint fits all shapes derived from it. Unit has to be named in the call: a lambda
// converts to the function pointer only when the type isn't left to deduction.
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

// Each entry is tried on every class of the factory, both static and dynamic. An entry for a class
// that the factory doesn't make would therefore be skipped silently.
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
    VariantOf<CUnitText>("art", [](CUnitText& text) { text.artStyle.shadow = true, text.artStyle.shadowDistance = 2; }),
    VariantOf<CUnitActIOExport>("numbered", [](CUnitActIOExport& file) { file.naming = ExportNaming::Numbered; }),
    VariantOf<CUnitActIOExport>("automatic", [](CUnitActIOExport& file) { file.naming = ExportNaming::Automatic; }),
    VariantOf<CUnitActIOImport>("numbered", [](CUnitActIOImport& file) { file.naming = ImportNaming::Numbered; }),
    VariantOf<CUnitTimeChart>("periodic",
                              [](CUnitTimeChart& chart) { chart.storageMode = StorageMode::RotateOverwrite; }),
    VariantOf<CUnitTimeChart>("triggered",
                              [](CUnitTimeChart& chart) {
                                  // Same storage mode as the periodic variant, so the two differ
                                  // in the sampling mode and the grid.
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
    VariantOf<CUnitPaintArc>("thin", [](CUnitPaintArc& arc) { arc.frameWidth.value = 1; }),
    VariantOf<CUnitActInputdata>("numeric", [](CUnitActInputdata& input) { input.mode = InputMode::Numeric; }),
    VariantOf<CUnitActOpteLogic>("or", [](CUnitActOpteLogic& logic) { logic.operation = LogicOperator::Or; }),
    VariantOf<CUnitActEdge>("falling", [](CUnitActEdge& edge) { edge.edge = EdgeKind::Descend; }),
    VariantOf<CUnitActStruct>("members",
                              [](CUnitActStruct& structure) {
                                  // The record's widths; the editor offers no constant above a byte.
                                  structure.members = {{ItemType::Bool, {1}},
                                                       {ItemType::Byte, {0x45}},
                                                       {ItemType::Word, {0x1234}},
                                                       {ItemType::DWord, {0x12345678}},
                                                       {ItemType::String, {3}}};
                              }),
    VariantOf<CUnitActWindow>("close", [](CUnitActWindow& window) { window.act = WindowAct::Close; }),
    VariantOf<CUnitActWindow>("hold", [](CUnitActWindow& window) { window.act = WindowAct::Hold; }),
    {"by frame",
     [](CUnit& part) {
         // The one polled variant. The link to kPlcLink is set here, before Written collects the
         // reads for which it plans frames.
         auto* read = dynamic_cast<CUnitActVarRead*>(&part);
         if (read)
             read->SetWordObject(kPlcLink);
         return read != nullptr;
     },
     true},
};

/// The properties that the sheets let an engineer type in, each set apart from its default and from the others.
/// Codes such as alignments, styles and fonts stay as made, since they pick other forms of the record.
void SetDistinctValues(CUnit& part)
{
    // Counts skipped properties too, so a property's number is its position in the list and no two
    // share one.
    int index = 0;
    for (const Property& property : part.GetProperties()) {
        const int number = index++;
        // The first kPropertyHeight + 2 properties, and those that hold no number, keep the values
        // they have.
        if (number < CUnit::kPropertyHeight + 2 || !property.value.IsNumber())
            continue;
        switch (property.kind) {
        // Inverting works whatever the default is, where a fixed value might equal it.
        case PROPERTYTYPE::Bool: property.value.SetInt(property.value.GetInt() == 0); break;
        case PROPERTYTYPE::Color:
            // The three channels differ from one another, so swapped channels show up as well:
            // position 10 gives Rgb(0x1A, 0x4A, 0x8A).
            property.value.SetInt(int32_t(Rgb(0x10 + number, 0x40 + number, 0x80 + number)));
            break;
        case PROPERTYTYPE::Coord:
        case PROPERTYTYPE::Int:
            // A property of kind Coord or Int may be stored as a float, so the value's type picks
            // the setter. At position 10 a float becomes 11.5, and an integer with the default 5
            // becomes 18.
            if (property.valueType == ValueType::Float)
                property.value.Set(CVariantData::Float(1.5F + float(number)));
            else
                property.value.SetInt(property.value.GetInt() + 3 + number);
            break;
        default: break;
        }
    }
}

/// What one record was written as and read as.
struct Traced
{
    // Filled by the record writer through the context's writtenFields, while the reader's trace
    // fills the other list. Both count bytes from the start of the same buffer, so their offsets
    // can be compared directly.
    std::vector<WrittenField> written;
    kestrum::ReadFields read;
};

/// Where the two sides of a record disagree on a field; empty when they agree.
std::vector<std::string> Disagreements(const Traced& record, const CUnit& part)
{
    using Read = kestrum::ReadField::Kind;
    using Written = WrittenField::Kind;

    // A written field carries the address of the member it came from, which leads back to the
    // property's name for the messages. The part must therefore be the very object that was
    // written, and still be alive.
    std::map<const void*, QString> names;
    for (const Property& property : part.GetProperties())
        names[property.value.Field()] = property.name;
    const auto name = [&](const WrittenField& field) {
        const auto found = names.find(field.field);
        return (found != names.end() ? found->second.toStdString() : std::string("a field")) + " at byte "
               + std::to_string(field.begin);
    };
    const auto fits = [](const WrittenField& written, const kestrum::ReadField& read) {
        // Keeps as many low bits as the field has bytes, up to four, so signed and unsigned views
        // of the same bytes agree. For two bytes the mask is 0xFFFF, and a written -1 matches a
        // read 65535. The 64-bit type leaves room for the shift by 32.
        const int64_t mask = (int64_t{1} << (8 * std::min<int64_t>(written.end - written.begin, 4))) - 1;
        switch (written.kind) {
        case Written::Number:
            // A flag is compared by truth alone, so any nonzero number fits a set flag.
            if (read.kind == Read::Flag)
                return (written.value != 0) == (read.value != 0);
            if (read.kind == Read::Text || read.kind == Read::Blob) // The length of what follows.
                return (written.value & mask) == read.value;
            return (read.kind == Read::Number || read.kind == Read::Code || read.kind == Read::Raw
                    || read.kind == Read::Bytes)
                   && (written.value & mask) == (read.value & mask);
        case Written::Coordinate: return read.kind == Read::Coordinate && read.value == written.value;
        case Written::Color: return read.kind == Read::Color && read.value == written.value;
        // For links and texts the kind alone is compared here; the loop below checks where they
        // begin and end.
        case Written::Link: return read.kind == Read::Link;
        case Written::Text:
            return read.kind == Read::Text || read.kind == Read::Blob || read.kind == Read::Raw
                   || read.kind == Read::Number || read.kind == Read::Bytes;
        }
        return false;
    };

    // Ordered by first byte, so that stepping the iterator reaches the next piece of a text. If
    // two reads begin at the same byte, the later one in the trace is kept.
    std::map<size_t, const kestrum::ReadField*> readAt;
    for (const kestrum::ReadField& field : record.read)
        readAt[field.begin] = &field;

    std::vector<std::string> faults;
    size_t swallowedUpTo = 0; // A blob or a text that the runtime reads whole takes the fields written inside it.
    for (const WrittenField& written : record.written) {
        const auto begin = size_t(written.begin);
        const auto end = size_t(written.end);
        // Numbers and texts inside the swallowed range pass unchecked. A coordinate, a colour or a
        // link there is a fault, because the runtime took it as plain content.
        if (begin < swallowedUpTo) {
            if (written.kind == Written::Coordinate || written.kind == Written::Color || written.kind == Written::Link)
                faults.push_back(name(written) + " is read as part of a text or a block");
            continue;
        }
        auto at = readAt.find(begin);
        if (at == readAt.end()) {
            faults.push_back(name(written) + " isn't where the runtime reads a field");
            continue;
        }
        const kestrum::ReadField& first = *at->second;
        // For example, a number written at bytes 10 to 12 where the runtime reads a blob from 10
        // to 40: everything written before byte 40 is then treated as the blob's content.
        if ((first.kind == Read::Blob || first.kind == Read::Text || first.kind == Read::Bytes) && first.end > end) {
            swallowedUpTo = first.end;
            continue;
        }
        // A text may be read in pieces; anything else is one field on both sides.
        size_t reached = begin;
        // Follows pieces that join without a gap and stay within the written field. A text at 20
        // to 28 read as 20 to 22 and 22 to 28 moves `reached` to 22, then to 28. Any other kind
        // stops after one piece, so a four-byte number read as two words ends at 22 and is
        // reported.
        while (at != readAt.end() && at->second->end <= end && reached == at->second->begin) {
            if (!fits(written, *at->second))
                faults.push_back(name(written) + " is written as kind " + std::to_string(int(written.kind)) + ", "
                                 + std::to_string(written.value) + ", and read as kind "
                                 + std::to_string(int(at->second->kind)) + ", " + std::to_string(at->second->value));
            reached = at->second->end;
            ++at;
            if (written.kind != Written::Text)
                break;
        }
        // Also catches a read that runs past the written field: the loop then doesn't start, and
        // `reached` is still the field's first byte.
        if (reached != end)
            faults.push_back(name(written) + " ends at byte " + std::to_string(end) + ", the runtime's field at "
                             + std::to_string(reached));
    }
    // The opposite direction: a coordinate, colour or link that the runtime reads must cover
    // exactly the bytes of one written field. Other kinds need no counterpart, such as the count
    // of units, which goes straight into the archive.
    for (const kestrum::ReadField& read : record.read) {
        const bool meaningful = read.kind == Read::Coordinate || read.kind == Read::Color || read.kind == Read::Link;
        const bool matched = std::ranges::any_of(record.written, [&](const WrittenField& written) {
            return size_t(written.begin) == read.begin && size_t(written.end) == read.end;
        });
        if (meaningful && !matched)
            faults.push_back("the runtime reads kind " + std::to_string(int(read.kind)) + " at byte "
                             + std::to_string(read.begin) + ", where the editor wrote no such field");
    }
    return faults;
}

/// A part of the class `id` in the variant, with distinct values, and with every property linked when it is dynamic.
/// Null when the variant is another class's.
UnitPtr Make(TypeId id, CTestProject& project, const RecordVariant& variant, bool dynamic)
{
    UnitPtr part = CUnitFactory::Instance().Create(id, project);
    // The vertices span 11 to 141 across and 12 to 52 down, which is the same rectangle that
    // SetRect gives next: 11 + 130 and 12 + 40.
    if (auto* fold = dynamic_cast<CUnitPaintFold*>(part.get()))
        fold->SetVertices({{11, 12}, {141, 12}, {50, 52}});
    part->SetRect(Rect::FromSize(11, 12, 130, 40));
    SetDistinctValues(*part);
    // Applied after the distinct values, so that what the variant sets stands; in the other order
    // a frame width of 3, say, would be overwritten.
    if (!variant.apply(*part))
        return nullptr;
    if (dynamic) {
        // Each property gets a register of its own, the third one Psw(302), so no two links are
        // the same.
        int address = 300;
        for (const Property& property : part->GetProperties())
            part->AttachContained(*property.link, project.Psw(address++));
    }
    return part;
}

/// The count of units and their records, as a page of the image holds them. Throws CArchiveException.
QByteArray Written(CUnit& part, bool polled, std::vector<WrittenField>* fields = nullptr)
{
    CTArchive archive;
    CDownContext context(polled ? DownKind::OnlineSimulation : DownKind::OfflineSimulation);
    context.writtenFields = fields;
    if (polled) {
        // The cast requires that the part was created with a project as its owner, as Make does.
        CFrameList& frames = context.CreateFrameList(static_cast<CHstyProject&>(part.GetOwner()).GetComList());
        std::vector<const CUnitActVar*> reads;
        // All registers must be in the list before PlanFrames runs, and the plan must be finished
        // before WriteTree, which gets the same context.
        part.CollectFixedReads(reads);
        for (const CUnitActVar* read : reads)
            frames.AddPart(read->GetRegister());
        frames.PlanFrames(context);
    }
    part.RegisterResources();
    // These two bytes come first, so the code of the root record is at byte 2, where CodeOf looks
    // for it.
    archive << uint16_t(part.CountUnits());
    CRecordWriter::WriteTree(part, archive, context);
    return archive.GetBufferBytes();
}

int CodeOf(const QByteArray& tree)
{
    // The cast to uint8_t matters where char is signed: a code above 127 would otherwise come out
    // negative. The tree must hold at least three bytes.
    return uint8_t(tree[2]);
}

/// The runtime's codes that no class of the editor writes, and why.
const std::map<kestrum::PanelCode, const char*> kNotWritten = {
    {kestrum::PanelCode::Circle, "every ellipse, a circle too, is written with the code of an ellipse"},
};

class EveryCode : public testing::TestWithParam<TypeId>
{
protected:
    // Owner of the parts under test. GoogleTest makes a new fixture for each test, so one class's
    // parts can't affect another's.
    CTestProject m_project;
};

TEST_P(EveryCode, ReadsEveryFieldAsItWasWritten)
{
    m_project.Screen(1);
    // Started for the sake of the environment that the loader needs; the records under test are
    // written later and never belong to the compiled project.
    kestrum::CRig rig;
    rig.Start(m_project.Compile());

    for (const RecordVariant& variant : kRecordVariants) {
        for (const bool dynamic : {false, true}) {
            // A new part for each combination, so changes from one variant don't carry over into
            // the next.
            const UnitPtr part = Make(GetParam(), m_project, variant, dynamic);
            if (!part)
                continue;
            SCOPED_TRACE(part->GetKindName().toStdString() + ", " + variant.name
                         + (dynamic ? ", dynamic" : ", static"));
            Traced record;
            QByteArray bytes;
            try {
                bytes = Written(*part, variant.polled, &record.written);
            } catch (const CArchiveException& refused) {
                // Recorded without ending the test, so the remaining variants of the class still
                // run.
                ADD_FAILURE() << "the editor can't write it: " << refused.what();
                continue;
            }

            kestrum::CByteReader in(bytes);
            // Has to be set before the load, which is what produces the trace.
            in.TraceInto(&record.read);
            kestrum::CHmiPic page(1, {});
            try {
                // Named so that the loaded units live until the checks are done. The page is
                // declared outside the block and so outlives them.
                const auto loaded [[maybe_unused]] =
                    kestrum::CTreeLoader::Load(in, kestrum::AllParts(), rig.Runtime().Envir(), page);
                // Bytes left over mean that the runtime read a shorter tree than the editor wrote,
                // even if all the fields it did read agree.
                EXPECT_EQ(in.Remaining(), 0U) << "of code " << CodeOf(bytes);
                EXPECT_THAT(Disagreements(record, *part), testing::IsEmpty()) << "code " << CodeOf(bytes);
            } catch (const kestrum::CLoadError& error) {
                ADD_FAILURE() << "code " << CodeOf(bytes) << ": " << error.what();
            }
        }
    }
}

// Test names must be unique and made of letters, digits and underscores, so the type's number
// serves as the name.
INSTANTIATE_TEST_SUITE_P(Factory, EveryCode, testing::ValuesIn(CUnitFactory::Instance().GetTypeIds()),
                         [](const auto& info) { return std::to_string(int(info.param)); });

/// The codes of the part's record and of those below it.
void AddCodes(CUnit& part, bool polled, std::set<int>& codes)
{
    try {
        codes.insert(CodeOf(Written(part, polled)));
    } catch (const CArchiveException&) {
        // Units below a refused part aren't visited either, so their codes must come from other
        // parts.
        return; // EveryCode names the class.
    }
    // CodeOf sees just the root of a tree, so each unit below is written again as a root of its
    // own. The variables that Make links to the properties are reached this way too.
    for (const UnitList* units : {&part.children, &part.contained}) {
        for (const UnitPtr& unit : *units)
            AddCodes(*unit, polled, codes);
    }
}

TEST(Factory, WritesEveryCodeOfTheRuntime)
{
    CTestProject project;
    // Gathers codes over all classes, variants and forms first, since one combination writing a
    // code is enough.
    std::set<int> written;
    for (const TypeId id : CUnitFactory::Instance().GetTypeIds()) {
        for (const RecordVariant& variant : kRecordVariants) {
            for (const bool dynamic : {false, true}) {
                if (const UnitPtr part = Make(id, project, variant, dynamic))
                    AddCodes(*part, variant.polled, written);
            }
        }
    }
    for (const kestrum::PanelCode code : kestrum::AllParts().Codes()) {
        const bool expected = !kNotWritten.contains(code);
        // Tests for equality in both directions: a missing code fails, and so does an entry of
        // kNotWritten that some class does write, which keeps that list from going stale.
        EXPECT_EQ(written.contains(int(code)), expected)
            << "code " << int(code) << (expected ? " is written by no class" : " is written after all");
    }
}

} // namespace
