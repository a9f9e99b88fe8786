/*
 * Holds a list of numbers or texts, loads it from old and current files and writes it to the
 * panel. Every element is kept as text, and the format decides whether the accessors and
 * WriteElements treat it as text or parse it through Number. WriteDownload sends the head first,
 * because the head tells the type and the text width that the elements then follow. The elements
 * are also the last properties of the part, which GetPropertyIndex relies on.
 */
#include "PlavEx/parts/actions/data/UnitSimArray.h"

#include "Platform/CodePage.h"
#include "Platform/NumberText.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"
#include "PlavEx/parts/actions/ItemType.h"

#include <QScopedValueRollback>

int32_t CUnitSimArray::CArrayData::Number() const
{
    return int32_t(LeadingInteger(text.value));
}

// A negative count is refused too. The links go before the list shrinks, as the variables of
// removed elements could no longer be reached afterwards. The texts of the remaining elements
// survive, even when the format changes.
bool CUnitSimArray::Resize(int count, PROPERTYTYPE format)
{
    if (count < 0 || (count == GetCount() && format == m_format))
        return false;
    for (CArrayData& element : m_elements) {
        DeleteContained(element.text.link);
        element.text.link.Reset();
    }
    m_elements.resize(count);
    m_format = format;
    return true;
}

EXPROPERTY* CUnitSimArray::GetElementLink(int index)
{
    return Has(index) ? &m_elements[index].text.link : nullptr;
}

// On a text list, 7 is stored as "7": GetElementText then returns it, while GetElementValue
// answers nothing.
bool CUnitSimArray::SetElementValue(int index, int32_t value)
{
    if (!Has(index))
        return false;
    m_elements[index].text.value = QString::number(value);
    return true;
}

std::optional<int32_t> CUnitSimArray::GetElementValue(int index) const
{
    return Has(index) && !IsText() ? std::optional(m_elements[index].Number()) : std::nullopt;
}

// Leaves the language texts alone; SetElementTexts replaces both.
bool CUnitSimArray::SetElementText(int index, const QString& text)
{
    if (!Has(index) || !IsText())
        return false;
    m_elements[index].text.value = text;
    return true;
}

std::optional<QString> CUnitSimArray::GetElementText(int index) const
{
    return Has(index) && IsText() ? std::optional(m_elements[index].text.value) : std::nullopt;
}

bool CUnitSimArray::SetElementTexts(int index, const QString& text, const QStringList& languageTexts)
{
    if (!SetElementText(index, text))
        return false;
    m_elements[index].languageTexts = languageTexts;
    return true;
}

std::optional<QStringList> CUnitSimArray::GetElementTexts(int index) const
{
    return Has(index) && IsText() ? std::optional(m_elements[index].languageTexts) : std::nullopt;
}

// Where an element has language texts, its own text isn't measured. With wideText each UTF-16 unit
// counts two bytes, so "abc" takes 6. An empty list gives 0.
int CUnitSimArray::GetMaxTextLength() const
{
    qsizetype longest = 0;
    for (const auto& [text, languageTexts] : m_elements) {
        for (const QString& candidate : languageTexts.isEmpty() ? QStringList{text.value} : languageTexts)
            longest = std::max(longest, wideText ? candidate.size() * 2 : ToCodePage(candidate).size());
    }
    return int(longest);
}

void CUnitSimArray::Serialize(CPartArchive& ar)
{
    constexpr int kLeastElementBytes = 2;

    // The old layout has only the part of CUnit in front, not that of CUnitAct, and needs its own
    // element reader.
    if (ar.IsOld()) {
        CUnit::Serialize(ar);
        ar.OldClassVersion();
        ar.I32(currentIndex);
        LoadOldElements(ar, {}, true);
        return;
    }
    CUnitAct::Serialize(ar);
    ar.I32(currentIndex);
    ar.U8(m_format);
    if (ar.Since(106))
        ar.I32(wideText);
    m_elements.resize(ar.Count(m_elements.size(), kLeastElementBytes));
    ar.I32(m_textWidth);
    for (auto& [text, languageTexts] : m_elements) {
        ar.Text(text);
        // Files before 106 have neither wideText nor language texts. Both tests have to agree, or
        // the elements are read from the wrong place.
        if (!ar.Since(106))
            continue;
        languageTexts.resize(ar.Count<uint8_t>(languageTexts.size()));
        for (QString& languageText : languageTexts)
            ar.Text(languageText);
    }
}

// Only reads. The width has to be known before the first element, because each old text is read
// with it. Numbers are turned into decimal text, the form that the rest of the class expects.
void CUnitSimArray::LoadOldElements(CPartArchive& ar, std::optional<int> count, bool withLinks)
{
    ar.U8(m_format);
    m_elements.resize(count ? *count : ar.Count(0));
    if (IsText())
        ar.I32(m_textWidth);
    for (CArrayData& element : m_elements) {
        if (IsText())
            ar.Raw().ReadOldStringA(m_textWidth, element.text.value);
        else
            element.text.value = QString::number(ar.Raw().Read<int32_t>());
        if (withLinks)
            ar.Link(element.text.link);
    }
}

void CUnitSimArray::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::SimArray);
    const int width = WriteHead(out);
    WriteElements(out, [&](const CArrayData& element) { out.Text(element.text.value, width); });
}

int CUnitSimArray::WriteHead(CRecordWriter& out) const
{
    // The stored width is a minimum: with a longest text of 5 bytes, a width of 16 gives 16, and
    // the default of -1 gives 5.
    const int width = std::max(GetMaxTextLength(), m_textWidth);
    out.U8(PanelItemType(IsText() ? ItemType::String : HasWideNumbers() ? ItemType::DWord : ItemType::Bool));
    out.Count16(width);
    out.Count16(GetCount());
    out.U16(currentIndex);
    return width;
}

// The number widths have to agree with the type sent by WriteHead: DWord goes with four bytes,
// Bool with one. The callback decides only how a text is sent; the link follows in every case.
void CUnitSimArray::WriteElements(CRecordWriter& out, const std::function<void(const CArrayData&)>& writeText) const
{
    for (const CArrayData& element : m_elements) {
        if (IsText())
            writeText(element);
        else if (HasWideNumbers())
            out.I32(element.Number());
        else
            out.U8(element.Number());
        out.Link(element.text.link);
    }
}

int CUnitSimArray::GetPropertyIndex(const EXPROPERTY* record, ExPropType type) const
{
    if (type != ExPropType::Own)
        return CUnitAct::GetPropertyIndex(record, type);
    // The elements come last: any other property is found among those before them.
    const QScopedValueRollback headOnly(m_describesElements, false);
    const auto element = std::ranges::find(m_elements, record, [](const CArrayData& data) { return &data.text.link; });
    if (element == m_elements.end())
        return CUnitAct::GetPropertyIndex(record, type);
    // The flag is off, so GetPropertyCount counts just the properties ahead of the elements. With
    // the current index alone there, element 3 is property 1 + 3 = 4.
    return GetPropertyCount() + int(element - m_elements.begin());
}

// The elements have to stay last, since GetPropertyIndex adds an element's place to the count of
// what precedes it.
void CUnitSimArray::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("Current Index"), PROPERTYTYPE::Int, currentIndex);
    DescribeElements(table);
}

void CUnitSimArray::DescribeElements(CPropertyTable& table)
{
    if (!m_describesElements)
        return;
    for (int index = 0; index < GetCount(); ++index) {
        table.Add(tr("Data%1").arg(index), PROPERTYTYPE::Enum, m_elements[index].text)
            .Delivers(IsText() ? ValueType::Text : ValueType::U32);
    }
}
