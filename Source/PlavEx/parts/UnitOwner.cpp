#include "PlavEx/parts/UnitOwner.h"

#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/transfer/resources/HstyDownMap.h"
#include "PlavEx/transfer/resources/HstyFont.h"
#include "PlavEx/tree/HstyRoot.h"

FontRecord CUnitOwner::GetDefaultFont() const
{
    return GetPanel().GetSystemFont();
}

CHstyRoot& CUnitOwner::GetRoot()
{
    return *GetRootNode().GetOwner();
}

CResRef CUnitOwner::RefFont(FontKind kind, const FontRecord& font)
{
    CHstyRoot& root = GetRoot();
    auto* fonts = dynamic_cast<CHstyFontList*>(root.GetFixedChild(ResourceType::Fonts));
    if (!fonts)
        return CResRef(&root);
    const bool twoByte = kind == FontKind::Gb2312 || kind == FontKind::Unicode;
    return {&root, ResourceType::Fonts, fonts->AddFont(kind, twoByte ? GetDefaultFont() : font)};
}

CResRef CUnitOwner::RefDownMap(const CResRef& picture)
{
    CHstyRoot& root = GetRoot();
    auto* maps = dynamic_cast<CHstyDownMapList*>(root.GetFixedChild(ResourceType::DownMaps));
    if (!maps || picture.IsInvalid())
        return CResRef(&root);
    return {&root, ResourceType::DownMaps, maps->AddMap(picture)};
}
