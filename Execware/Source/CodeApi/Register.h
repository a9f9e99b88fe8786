#pragma once

// What the text of a code part is compiled against. The runtime implements it, so the two virtual functions for bits
// and the two for bytes are a binary interface with libraries that have already been built.

#include <cstdint>

/// One of the panel's register areas. What lies outside it reads as 0 and isn't written.
class CRegister
{
public:
    /// Stands for one bit, word or double word, and is used like a variable.
    template <class Value>
    class Element
    {
    public:
        Element(CRegister& area, int64_t place) : m_area(area), m_place(place) {}
        Element(const Element&) = default;

        operator Value() const { return m_area.Get(m_place, Value()); }
        Element& operator=(Value value)
        {
            m_area.Set(m_place, value);
            return *this;
        }
        Element& operator=(const Element& other) { return *this = Value(other); }

        // clang-format off
        template<class T> Element& operator+=(T operand) { return *this = Value(Value(*this) + operand); }
        template<class T> Element& operator-=(T operand) { return *this = Value(Value(*this) - operand); }
        template<class T> Element& operator*=(T operand) { return *this = Value(Value(*this) * operand); }
        template<class T> Element& operator/=(T operand) { return *this = Value(Value(*this) / operand); }
        template<class T> Element& operator%=(T operand) { return *this = Value(Value(*this) % operand); }
        template<class T> Element& operator&=(T operand) { return *this = Value(Value(*this) & operand); }
        template<class T> Element& operator|=(T operand) { return *this = Value(Value(*this) | operand); }
        template<class T> Element& operator^=(T operand) { return *this = Value(Value(*this) ^ operand); }
        template<class T> Element& operator<<=(T operand) { return *this = Value(Value(*this) << operand); }
        template<class T> Element& operator>>=(T operand) { return *this = Value(Value(*this) >> operand); }
        Element& operator++() { return *this += 1; }
        Element& operator--() { return *this -= 1; }
        Value operator++(int) { const Value before = *this; *this += 1; return before; }
        Value operator--(int) { const Value before = *this; *this -= 1; return before; }
        // clang-format on

    private:
        CRegister& m_area;
        int64_t m_place;
    };

    /// Bits, words and double words are each counted from the start of the area. A double word is asked for with a
    /// fraction, so that it can begin at any word: [1.5] is the words 3 and 4.
    Element<bool> operator()(int64_t bit) { return {*this, bit}; }
    template <class Integer>
    Element<uint16_t> operator[](Integer word)
    {
        return {*this, int64_t(word) * 2};
    }
    Element<uint32_t> operator[](double doubleWord) { return {*this, int64_t(doubleWord * 2) * 2}; }

    virtual bool GetBit(int64_t bit) const = 0;
    virtual void SetBit(int64_t bit, bool on) = 0;

    /// The offset is that of a word. Nothing is copied when the run doesn't fit.
    virtual bool ReadBytes(int64_t byteOffset, void* bytes, uint32_t length) const = 0;
    virtual bool WriteBytes(int64_t byteOffset, const void* bytes, uint32_t length) = 0;

protected:
    ~CRegister() = default;

private:
    bool Get(int64_t bit, bool) const { return GetBit(bit); }
    void Set(int64_t bit, bool on) { SetBit(bit, on); }

    template <class Value>
    Value Get(int64_t byteOffset, Value value) const
    {
        ReadBytes(byteOffset, &value, sizeof value);
        return value;
    }
    template <class Value>
    void Set(int64_t byteOffset, Value value)
    {
        WriteBytes(byteOffset, &value, sizeof value);
    }
};
