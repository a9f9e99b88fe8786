#pragma once

/// The working copy of a value that other pages of the sheet may change too. Until the user edits it, it follows the
/// original, so that a page which was only looked at undoes nothing.
template <class T>
class CFollowed
{
public:
    /// To be called when the page is shown and before and after it applies.
    void Follow(const T& original)
    {
        if (value == m_original)
            value = original;
        m_original = original;
    }

    /// What the control is bound to.
    T value{};

private:
    T m_original{};
};
