#include "HmiExecute/core/TreeLoader.h"

#include "HmiExecute/core/HmiEnvir.h"
#include "HmiExecute/core/HmiPic.h"
#include "HmiExecute/core/OperateLog.h"
#include "HmiExecute/core/RecordReader.h"
#include "HmiExecute/core/UnitFactory.h"

#include <QCoreApplication>

namespace kestrum {

std::unique_ptr<CHmiUnit> CTreeLoader::Load(CByteReader& in, const CUnitFactory& factory, CHmiEnvir& envir,
                                            CHmiPic& page)
{
    CTreeLoader loader(in, factory, envir, page);
    const size_t count = in.U16();
    loader.m_nodes.reserve(count);
    auto root = loader.LoadUnit(0);
    if (loader.m_nodes.size() != count)
        ThrowDamaged();
    loader.ResolveLinks();
    return root;
}

std::unique_ptr<CHmiUnit> CTreeLoader::LoadUnit(int depth)
{
    constexpr int kDeepestNesting = 256;
    constexpr uint8_t kDynamic = 255;
    if (depth > kDeepestNesting)
        ThrowDamaged();

    const uint8_t code = m_in.U8();
    std::unique_ptr<CHmiUnit> unit = m_factory.CreateHmiUnit(static_cast<PanelCode>(code));
    if (!unit) {
        throw CLoadError(QCoreApplication::translate("Kestrum", "Page %1 holds a part of the unknown kind %2.")
                             .arg(m_page.GetNumber())
                             .arg(code));
    }
    const size_t number = m_nodes.size();
    m_nodes.push_back({unit.get()});
    unit->m_page = &m_page;
    unit->m_hasLinks = m_in.U8() == kDynamic;

    const int childCount = m_in.U16();
    unit->m_children.reserve(size_t(childCount));
    m_nodes[number].runs.reserve(size_t(childCount));
    for (int count = childCount; count > 0; --count) {
        m_nodes[number].runs.push_back(m_nodes.size());
        unit->m_children.push_back(LoadUnit(depth + 1));
    }
    for (int count = m_in.U16(); count > 0; --count)
        unit->m_actions.push_back(LoadUnit(depth + 1));

    m_reading = number;
    CRecordReader fields(*this, m_in, unit->m_hasLinks);
    unit->LoadFields(fields);
    return unit;
}

CUnitLink CTreeLoader::AddLink(LinkKind kind, uint16_t unit, uint8_t parameter)
{
    constexpr uint16_t kNoUnit = 0xFFFF;
    if (unit == kNoUnit)
        return {};
    LinkTarget& target = m_page.KeepLinkTarget({nullptr, kind, parameter});
    m_fixUps.push_back({&target, m_reading, unit});
    return CUnitLink(target);
}

void CTreeLoader::ResolveLinks()
{
    for (const FixUp& link : m_fixUps) {
        if (link.to >= m_nodes.size())
            ThrowDamaged();
        // Reading a parameter runs nothing, so only a link to an output can close a circle.
        if (link.target->kind == LinkKind::Output) {
            if (Runs(link.to, link.from)) {
                m_envir.Log().WriteOnce(
                    QCoreApplication::translate("Kestrum", "Page %1 holds a circular link, which is ignored.")
                        .arg(m_page.GetNumber()));
                continue;
            }
            m_nodes[link.from].runs.push_back(link.to);
        } else {
            m_nodes[link.to].unit->m_isReadAsParameter = true;
        }
        link.target->unit = m_nodes[link.to].unit;
    }
}

bool CTreeLoader::Runs(size_t from, size_t to)
{
    ++m_searches;
    std::vector<size_t> open{from};
    while (!open.empty()) {
        const size_t number = open.back();
        open.pop_back();
        if (number == to)
            return true;
        Node& node = m_nodes[number];
        if (std::exchange(node.lastSearch, m_searches) != m_searches)
            open.insert(open.end(), node.runs.begin(), node.runs.end());
    }
    return false;
}

} // namespace kestrum
