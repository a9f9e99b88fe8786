#pragma once

#include "HmiExecute/core/HmiUnit.h"

namespace kestrum {

class CByteReader;
class CHmiEnvir;
class CUnitFactory;

/// Reads one top-level part with everything below it, and ties up the links, which count within that tree.
class CTreeLoader
{
public:
    /// Reads the number of units and their records. Throws CLoadError.
    static std::unique_ptr<CHmiUnit> Load(CByteReader& in, const CUnitFactory& factory, CHmiEnvir& envir,
                                          CHmiPic& page);

    /// A link of the part whose fields are being read.
    CUnitLink AddLink(LinkKind kind, uint16_t unit, uint8_t parameter);

    CHmiEnvir& Envir() const { return m_envir; }

private:
    struct Node
    {
        CHmiUnit* unit = nullptr;
        std::vector<size_t> runs; ///< The units that running this one may run.
        size_t lastSearch = 0;
    };

    struct FixUp
    {
        LinkTarget* target;
        size_t from;
        size_t to;
    };

    CTreeLoader(CByteReader& in, const CUnitFactory& factory, CHmiEnvir& envir, CHmiPic& page)
        : m_in(in), m_factory(factory), m_envir(envir), m_page(page)
    {}

    std::unique_ptr<CHmiUnit> LoadUnit(int depth);
    void ResolveLinks();
    bool Runs(size_t from, size_t to);

    CByteReader& m_in;
    const CUnitFactory& m_factory;
    CHmiEnvir& m_envir;
    CHmiPic& m_page;
    std::vector<Node> m_nodes;
    std::vector<FixUp> m_fixUps;
    size_t m_reading = 0;
    size_t m_searches = 0;
};

} // namespace kestrum
