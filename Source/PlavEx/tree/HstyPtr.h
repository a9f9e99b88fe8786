#pragma once

#include <concepts>
#include <cstddef>
#include <utility>
#include <vector>

class CHsty;

/// Holds one share of a node. Lists, undo records and snapshots all hold their nodes this way; a node that was made
/// by MakeNode() goes with its last share.
template <class T = CHsty>
class CHstyPtr
{
public:
    CHstyPtr() = default;
    CHstyPtr(std::nullptr_t) {}
    /// One more share of a node that exists already. New nodes come from MakeNode(), never from `new`.
    CHstyPtr(T* node) : m_node(node)
    {
        if (m_node)
            m_node->AddShare();
    }
    CHstyPtr(const CHstyPtr& other) : CHstyPtr(other.m_node) {}
    CHstyPtr(CHstyPtr&& other) noexcept : m_node(std::exchange(other.m_node, nullptr)) {}
    template <class Derived>
    requires std::convertible_to<Derived*, T*> CHstyPtr(const CHstyPtr<Derived>& other) : CHstyPtr(other.get()) {}
    ~CHstyPtr()
    {
        if (m_node)
            m_node->Release();
    }

    CHstyPtr& operator=(CHstyPtr other) noexcept
    {
        std::swap(m_node, other.m_node);
        return *this;
    }
    void Reset() { *this = nullptr; }

    T* get() const { return m_node; }
    T* operator->() const { return m_node; }
    T& operator*() const { return *m_node; }
    explicit operator bool() const { return m_node != nullptr; }
    bool operator==(const CHstyPtr&) const = default;
    bool operator==(const T* node) const { return m_node == node; }

    /// The same node as a `Derived`; empty when it is none.
    template <class Derived>
    CHstyPtr<Derived> As() const
    {
        return dynamic_cast<Derived*>(m_node);
    }

private:
    T* m_node = nullptr;
};

/// A new node, whose only share is the answer.
template <class T, class... Arguments>
CHstyPtr<T> MakeNode(Arguments&&... arguments)
{
    CHstyPtr<T> node(new T(std::forward<Arguments>(arguments)...));
    node->Release(); // its maker's share
    return node;
}

/// Nodes in order, each held with a share. An entry may be empty.
using CHstyRefList = std::vector<CHstyPtr<CHsty>>;
