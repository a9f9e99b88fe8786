/*
 * Looks up, stores and exports the cells that say where each node's data lies in the project file.
 * SerializeTree() goes depth first: it handles a cell's own fields through Serialize() and then
 * calls itself for each child.
 */
#include "PlavEx/tree/CatalogCell.h"

#include "Dll/PlavExLib/TArchive.h"

#include <QXmlStreamWriter>

const CCatalogCell* CCatalogCell::GetChildAt(int index) const
{
    const CCatalogCell* child = index >= 0 && index < int(children.size()) ? children[size_t(index)].get() : nullptr;
    return child && child->HasGuid() ? child : nullptr;
}

void CCatalogCell::Serialize(CTArchive& ar)
{
    ar.Fields(guid, saveId, fileAddress, fileLength);
    if (ar.Version() >= kFirstVersionWithChecksum)
        ar.Fields(checksum);
}

void CCatalogCell::SerializeTree(CTArchive& ar)
{
    const CTArchive::CNesting nesting(ar);
    Serialize(ar);
    ar.Items(children, [&ar](std::unique_ptr<CCatalogCell>& child) {
        bool present = child && child->HasGuid();
        // Storing writes this flag and loading overwrites it. An absent child is stored as the
        // flag alone, so the entries after it keep their indexes.
        ar.As<int32_t>(present);
        if (!present)
            return;
        if (ar.IsLoading())
            child = std::make_unique<CCatalogCell>();
        child->SerializeTree(ar);
    });
}

void CCatalogCell::WriteXmlAttributes(QXmlStreamWriter& xml) const
{
    xml.writeAttribute("SaveID", QString::number(saveId));
    xml.writeAttribute("FileLength", QString::number(fileLength));
    xml.writeAttribute("FileAddress", QString::number(fileAddress));
}
