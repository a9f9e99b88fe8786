#pragma once

#include "PlavEx/parts/Unit.h"

#include <map>

/// Makes parts by any of the numbers that name their class.
class CUnitFactory
{
    Q_DECLARE_TR_FUNCTIONS(CUnitFactory)

public:
    static const CUnitFactory& Instance();

    static TypeId CommandToTypeId(InsertCommand command);
    /// Files before version 100 store commands, and so do those of versions 100 and 101; some had other numbers then.
    static TypeId CommandToTypeIdOld(int32_t command);
    static TypeId CommandToTypeId101(int32_t command);

    /// Null for the selection tool; any other id without a class raises the archive error.
    UnitPtr Create(TypeId id, CUnitOwner& owner) const;
    UnitPtr CreateByCommand(InsertCommand command, CUnitOwner& owner) const;
    UnitPtr CreateStored(int32_t storedId, uint32_t fileVersion, CUnitOwner& owner) const;
    /// Null for a code that names no class.
    UnitPtr CreateByPanelCode(PanelCode code, CUnitOwner& owner) const;

    /// The ids of all classes, in ascending order.
    std::vector<TypeId> GetTypeIds() const;

    [[noreturn]] static void RaiseUnrecognized();

    /// For the functions of PartFamilies.h.
    template <class Unit>
    void Add(TypeId id)
    {
        m_creators[id] = [](CUnitOwner& owner) -> UnitPtr { return std::make_unique<Unit>(owner); };
    }

private:
    CUnitFactory();

    std::map<TypeId, UnitPtr (*)(CUnitOwner&)> m_creators;
};
