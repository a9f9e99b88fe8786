#pragma once

#include "Dll/ObjPage/IndirectAddress.h"
#include "Dll/ObjPage/RegisterDraft.h"
#include "Forms/Bound.h"

#include <QCoreApplication>

#include <optional>

class CField;
class CForm;

/// One register on an object page: which rows it shows, and the variables that receive it. It always has the object
/// row.
class CObjItem
{
    Q_DECLARE_TR_FUNCTIONS(CObjItem)

public:
    /// The controls are filled from this variable.
    explicit CObjItem(CUnitActVar& variable);

    /// One more variable that receives the register.
    CObjItem& SetVar(CUnitActVar& variable);

    CObjItem& AddUnitType();
    CObjItem& AddStation();
    /// An item without this row takes the data type of the page's first item, if that has the row.
    CObjItem& AddDataType();
    /// The count, which is shown for register groups; by default labelled "Number of registers".
    CObjItem& AddRegNumber(const QString& label = {});
    CObjItem& SetRegNumberLimit(int max, int min);
    /// The value that write variables write.
    CObjItem& AddSetData();
    /// No indirect addresses.
    CObjItem& ItemNoObjNO();
    /// Offers the local registers only.
    CObjItem& AddLimit();
    /// Offers only the objects that pass.
    CObjItem& FilterObjects(CRegisterDraft::ObjectFilter filter);
    /// Offers only the objects with these symbols.
    CObjItem& OnlyObjects(const QStringList& symbols);

    CObjItem& AddStaticFrame(const QString& title);
    /// A frame with a check box; the item needs an owner or a state as well.
    CObjItem& AddCheckFrame(const QString& title);
    /// While the check box is cleared, the variables receive the owner's register.
    CObjItem& SetOwner(const CObjItem& owner);
    /// The flag is set while the check box is cleared.
    CObjItem& SetItemState(BoundInt off);

    /// What is chosen now; only once the page is created.
    const CRegisterDraft& Draft() const { return *m_draft; }
    CRegisterDraft& EditDraft() { return *m_draft; }
    /// The count as typed; only for an item with the row, once the page is created.
    int Count() const { return m_count; }
    /// Shows the message and puts the focus on the count. Returns false.
    bool RefuseCount(const QString& message) const;

private:
    friend class CObjPageCommon;
    friend class CPageAutoLocateObject;

    void Build(CForm& page);
    void BuildStation(CForm& form);
    void BuildObject(CForm& form);
    CField& BuildAddress(CForm& form, const QString& label, AddressEntry& entry);
    void BuildValue(CForm& form);
    bool ChooseFirstIndirect();

    bool FollowsOwner() const { return m_owner && !m_checked; }
    bool ValidateAddresses();
    bool ValidateStation();
    bool ValidateCount();
    void Apply(const CObjItem& firstItem) const;
    void WriteTo(CUnitActVar& variable, const CObjItem& firstItem) const;

    std::vector<CUnitActVar*> m_variables;
    QString m_title;
    QString m_countLabel;
    bool m_frameIsCheck = false;
    bool m_showsUnitType = false;
    bool m_showsStation = false;
    bool m_showsDataType = false;
    bool m_showsSetData = false;
    bool m_showsIndirect = true;
    bool m_localOnly = false;
    std::optional<std::pair<int, int>> m_countLimits;
    CRegisterDraft::ObjectFilter m_filter;
    const CObjItem* m_owner = nullptr;
    std::optional<BoundInt> m_off;

    std::optional<CRegisterDraft> m_draft;
    std::optional<IndirectAddress> m_indirect;
    bool m_checked = true;
    int m_count = 0;
    QString m_setData;

    CField* m_networkEdit = nullptr;
    CField* m_stationEdit = nullptr;
    CField* m_firstEdit = nullptr;
    CField* m_secondEdit = nullptr;
    CField* m_firstIndirectRow = nullptr;
    CField* m_countEdit = nullptr;
};
