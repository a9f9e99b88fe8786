#include "PlavEx/parts/UnitFactory.h"

#include "Dll/PlavExLib/ArchiveException.h"
#include "PlavEx/parts/PartFamilies.h"

namespace {

constexpr TypeId kFirstTypeId = TypeId::PaintLine;
constexpr int32_t kOldSelectCommand = 32806;
constexpr int32_t kOldCameraCommand = 32967;

/// The command of each class, in the order of the type ids.
constexpr auto kCommandsByTypeId = [] {
    using enum InsertCommand;
    return std::array{PaintLine,
                      ActIOExport,
                      ActIOImport,
                      ActInputchar,
                      Trend,
                      TimeChart,
                      XyCurve,
                      XyCurveEx,
                      PaintFoldEx,
                      ActQueueRecord,
                      ActStruct,
                      ActSpell,
                      ActATriangle,
                      ActLcd,
                      ActFor,
                      Alarm,
                      MoveAnimal,
                      ActAnimalRotate,
                      ActAnimalRotateEx,
                      ActComsend,
                      ActRange,
                      ActBeep,
                      ActTriangle,
                      ActExponentPow,
                      ActExponentSqrt,
                      ActQueuePick,
                      Table,
                      ActQueueLocate,
                      ActQueueSearch,
                      Print,
                      Frame,
                      ActLight,
                      Nop,
                      ActSpecial,
                      ActNot,
                      ActOpenpassword,
                      ActPassword,
                      Select,
                      Log,
                      PaintRect,
                      PaintRectRound,
                      ActCall,
                      ActCode,
                      ActOpteGeneral,
                      ActOpteLogic,
                      ActOpteCompare,
                      ActEdge,
                      ActConvert,
                      ActConvertEx,
                      Block,
                      ActCounter,
                      ActPulse,
                      ActRtc,
                      ActDataValue,
                      ActDataAssign,
                      ActInvokeMacroFunc,
                      ActWindow,
                      Window,
                      Group,
                      PaintEllipse,
                      PaintArc,
                      PaintFold,
                      Text,
                      Map,
                      AlterSwitch,
                      ActInput,
                      ActDatalocationInput,
                      ActInputdata,
                      ActJump,
                      Key,
                      ActArray,
                      SimArray,
                      Horselamp,
                      ActVarRead,
                      ActVarWrite,
                      AlterIf,
                      ActBenchmark,
                      ActEnumerate,
                      ActCopyFile,
                      ActDelFile,
                      ActDownFile,
                      PathProgress,
                      CameraPic,
                      MarcoDCMap,
                      ActDataBase,
                      Explorer,
                      ActFormat,
                      QRCode,
                      HstyEventDump,
                      ActInputdataDDW,
                      TextDDW};
}();
static_assert(kCommandsByTypeId.size() == size_t(TypeId::Unknown) - size_t(kFirstTypeId));

TypeId TypeIdOfPanelCode(PanelCode code)
{
    using enum PanelCode;
    switch (code) {
    case Line: return TypeId::PaintLine;
    case Rect: return TypeId::PaintRect;
    case Frame: return TypeId::Frame;
    case Polygon:
    case Polyline: return TypeId::PaintFold;
    case Circle:
    case Ellipse: return TypeId::PaintEllipse;
    case Sector:
    case FilledSector:
    case StaticArc:
    case DynamicArc: return TypeId::PaintArc;
    case MonoPicture:
    case TwoColorPicture:
    case StaticText:
    case LinkedText:
    case LinkedNumber: return TypeId::Text;
    case Map: return TypeId::Map;
    case Nop: return TypeId::Nop;
    case Group: return TypeId::Group;
    case Switch: return TypeId::AlterSwitch;
    case If: return TypeId::AlterIf;
    case Array: return TypeId::ActArray;
    case Not:
    case And:
    case Or: return TypeId::ActOpteLogic;
    case Jump: return TypeId::ActJump;
    case Call: return TypeId::ActCall;
    case Input: return TypeId::ActInput;
    case ReadInner:
    case ReadOuter:
    case ReadFrame: return TypeId::ActVarRead;
    case WriteInner:
    case WriteOuter: return TypeId::ActVarWrite;
    case Password: return TypeId::ActPassword;
    case OpenPassword: return TypeId::ActOpenpassword;
    case TouchKey:
    case PanelKey: return TypeId::Key;
    case Range: return TypeId::ActRange;
    case InputText:
    case InputNumber: return TypeId::ActInputdata;
    case Special: return TypeId::ActSpecial;
    case Arithmetic: return TypeId::ActOpteGeneral;
    case Compare: return TypeId::ActOpteCompare;
    case RisingEdge:
    case FallingEdge: return TypeId::ActEdge;
    case WindowOpen:
    case WindowClose:
    case WindowHold: return TypeId::ActWindow;
    case DataValue: return TypeId::ActDataValue;
    case Convert: return TypeId::ActConvert;
    case Block: return TypeId::Block;
    case Window: return TypeId::Window;
    case Rtc: return TypeId::ActRtc;
    case Counter: return TypeId::ActCounter;
    case Pulse: return TypeId::ActPulse;
    case Light: return TypeId::ActLight;
    case DataAssign: return TypeId::ActDataAssign;
    case Print: return TypeId::Print;
    case Trend: return TypeId::Trend;
    case QueuePick: return TypeId::ActQueuePick;
    case QueueRecord: return TypeId::ActQueueRecord;
    case Struct: return TypeId::ActStruct;
    case FoldEx: return TypeId::PaintFoldEx;
    case ConvertEx: return TypeId::ActConvertEx;
    case Benchmark: return TypeId::ActBenchmark;
    case XyCurve: return TypeId::XyCurve;
    case Format: return TypeId::ActFormat;
    case InputDataDDW: return TypeId::ActInputdataDDW;
    case TextDDW: return TypeId::TextDDW;
    default: return TypeId::Unknown;
    }
}

} // namespace

CUnitFactory::CUnitFactory()
{
    AddAllParts(*this);
}

const CUnitFactory& CUnitFactory::Instance()
{
    static const CUnitFactory factory;
    return factory;
}

TypeId CUnitFactory::CommandToTypeId(InsertCommand command)
{
    const auto position = std::ranges::find(kCommandsByTypeId, command) - kCommandsByTypeId.begin();
    return TypeId(int(kFirstTypeId) + position);
}

TypeId CUnitFactory::CommandToTypeIdOld(int32_t command)
{
    if (command == kOldSelectCommand)
        return TypeId::Select;
    if (command == kOldCameraCommand)
        return TypeId::CameraPic;
    switch (const TypeId id = CommandToTypeId(InsertCommand(command))) {
    case TypeId::Select:
    case TypeId::CameraPic:
    case TypeId::MarcoDCMap:
    case TypeId::ActFormat:
    case TypeId::QRCode:
    case TypeId::HstyEventDump:
    case TypeId::TextDDW: return TypeId::Unknown;
    default: return id;
    }
}

TypeId CUnitFactory::CommandToTypeId101(int32_t command)
{
    const TypeId id = CommandToTypeId(InsertCommand(command));
    return id == TypeId::CameraPic || id == TypeId::MarcoDCMap ? id : CommandToTypeIdOld(command);
}

UnitPtr CUnitFactory::Create(TypeId id, CUnitOwner& owner) const
{
    if (id == TypeId::Select)
        return nullptr;
    const auto found = m_creators.find(id);
    if (found == m_creators.end())
        RaiseUnrecognized();
    return found->second(owner);
}

UnitPtr CUnitFactory::CreateByCommand(InsertCommand command, CUnitOwner& owner) const
{
    return Create(CommandToTypeId(command), owner);
}

UnitPtr CUnitFactory::CreateStored(int32_t storedId, uint32_t fileVersion, CUnitOwner& owner) const
{
    if (fileVersion < 100)
        return Create(CommandToTypeIdOld(storedId), owner);
    return Create(fileVersion <= 101 ? CommandToTypeId101(storedId) : TypeId(storedId), owner);
}

UnitPtr CUnitFactory::CreateByPanelCode(PanelCode code, CUnitOwner& owner) const
{
    const auto found = m_creators.find(TypeIdOfPanelCode(code));
    return found == m_creators.end() ? nullptr : found->second(owner);
}

std::vector<TypeId> CUnitFactory::GetTypeIds() const
{
    std::vector<TypeId> ids;
    for (const auto& [id, create] : m_creators)
        ids.push_back(id);
    return ids;
}

void CUnitFactory::RaiseUnrecognized()
{
    throw CArchiveException(CArchiveException::Cause::None, tr("Unrecognized component type!"));
}
