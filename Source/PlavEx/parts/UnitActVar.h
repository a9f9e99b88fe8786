#pragma once

#include "PlavEx/parts/UnitAct.h"

class CDeviceField;
class CDeviceInfo;
class CDeviceObject;

/// The aspects in which two variables are compared, or that one takes from another.
enum class VarFields : uint32_t {
    Kind = 0x1,
    ObjectType = 0x2,
    DataType = 0x4,
    Station = 0x8,
    Network = 0x10,
    Count = 0x40,
    Link = 0x80,
    Address = 0x100,
    Class = 0x200,     ///< read or write, and the value that is written
    Place = 0xFDBB,    ///< where the register is, whatever its width
    Register = 0xFDFF, ///< all but the class
    All = 0xFFFF,
};

constexpr VarFields operator|(VarFields a, VarFields b)
{
    return VarFields(uint32_t(a) | uint32_t(b));
}

constexpr bool Selects(VarFields fields, VarFields field)
{
    return (uint32_t(fields) & uint32_t(field)) != 0;
}

/// A register of a device or of the panel itself. A part binds a register by containing one of these in a link.
class CUnitActVar : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActVar)

public:
    static constexpr int kOnePartAddress = 1;
    static constexpr int kTwoPartAddress = 2;

    int32_t linkIndex = kPlcLink;
    int32_t network = 0;
    ObjectKind kind = ObjectKind::Bit;
    uint8_t objectType = 0;
    DataType dataType = DataType::Bit;
    Linked<int32_t> address;
    Linked<int32_t> subAddress;
    /// The registers of a block.
    int32_t count = 1;

    /// The station is the action's operand.
    int GetStation() const { return operand.value; }
    void SetStation(int station) { operand.value = station; }
    int GetAddressMode() const { return m_addressMode; }
    bool HasSubAddress() const { return m_addressMode == kTwoPartAddress; }
    void SetAddressMode(int mode);
    void SetAddress2(int first, int second);
    /// All of the above at once, without the links.
    RegisterAddress GetRegister() const;
    void SetRegister(const RegisterAddress& place);

    // Each of these starts afresh on a link; on the panel's own, at the first register that is free for the user.
    void SetBitObject(int link);
    void SetWordObject(int link);
    void SetMultiWordObject(int link);
    void SetQWordObject(int link);
    /// Six registers of the panel's own text area.
    void SetStringObject(int firstAddress);

    bool IsInternal() const { return linkIndex == kLocalLink; }
    bool IsSystemRegister() const;
    bool LinkHasNetworkNumber() const;
    CDeviceInfo* GetDevice() const;
    const CDeviceObject* GetObjectDef() const;
    /// Such as PSW300; empty if the device or its object is missing.
    QString GetText() const;
    /// The arguments that name the register in a macro's Read or Write.
    QString GetMacroText() const;
    /// Of the address (0) or the sub-address (1).
    int GetNumberStep(int field) const;
    int GetElementBits() const;
    int GetBitWidth() const;
    /// The distance to the next variable of the same width.
    int GetAddressSpan() const;
    /// With `carry`, a sub-address moves and carries into the address. The address stays in the object's range.
    void ShiftAddress(bool carry, int delta);
    void ShiftAddressCarry(int delta) { ShiftAddress(true, delta); }

    virtual bool Matches(const CUnitActVar& other, VarFields fields) const;
    bool MatchesAll(const CUnitActVar& other) const { return Matches(other, VarFields::Register); }
    virtual void CopyFields(const CUnitActVar& other, VarFields fields);
    /// The register, the rectangle and copies of the units that compute the address.
    virtual void CopyFrom(const CUnitActVar& other);
    /// A new variable of the same class.
    std::unique_ptr<CUnitActVar> CreateLike() const;

    void Serialize(CPartArchive& ar) override;
    bool IsDynamic() const override;
    void CollectVariables(std::vector<CUnitActVar*>& variables) override;
    void OnDevicesChanged(FitFlags flags, const std::vector<int>* links = nullptr) override;
    void OnDeviceRenumbered(int defaultLink, FitFlags flags) override;
    void OnVariablesChanged(bool carry, int delta) override;
    void RenameVariables(const CUnitActVar& from, const CUnitActVar& to) override;

protected:
    CUnitActVar(CUnitOwner& owner, InsertCommand command);

    void DescribeProperties(CPropertyTable& table) override;
    /// What the records of reads and writes share.
    void WriteRegister(CRecordWriter& out) const;
    /// The last argument of the macro text, for any variable but a block.
    virtual QString GetMacroValue() const;

private:
    const CDeviceField* GetField(int field) const;
    QString GetMacroObjectName() const;
    void LoadOldFields(CPartArchive& ar);
    void StartObject(int link, ObjectKind newKind, DataType type, int registers);
    bool FitToDevice(FitFlags flags);

    int32_t m_addressMode = kOnePartAddress;
};

/// The registers that a part and its members, contained and attached parts read or write, each text once, as the
/// editor lists them on the part; system registers aren't listed.
QStringList RegisterLabels(CUnit& part);

/// A register that is read.
class CUnitActVarRead : public CUnitActVar
{
public:
    explicit CUnitActVarRead(CUnitOwner& owner) : CUnitActVar(owner, InsertCommand::ActVarRead) {}

    CVariantData Evaluate() const override;
    void WriteDownload(CRecordWriter& out) const override;
    void CollectFixedReads(std::vector<const CUnitActVar*>& variables) const override;

protected:
    QString GetClassName() const override { return "READ"; }
};

/// A register that is written.
class CUnitActVarWrite : public CUnitActVar
{
    Q_DECLARE_TR_FUNCTIONS(CUnitActVarWrite)

public:
    explicit CUnitActVarWrite(CUnitOwner& owner) : CUnitActVar(owner, InsertCommand::ActVarWrite) {}

    /// What is written, as it was typed: decimal, or with a point for a float.
    Linked<QString> data;

    bool Matches(const CUnitActVar& other, VarFields fields) const override;
    void CopyFields(const CUnitActVar& other, VarFields fields) override;
    void CopyFrom(const CUnitActVar& other) override;
    void Serialize(CPartArchive& ar) override;
    bool IsDynamic() const override { return CUnitActVar::IsDynamic() || data.IsRelated(); }
    void WriteDownload(CRecordWriter& out) const override;

protected:
    QString GetClassName() const override { return "WRITE"; }
    void DescribeProperties(CPropertyTable& table) override;
    QString GetMacroValue() const override;

private:
    int GetValueLength() const;
};
