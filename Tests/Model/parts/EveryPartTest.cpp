// What holds for every class in the factory. A class joins these tests by being registered.

#include "Model/parts/PartTest.h"

#include "Dll/PlavExLib/ArchiveException.h"
#include "Dll/PlavExLib/Paint.h"
#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/UnitFactory.h"

namespace {

/// These values follow from a part's rectangle, and are set through that.
bool IsDerived(const CUnit& part, const Property& property)
{
    return property.link == &part.x.link || property.link == &part.y.link || property.link == &part.width.link
           || property.link == &part.height.link
           || (part.Is(InsertCommand::PaintArc) && property.name.endsWith("Angle"));
}

/// False for the links that a class's stored form has no room for.
bool StoresLink(TypeId id, const QString& property)
{
    switch (id) {
    case TypeId::Table: return property == "Valid Record";
    case TypeId::MoveAnimal: return !property.startsWith("Current");
    case TypeId::Map: return !property.startsWith("Color");
    case TypeId::Alarm: return !property.startsWith("Enable");
    case TypeId::ActIOExport:
    case TypeId::ActIOImport: return !QStringList{"Process percent", "Running", "Success"}.contains(property);
    case TypeId::ActQueueLocate: return !property.startsWith("Align");
    case TypeId::ActQueuePick: return property != "Picked Number";
    case TypeId::ActQueueRecord: return !property.contains("queue");
    case TypeId::ActSpell: return property == "Input status";
    case TypeId::ActCode: return false;
    case TypeId::ActFor: return property != "Current value";
    case TypeId::ActInputchar: return !property.startsWith("Input") && property != "Bit Length";
    case TypeId::ActInputdata:
    case TypeId::ActInputdataDDW:
    case TypeId::Text:
    case TypeId::TextDDW: return !property.endsWith("Limit"); // stored only while the conversion is on
    default: return true;
    }
}

QByteArray StoredText(const QString& text)
{
    CTArchive ar;
    ar << text;
    return ar.GetBufferBytes();
}

class EveryPart : public PartTest, public testing::WithParamInterface<TypeId>
{
protected:
    UnitPtr Create() { return CUnitFactory::Instance().Create(GetParam(), m_project); }

    /// Every property has a value of its own; the first follows another part, and variables compute the others.
    UnitPtr CreateFilled()
    {
        UnitPtr part = Create();
        part->SetRect(Rect::FromSize(11, 12, 130, 40));
        part->userName = "Förderband 2";
        part->saveNumber = 7;
        part->locked = true;
        CUnit& sibling = part->AddChild(Psw(400));

        int index = 0;
        for (const Property& property : part->GetProperties()) {
            if (!IsDerived(*part, property))
                property.value.SetInt(index % 4 + 1);
            if (index++ == 0)
                part->SetLink(*property.link, sibling, 1);
            else
                part->AttachContained(*property.link, Psw(300 + index));
        }
        return part;
    }

    /// Null unless the bytes are exactly one tree.
    UnitPtr TryLoad(const QByteArray& bytes)
    {
        try {
            CTArchive ar(bytes, kSameProjectContext);
            UnitPtr part = ReadUnits(ar, m_project);
            return ar.BytesLeft() == 0 ? std::move(part) : nullptr;
        } catch (const CArchiveException&) {
            return nullptr;
        }
    }
};

TEST_P(EveryPart, IsMadeByItsOwnNumbersAndHasAName)
{
    const UnitPtr part = Create();
    EXPECT_EQ(part->GetTypeId(), GetParam());
    EXPECT_FALSE(part->GetKindName().isEmpty());
}

TEST_P(EveryPart, SurvivesStoringLoadingAndCloning)
{
    const UnitPtr part = CreateFilled();
    const QByteArray bytes = Stored(*part);
    const UnitPtr loaded = Load(bytes);
    EXPECT_TRUE(Stored(*loaded) == bytes);
    EXPECT_TRUE(Stored(*part->Clone()) == bytes);

    ASSERT_EQ(loaded->GetPropertyCount(), part->GetPropertyCount());
    for (int index = 0; index < part->GetPropertyCount(); ++index) {
        const Property before = *part->GetProperty(index);
        const Property after = *loaded->GetProperty(index);
        if (!StoresLink(GetParam(), before.name))
            continue;
        SCOPED_TRACE(before.name.toStdString());
        if (before.linkType != ValueType::NoValue) { // those have a value only while the panel runs
            EXPECT_EQ(after.value.GetInt(), before.value.GetInt());
        }
        EXPECT_EQ(after.link->IsContain(), before.link->IsContain());
        EXPECT_EQ(after.link->GetPropertyIndex(), before.link->GetPropertyIndex());
    }
}

// Fields that are no properties can't be named here, so they are reached through the stored form: each of the class's
// own bytes and empty texts in turn takes another value, and keeps it if the class still reads the record to its end.
TEST_P(EveryPart, KeepsOtherValuesInAllItsFields)
{
    const QByteArray noText = StoredText({});
    const UnitPtr original = CreateFilled();
    const QByteArray start = Stored(*original);
    const qsizetype ownBytes = OwnStoredFields(*original).size();

    QByteArray bytes = start;
    const auto tryValue = [&](qsizetype at, qsizetype length, const QByteArray& value) {
        const QByteArray other = QByteArray(bytes).replace(at, length, value);
        const UnitPtr part = TryLoad(other);
        if (!part)
            return;
        // Loading may bring a value into its range, but only once.
        const QByteArray stored = Stored(*part);
        const UnitPtr loaded = TryLoad(stored);
        EXPECT_TRUE(loaded && Stored(*loaded) == stored) << "byte " << at;
        EXPECT_TRUE(Stored(*part->Clone()) == stored) << "byte " << at;
        if (stored == other)
            bytes = other;
    };
    // From the end, so that a longer text moves nothing that is still to come.
    for (qsizetype at = start.size() - 1; at >= start.size() - ownBytes; --at) {
        if (bytes.sliced(at).startsWith(noText))
            tryValue(at, noText.size(), StoredText("Kühler 温度"));
    }
    for (qsizetype at = start.size() - ownBytes; at < bytes.size(); ++at)
        tryValue(at, 1, QByteArray(1, char(bytes[at] ^ 1)));
    EXPECT_EQ(bytes != start, ownBytes > 0);
}

TEST_P(EveryPart, IsRefusedWhereverItsDataBreaksOff)
{
    const QByteArray bytes = Stored(*Create());
    for (qsizetype length = bytes.size() - 1; length >= 0; length -= 1 + (bytes.size() - length) / 16)
        EXPECT_THROW(Load(bytes.first(length)), CArchiveException) << length;
}

// Values that no page would give must not crash or hang the preview or the download.
TEST_P(EveryPart, IsRefusedOrUsableWhateverItsFieldsHold)
{
    const UnitPtr original = Create();
    original->SetRect(Rect::FromSize(1, 2, 30, 20));
    const QByteArray bytes = Stored(*original);
    CPaint canvas({40, 30}, kWhite);
    for (qsizetype at = bytes.size() - OwnStoredFields(*original).size(); at < bytes.size(); ++at) {
        for (const int flipped : {0x7F, 0xFF}) {
            QByteArray changed = bytes;
            changed[at] = char(changed[at] ^ flipped);
            const UnitPtr part = TryLoad(changed);
            if (!part)
                continue;
            part->Draw(canvas.Painter());
            if (part->Is(InsertCommand::ActCode))
                continue; // its record would start the compiler
            EXPECT_NO_THROW(Refusal(*part)) << "byte " << at;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Factory, EveryPart, testing::ValuesIn(CUnitFactory::Instance().GetTypeIds()),
                         [](const auto& info) { return std::to_string(int(info.param)); });

} // namespace
