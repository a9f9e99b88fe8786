/*
 * Keeps the location of one register and moves, compares, copies, stores and refits it. Changes of
 * link or device go through FitToDevice, which lets the device adjust a RegisterAddress and writes
 * it back only on success; OnDeviceRenumbered supplies the fallbacks. The address mode decides
 * whether the sub-address takes part in comparing, shifting, saving and listing. An address may
 * also be computed by contained units, so after a shift or a field copy the stored number is
 * pushed into the constant of that chain.
 */
#include "PlavEx/parts/UnitActVar.h"

#include "Platform/Numeric.h"
#include "PlavEx/catalogue/DeviceObject.h"
#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"
#include "PlavEx/parts/SubUnits.h"
#include "PlavEx/parts/UnitOwner.h"
#include "PlavEx/transfer/DeviceInfo.h"

namespace {

/// An indexed address is "(register * factor) + address", and its constant follows the stored address.
void PushIntoIndexChain(const Linked<int32_t>& address)
{
    // Null for a null unit or one that isn't general arithmetic, so the calls can be nested below
    // without a check between them.
    const auto leftOperandOf = [](const CUnit* operation) {
        const bool arithmetic = operation && operation->Is(InsertCommand::ActOpteGeneral);
        return arithmetic ? static_cast<const CUnitAct*>(operation)->operand.link.GetContainUnit() : nullptr;
    };
    CUnit* outer = address.link.GetContainUnit();
    // The chain is known by its shape: the left operand of the left operand must be a register
    // read. For (register * 2) + 100, `outer` is the addition, and its 100 is replaced by the
    // stored address. Chains of another shape are left alone.
    if (const CUnit* index = leftOperandOf(leftOperandOf(outer)); index && index->Is(InsertCommand::ActVarRead))
        SetOperationConstant(outer, address.value);
}

} // namespace

CUnitActVar::CUnitActVar(CUnitOwner& owner, InsertCommand command) : CUnitAct(owner, command)
{
    // Passing the variable's own link as the default leaves no second device to try: if that link
    // can't take the variable, it starts on the panel's own.
    CUnitActVar::OnDeviceRenumbered(linkIndex, FitFlags::ResetAll);
}

void CUnitActVar::SetAddressMode(int mode)
{
    // A higher mode is lowered to two parts. With any mode but two the sub-address is zeroed, so
    // that an old second number doesn't reappear in records that write both parts.
    m_addressMode = std::min(mode, kTwoPartAddress);
    if (!HasSubAddress())
        subAddress.value = 0;
}

void CUnitActVar::SetAddress2(int first, int second)
{
    address.value = first;
    subAddress.value = second;
    m_addressMode = kTwoPartAddress;
}

RegisterAddress CUnitActVar::GetRegister() const
{
    return {.linkIndex = linkIndex,
            .network = network,
            .station = GetStation(),
            .kind = kind,
            .objectType = objectType,
            .dataType = dataType,
            .addressMode = m_addressMode,
            .address = address.value,
            .subAddress = subAddress.value,
            .count = count};
}

void CUnitActVar::SetRegister(const RegisterAddress& place)
{
    linkIndex = place.linkIndex;
    network = place.network;
    SetStation(place.station);
    kind = place.kind;
    objectType = place.objectType;
    dataType = place.dataType;
    address.value = place.address;
    subAddress.value = place.subAddress;
    count = place.count;
    // Comes last because it zeroes the sub-address stored above when the place has one part only.
    SetAddressMode(place.addressMode);
}

void CUnitActVar::StartObject(int link, ObjectKind newKind, DataType type, int registers)
{
    // A register that leaves the panel for a device starts at the device's first address, as a new part's does.
    const bool leavesThePanel = IsInternal() && link != kLocalLink;
    // From here on IsInternal answers for the new link, which is why the old one is tested before
    // this assignment.
    linkIndex = link;
    kind = newKind;
    dataType = type;
    count = registers;
    if (IsInternal()) {
        objectType = kind == ObjectKind::Bit ? kObjectPsb : kObjectPsw;
        address.value = kFirstUserRegister;
    } else if (leavesThePanel) {
        // A move from one device to another keeps the address and leaves it to the fit below to
        // correct it.
        address.value = 0;
    }
    // Without a list of links this refits the variable unconditionally, and it may end on another
    // link than the one asked for if the device refuses.
    OnDevicesChanged(FitFlags::ResetAll);
}

void CUnitActVar::SetBitObject(int link)
{
    StartObject(link, ObjectKind::Bit, DataType::Bit, 0);
}

void CUnitActVar::SetWordObject(int link)
{
    StartObject(link, ObjectKind::Register, DataType::Word, 0);
}

void CUnitActVar::SetMultiWordObject(int link)
{
    StartObject(link, ObjectKind::Block, DataType::Word, 1);
}

void CUnitActVar::SetQWordObject(int link)
{
    StartObject(link, ObjectKind::QWord, DataType::DDWord, 0);
}

void CUnitActVar::SetStringObject(int firstAddress)
{
    constexpr int kStringRegisters = 6;
    StartObject(kLocalLink, ObjectKind::Block, DataType::Regs, kStringRegisters);
    // StartObject has just chosen the word area and the first user register, so the text area and
    // the caller's address must be assigned after it.
    objectType = kObjectString;
    address.value = firstAddress;
}

bool CUnitActVar::IsSystemRegister() const
{
    if (!IsInternal())
        return false;
    // Registers below the first user register belong to the system in every area of the panel; the
    // tests below add an upper limit for two of the areas.
    if (address.value < kFirstUserRegister)
        return true;
    // The limit itself is already a system register: if pswVisible were 5000, address 4999 would
    // be the user's and 5000 the system's.
    if (objectType == kObjectPsw)
        return address.value >= GetOwner().GetMemorySizes().pswVisible;
    return objectType == kObjectPfw && address.value >= GetOwner().GetMemorySizes().pfwNumber;
}

bool CUnitActVar::LinkHasNetworkNumber() const
{
    const CDeviceInfo* device = GetDevice();
    return device && device->SupportsPexo();
}

CDeviceInfo* CUnitActVar::GetDevice() const
{
    // Looked up anew on each call, so the answer follows linkIndex; callers must expect null.
    return GetOwner().GetDevice(linkIndex);
}

const CDeviceObject* CUnitActVar::GetObjectDef() const
{
    const CDeviceInfo* device = GetDevice();
    return device ? device->FindObject(kind, objectType) : nullptr;
}

const CDeviceField* CUnitActVar::GetField(int field) const
{
    const CDeviceObject* object = GetObjectDef();
    if (!object)
        return nullptr;
    // Any field number but 0 means the sub-address. When there is no definition, callers fall back
    // to a step or span of 1, or leave out the range limit.
    return field == 0 ? object->GetFirstField() : object->GetSecondField();
}

QString CUnitActVar::GetText() const
{
    const CDeviceObject* object = GetObjectDef();
    return object ? object->FormatAddress(address.value, subAddress.value) : QString();
}

int CUnitActVar::GetNumberStep(int field) const
{
    const CDeviceField* definition = GetField(field);
    return definition ? definition->GetNumberStep() : 1;
}

int CUnitActVar::GetElementBits() const
{
    const CDeviceObject* object = GetObjectDef();
    return object ? object->GetBitLength() : 1;
}

int CUnitActVar::GetBitWidth() const
{
    switch (kind) {
    case ObjectKind::Bit: return 1;
    // Multiplied as double so that a large count can't overflow an int before the cast limits it.
    // Six registers of 16 bits give 96.
    case ObjectKind::Block: return SaturatingCast(double(GetElementBits()) * count);
    case ObjectKind::Wide:
    case ObjectKind::QWord: return 64;
    case ObjectKind::Register:
        switch (dataType) {
        case DataType::Bit: return 1;
        case DataType::Byte: return 8;
        case DataType::Word: return 16;
        case DataType::ThreeBytes: return 24;
        case DataType::DWord: return 32;
        case DataType::DDWord: return 64;
        // A run of registers has no width of its own outside a block, so it ends at the 0 below.
        case DataType::Regs: break;
        }
    }
    return 0;
}

int CUnitActVar::GetAddressSpan() const
{
    const CDeviceField* field = GetField(0);
    if (!field || kind == ObjectKind::Bit || dataType == DataType::Bit)
        return 1;
    // Addresses per element times elements per variable. With 16-bit elements that take one
    // address each, a 32-bit value spans 1 * (32 / 16) = 2. The lower limit of 1 guards the
    // division against an element length of 0.
    return SaturatingCast(double(field->GetObjectTakeSpace()) * (GetBitWidth() / std::max(GetElementBits(), 1)));
}

void CUnitActVar::ShiftAddress(bool carry, int delta)
{
    // Without a carry the whole delta goes to the address. With one, this is replaced by the
    // number of times the sub-address wrapped.
    int64_t step = delta;
    if (const CDeviceField* second = GetField(1); carry && HasSubAddress() && second) {
        const auto [low, high] = second->GetRange();
        // Computed in 64 bits, since a range across most of the int values would overflow; at
        // least 1, so that the remainder is defined even for a reversed range.
        const int64_t span = std::max<int64_t>(int64_t{high} - low + 1, 1);
        const int64_t offset = int64_t{subAddress.value} + delta - low;
        // Adding the span makes the remainder non-negative for backward shifts too. In a range of
        // 0 to 7, sub-address 6 shifted by 3 has offset 9, remainder 1 and step 1. Sub-address 1
        // shifted by -3 has offset -2, remainder 6 and step -1.
        const int64_t remainder = (offset % span + span) % span;
        // Taking off the remainder first makes the division exact; dividing -2 by 8 directly would
        // give 0 and lose the borrow.
        step = (offset - remainder) / span;
        subAddress.value = int(low + remainder);
        PushIntoIndexChain(subAddress);
    }
    address.value = SaturatingCast(double(address.value + step));

    if (const CDeviceField* first = GetField(0)) {
        const auto [low, high] = first->GetRange();
        // Nested min and max stay defined if the range is reversed, where std::clamp would not;
        // the lower bound then wins.
        address.value = std::max(low, std::min(address.value, high));
        PushIntoIndexChain(address);
    }
}

bool CUnitActVar::Matches(const CUnitActVar& other, VarFields fields) const
{
    // An aspect that isn't selected counts as equal.
    const auto agree = [fields](VarFields field, bool equal) { return equal || !Selects(fields, field); };
    const bool sameAddress = m_addressMode == other.m_addressMode && address.value == other.address.value
                             && (!HasSubAddress() || subAddress.value == other.subAddress.value);
    // The count matters only for blocks, so two single registers match even if their counts
    // differ.
    return agree(VarFields::Kind, kind == other.kind) && agree(VarFields::ObjectType, objectType == other.objectType)
           && agree(VarFields::DataType, dataType == other.dataType)
           && agree(VarFields::Station, GetStation() == other.GetStation())
           && agree(VarFields::Network, network == other.network)
           && agree(VarFields::Count, kind != ObjectKind::Block || count == other.count)
           && agree(VarFields::Link, linkIndex == other.linkIndex) && agree(VarFields::Address, sameAddress)
           && agree(VarFields::Class, Is(other.GetInsertCommand()));
}

void CUnitActVar::CopyFields(const CUnitActVar& other, VarFields fields)
{
    const auto copy = [fields](VarFields field, auto& own, auto theirs) {
        if (Selects(fields, field))
            own = theirs;
    };
    copy(VarFields::Kind, kind, other.kind);
    copy(VarFields::ObjectType, objectType, other.objectType);
    copy(VarFields::DataType, dataType, other.dataType);
    // The station lives in the operand, and the lambda needs a field it can assign to, so the
    // accessor is bypassed.
    copy(VarFields::Station, operand.value, other.GetStation());
    copy(VarFields::Network, network, other.network);
    copy(VarFields::Count, count, other.count);
    copy(VarFields::Link, linkIndex, other.linkIndex);
    if (Selects(fields, VarFields::Address)) {
        // Both numbers are stored in two-part mode first; the next call then sets the other
        // variable's mode and drops the second number if it has none.
        SetAddress2(other.address.value, other.subAddress.value);
        SetAddressMode(other.m_addressMode);
        PushIntoIndexChain(HasSubAddress() ? subAddress : address);
    }
}

void CUnitActVar::CopyFrom(const CUnitActVar& other)
{
    // Everything is taken from `other` first: it may be one of the units that are replaced.
    const auto copyOf = [this](const EXPROPERTY& link) {
        // Clones are made for this variable's owner, which may differ from the owner of `other`.
        return link.IsContain() ? link.GetContainUnit()->Clone(&GetOwner()) : nullptr;
    };
    UnitPtr addressSource = copyOf(other.address.link);
    UnitPtr subAddressSource = other.HasSubAddress() ? copyOf(other.subAddress.link) : nullptr;
    SetStoredRect(Rect::FromSize(other.x.value, other.y.value, other.width.value, other.height.value));
    SetRegister(other.GetRegister());

    // If `other` is contained in one of these links it's gone after this, so nothing below may
    // read it.
    DeleteContained(address.link);
    DeleteContained(subAddress.link);
    AttachContained(address.link, std::move(addressSource));
    AttachContained(subAddress.link, std::move(subAddressSource));
}

std::unique_ptr<CUnitActVar> CUnitActVar::CreateLike() const
{
    // Only the class is taken over; the new variable has the values its constructor gives it until
    // something is copied into it.
    if (Is(InsertCommand::ActVarWrite))
        return std::make_unique<CUnitActVarWrite>(GetOwner());
    return std::make_unique<CUnitActVarRead>(GetOwner());
}

void CUnitActVar::Serialize(CPartArchive& ar)
{
    // Skips CUnitAct::Serialize on purpose: the operand has its own place in this record, after
    // the data type, and would otherwise be processed twice.
    CUnit::Serialize(ar);
    if (ar.IsOld()) {
        LoadOldFields(ar);
        return;
    }
    ar.U8(kind);
    ar.I32(linkIndex);
    ar.U8(objectType, m_addressMode);
    // The mode must be settled before HasSubAddress is asked, because it decides whether a second
    // address and a second link follow in the stream.
    if (ar.IsLoading())
        SetAddressMode(m_addressMode);
    ar.I32(address.value);
    if (HasSubAddress())
        ar.I32(subAddress.value);
    ar.Link(address.link);
    if (HasSubAddress())
        ar.Link(subAddress.link);
    ar.U8(dataType, operand);
    ar.I32(count);
    ar.U8(network);
}

void CUnitActVar::LoadOldFields(CPartArchive& ar)
{
    const int version = ar.OldClassVersion();
    bool hasDevice = false;
    ar.U8(hasDevice, kind);
    // Records up to version 2 hold no link number, so they mean the PLC link unless the flag says
    // there is no device.
    linkIndex = kPlcLink;
    if (version > 2)
        ar.U8(linkIndex);
    // The flag overrides a link number that was read.
    if (!hasDevice)
        linkIndex = kLocalLink;
    ar.U8(objectType, m_addressMode);
    SetAddressMode(m_addressMode);

    // Version 1 stores addresses in 16 bits, later versions in 32; a wrong choice would shift
    // every field after this one.
    version > 1 ? ar.U32(address.value) : ar.U16(address.value);
    if (HasSubAddress())
        version > 1 ? ar.U32(subAddress.value) : ar.U16(subAddress.value);
    // The stream states how many links it holds, and that number, not the address mode, decides
    // whether a second one is read.
    const int linkCount = ar.Raw().Read<uint8_t>();
    ar.Link(address.link);
    if (linkCount == kTwoPartAddress)
        ar.Link(subAddress.link);

    ar.U8(dataType, operand);
    // The count grew from one byte to four in version 4. The network is present from version 5 on,
    // and older records leave it as it was.
    version >= 4 ? ar.I32(count) : ar.U8(count);
    if (version >= 5)
        ar.U8(network);
}

void CUnitActVar::DescribeProperties(CPropertyTable& table)
{
    const QString segment = tr("Description of the first segment value of %1");
    table.Add(tr("Station Index"), PROPERTYTYPE::Int, operand);
    table.Add(segment.arg(1), PROPERTYTYPE::Int, address);
    if (HasSubAddress())
        table.Add(segment.arg(2), PROPERTYTYPE::Int, subAddress);
}

bool CUnitActVar::IsDynamic() const
{
    // A computed station counts only on links of 0 and up, the same ones for which WriteRegister
    // puts out a station.
    return HasGeometryLinks() || (linkIndex >= 0 && operand.IsRelated()) || address.IsRelated()
           || (HasSubAddress() && subAddress.IsRelated());
}

void CUnitActVar::WriteRegister(CRecordWriter& out) const
{
    // Writes the position of the highest set bit, counted from 1: a type with the value 8 is
    // written as 4, and 0 as 0.
    out.U8(std::bit_width(uint32_t(dataType)));
    // For a negative link the link, network and station are left out, so the record is shorter.
    if (linkIndex >= 0) {
        if (linkIndex > kLastLink)
            out.Refuse(tr("a register names the device of link %1, but the panel names links up to %2.")
                           .arg(linkIndex)
                           .arg(kLastLink));
        out.U8(linkIndex);
        out.U16(network, operand);
    }
    out.U8(objectType);
    // Both parts are written whatever the mode.
    out.I32(address, subAddress);
    out.Count16(count);
}

QStringList RegisterLabels(CUnit& part)
{
    std::vector<CUnitActVar*> variables;
    part.CollectVariables(variables);
    QStringList lines;
    for (const CUnitActVar* variable : variables)
        lines.append(variable->GetText());
    // A grid reads the block at its register as well as the register itself.
    lines.removeDuplicates();
    return lines;
}

void CUnitActVar::CollectVariables(std::vector<CUnitActVar*>& variables)
{
    // A system register isn't listed itself, but the units it contains are still visited, as they
    // may read user registers.
    if (!IsSystemRegister()) {
        // The class isn't among the compared aspects, so a read and a write of one register count
        // as the same, and the one found first stays.
        if (std::ranges::any_of(variables, [this](const CUnitActVar* known) { return known->MatchesAll(*this); }))
            return;
        variables.push_back(this);
    }
    CUnit::CollectVariables(variables);
}

void CUnitActVar::OnDevicesChanged(FitFlags flags, const std::vector<int>* links)
{
    // No list means that all links are affected.
    if (!links || std::ranges::count(*links, linkIndex) > 0)
        OnDeviceRenumbered(linkIndex, flags);
    else
        CUnit::OnDevicesChanged(flags, links);
}

void CUnitActVar::OnDeviceRenumbered(int defaultLink, FitFlags flags)
{
    CUnit::OnDeviceRenumbered(defaultLink, flags);
    if (linkIndex < 0) {
        // Negative links don't fall back to another device; the station is reset and the outcome
        // of the fit is ignored.
        FitToDevice(flags | FitFlags::ResetStation);
        return;
    }
    if (FitToDevice(flags))
        return;
    // Moves to the default link and retries only if that is a change. From link 3 with default 0
    // the fit runs again on 0; from link 0 it goes straight on to the panel.
    if (std::exchange(linkIndex, defaultLink) != defaultLink && FitToDevice(flags))
        return;
    // The last resort is the panel's first user register, with the object reset because the old
    // type belonged to another device.
    network = 0;
    linkIndex = kLocalLink;
    address.value = kFirstUserRegister;
    FitToDevice(flags | FitFlags::ResetObject);
}

bool CUnitActVar::FitToDevice(FitFlags flags)
{
    const CDeviceInfo* device = GetDevice();
    // The device works on a copy, so a refusal leaves the variable as it was and the caller can
    // try another link.
    RegisterAddress place = GetRegister();
    if (!device || !device->FitVariable(place, flags))
        return false;
    SetRegister(place);
    return true;
}

void CUnitActVar::OnVariablesChanged(bool carry, int delta)
{
    CUnit::OnVariablesChanged(carry, delta);
    // System registers keep their address when a part's variables are shifted; the base class has
    // its turn either way.
    if (!IsSystemRegister())
        ShiftAddress(carry, delta);
}

void CUnitActVar::RenameVariables(const CUnitActVar& from, const CUnitActVar& to)
{
    CUnit::RenameVariables(from, to);
    // Place leaves out data type, count and class, so variables of different data types at one
    // register are renamed together and each keeps its own type.
    if (Matches(from, VarFields::Place))
        CopyFields(to, VarFields::Place);
}
