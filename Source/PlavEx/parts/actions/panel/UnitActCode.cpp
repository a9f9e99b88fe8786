/*
 * Checks the code of an action with a builder of its own while it is edited, and adds it to the
 * builder of the whole download when the record is written. The record then holds the number which
 * that builder answers, not the text.
 */
#include "PlavEx/parts/actions/panel/UnitActCode.h"

#include "Platform/Messages.h"
#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/parts/PartArchive.h"
#include "PlavEx/parts/RecordWriter.h"
#include "PlavEx/transfer/CodeBuilder.h"
#include "PlavEx/transfer/DownContext.h"

bool CUnitActCode::Compile() const
{
    CCodeBuilder builder;
    if (builder.Check(code))
        return true;
    ShowError(builder.GetMessages());
    return false;
}

bool CUnitActCode::SetCodeAndCompile(const QString& text)
{
    CCodeBuilder builder;
    if (!builder.Check(text)) {
        ShowError(builder.GetMessages());
        return false;
    }
    // Reached only after a passed check, so a text that fails leaves the former code in place.
    code = text;
    return true;
}

void CUnitActCode::Serialize(CPartArchive& ar)
{
    CUnit::Serialize(ar);
    ar.OldClassVersion();
    ar.TextOnce8BitOf<uint8_t>(name);
    ar.TextOnce8BitOf<uint16_t>(code);
}

void CUnitActCode::WriteDownload(CRecordWriter& out) const
{
    out.Begin(PanelCode::Code);
    // A simulator build goes on, since the ARM compiler is needed only for the real panel.
    if (GetPanel().IsSeriesRF20() && !out.Context().IsSimulatorBuild())
        out.Refuse(tr("code for a panel of the RF20 series needs an ARM compiler, and the editor has none."));

    CCodeBuilder& builder = out.Context().GetCodeBuilder();
    // An empty result means that compiling failed, and the builder's messages then explain the
    // refusal.
    const std::optional<int> number = builder.Add(code);
    if (!number)
        out.Refuse(tr("the code \"%1\" could not be compiled.\n%2").arg(name, builder.GetMessages()));
    out.I32(*number);
}
