#pragma once

#include "PlavEx/tree/ResourceType.h"

#include <memory>

class CHstyRoot;

/// What all references to one resource share. When the last of them lets go of it, it releases the resource.
class CRefCount : public std::enable_shared_from_this<CRefCount>
{
public:
    /// The project's entry for the resource, made when there is none.
    static std::shared_ptr<CRefCount> Register(CHstyRoot& owner, ResourceType type, int index);

    CRefCount(CHstyRoot& owner, ResourceType type, int index) : m_owner(&owner), m_type(type), m_index(index) {}
    ~CRefCount();
    CRefCount(const CRefCount&) = delete;
    CRefCount& operator=(const CRefCount&) = delete;

    /// None once the project is gone.
    CHstyRoot* GetOwner() const { return m_owner; }
    void ForgetOwner() { m_owner = nullptr; }
    ResourceType GetType() const { return m_type; }
    int GetIndex() const { return m_index; }

private:
    CHstyRoot* m_owner;
    ResourceType m_type;
    int m_index;
};
