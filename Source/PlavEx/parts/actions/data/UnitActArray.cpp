#include "PlavEx/parts/actions/data/UnitActArray.h"

#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"

void CUnitActArray::Serialize(CPartArchive& ar)
{
    if (ar.IsOld()) {
        LoadOldFields(ar);
        return;
    }
    CUnitSimArray::Serialize(ar);
    ar.Link(arrayData.link);
}

void CUnitActArray::LoadOldFields(CPartArchive& ar)
{
    CUnit::Serialize(ar);
    const int version = ar.OldClassVersion();
    if (version > 1) {
        ar.I32(currentIndex);
        ar.Link(arrayData.link);
        LoadOldElements(ar, {}, true);
        return;
    }
    const int count = version == 1 ? ar.Count(0) : 0;
    ar.I32(currentIndex.value);
    LoadOldElements(ar, count, false);
    if (version == 1)
        ar.SkipLink();
}

void CUnitActArray::WriteDownload(CRecordWriter& out) const
{
    qsizetype languages = 1;
    for (const CArrayData& element : Elements())
        languages = std::max(languages, element.languageTexts.size());

    out.Begin(PanelCode::Array);
    const int width = WriteHead(out);
    out.U8(arrayData);
    out.Count8(languages);
    WriteElements(out, [&](const CArrayData& element) {
        const QStringList& texts = element.languageTexts;
        for (qsizetype language = 0; language < languages; ++language) {
            const QString& text = texts.isEmpty() ? element.text.value : texts[std::min(language, texts.size() - 1)];
            if (wideText) {
                out.Raw().WriteString(text);
                out.Raw().WriteZeros(width - text.size() * 2);
            } else {
                out.Text(text, width);
            }
        }
    });
}

CVariantData CUnitActArray::Evaluate() const
{
    const std::optional<int32_t> index = currentIndex.TryGet();
    const CVariantData data = arrayData.link.GetResultEx();
    if (!index || !Has(*index) || (data.IsEmpty() && data.GetType() != ValueType::None))
        return CVariantData::NoValue();

    const CArrayData& element = Elements()[*index];
    const CVariantData linked = element.text.link.GetResultEx();
    if (linked.GetType() == ValueType::NoValue)
        return linked;
    if (IsText())
        return CVariantData(linked.GetText(element.text.value));
    return {ValueType::Int, linked.GetBits(ToBits(element.Number()))};
}

void CUnitActArray::DescribeProperties(CPropertyTable& table)
{
    table.Add(tr("Current Index"), PROPERTYTYPE::Int, currentIndex);
    table.Add(tr("Array Data"), PROPERTYTYPE::Int, arrayData).Delivers(ValueType::NoValue);
    DescribeElements(table);
}
