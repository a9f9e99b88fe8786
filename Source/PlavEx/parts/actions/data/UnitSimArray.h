#pragma once

#include "PlavEx/parts/UnitAct.h"

#include <QStringList>
#include <deque>

/// A list of values, of which an index selects one. What answers a bool or an optional refuses an index outside the
/// list, and a format that the operation isn't for.
class CUnitSimArray : public CUnitAct
{
    Q_DECLARE_TR_FUNCTIONS(CUnitSimArray)

public:
    struct CArrayData
    {
        /// A number is held as its decimal text.
        Linked<QString> text;
        /// If there are any, the array action sends these in place of the text.
        QStringList languageTexts;

        int32_t Number() const;
    };

    explicit CUnitSimArray(CUnitOwner& owner) : CUnitAct(owner, InsertCommand::SimArray) {}

    Linked<int32_t> currentIndex;
    /// The array action sends its texts as UTF-16.
    bool wideText = false;

    PROPERTYTYPE GetFormat() const { return m_format; }
    int GetCount() const { return int(m_elements.size()); }
    /// Drops the links of all elements, unless nothing changes: then it answers false.
    bool Resize(int count, PROPERTYTYPE format);
    /// Null for an index outside the list.
    EXPROPERTY* GetElementLink(int index);

    /// For any format.
    bool SetElementValue(int index, int32_t value);
    std::optional<int32_t> GetElementValue(int index) const;
    bool SetElementText(int index, const QString& text);
    std::optional<QString> GetElementText(int index) const;
    bool SetElementTexts(int index, const QString& text, const QStringList& languageTexts);
    /// The texts of the languages.
    std::optional<QStringList> GetElementTexts(int index) const;
    /// In bytes, as the panel gets them.
    int GetMaxTextLength() const;
    /// The least width of a text element, in bytes; the panel gives each element at least that many.
    int GetTextWidth() const { return m_textWidth; }
    void SetTextWidth(int bytes) { m_textWidth = bytes; }

    void Serialize(CPartArchive& ar) override;
    void WriteDownload(CRecordWriter& out) const override;
    CVariantData Evaluate() const override { return CVariantData::NoValue(); }
    /// An element's link is found by its place in the list, without naming every element: a part that links to
    /// each element of a long array stores in a time that grows with the elements, not with their square.
    int GetPropertyIndex(const EXPROPERTY* record, ExPropType type) const override;

protected:
    using CUnitAct::CUnitAct;

    QString GetClassName() const override { return tr("Simple Array"); }
    void DescribeProperties(CPropertyTable& table) override;

    bool IsText() const { return m_format == PROPERTYTYPE::Text; }
    bool Has(int index) const { return index >= 0 && index < GetCount(); }
    const std::deque<CArrayData>& Elements() const { return m_elements; }
    void DescribeElements(CPropertyTable& table);
    /// The format, and the count unless it was read before.
    void LoadOldElements(CPartArchive& ar, std::optional<int> count, bool withLinks);
    /// Up to the current index. Answers the width of a text.
    int WriteHead(CRecordWriter& out) const;
    void WriteElements(CRecordWriter& out, const std::function<void(const CArrayData&)>& writeText) const;

private:
    bool HasWideNumbers() const { return m_format == PROPERTYTYPE::Int || m_format == PROPERTYTYPE::Index; }

    PROPERTYTYPE m_format = PROPERTYTYPE::Int;
    /// The least width of a text; only old files have one.
    int32_t m_textWidth = -1;
    std::deque<CArrayData> m_elements;
    /// Off while the properties before the elements are counted.
    mutable bool m_describesElements = true;
};
