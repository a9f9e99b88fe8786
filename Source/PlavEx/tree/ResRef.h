#pragma once

#include "PlavEx/tree/ResourceType.h"

#include <functional>
#include <memory>

class CHstyRes;
class CHstyRoot;
class CRefCount;
class CTArchive;

/// A counted reference to a resource of a project, by type and index. The resource is deleted with the last
/// reference to it. A reference may be made before its resource is loaded, and may outlive its project.
class CResRef
{
public:
    /// Refers to nothing. The owner is where a reference that is loaded into this one will point.
    explicit CResRef(CHstyRoot* owner = nullptr) : m_owner(owner) {}
    CResRef(CHstyRoot* owner, ResourceType type, int index);

    bool IsValid() const;
    bool IsInvalid() const { return !IsValid(); }
    CHstyRoot* GetOwner() const { return m_owner; }
    ResourceType GetType() const;
    int GetIndex() const;
    void Reset() { m_count.reset(); }

    /// The resource, loaded; none when there is no such.
    CHstyRes* Resolve() const;
    /// Also none when it is of another class, as a damaged file can make it.
    template <class T>
    T* ResolveAs() const
    {
        return dynamic_cast<T*>(Resolve());
    }

    void Serialize(CTArchive& ar);

    /// Whether both name the same resource, or none.
    bool operator==(const CResRef& other) const { return m_count == other.m_count; }
    /// Equal for equal references.
    size_t SameHash() const { return std::hash<const void*>()(m_count.get()); }

private:
    CHstyRoot* m_owner;
    std::shared_ptr<CRefCount> m_count;
};
