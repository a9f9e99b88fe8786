#include "HmiExecute/parts/AllParts.h"
#include "HmiExecute/parts/kit/PartKit.h"

namespace kestrum {

namespace {

/// An action that only a real panel can do. Its record is passed over, and the list that holds it goes on.
class CPanelOnlyAction : public CActUnit
{
    Q_DECLARE_TR_FUNCTIONS(Kestrum)

protected:
    bool Execute(CRunContext&, CCanvas&, CHmiDigital*) final { return true; }

    static void SkipLinkedText(CRecordReader& in)
    {
        in.ShortText();
        in.AlwaysLink();
    }

    static void SkipFileFields(CRecordReader& in, int texts)
    {
        for (int text = 0; text < texts; ++text)
            SkipLinkedText(in);
        in.Raw().U32(); // the output register
        in.Raw().U16(); // the status offset
    }

    /// For the actions whose data someone may come looking for.
    static void SayIgnored(CRecordReader& in, const QString& action)
    {
        in.Envir().Log().WriteOnce(tr("The action \"%1\" does nothing on the PC.").arg(action));
    }
};

/// Copies a file.
class CCopyFile final : public CPanelOnlyAction
{
    void LoadFields(CRecordReader& in) override
    {
        SkipFileFields(in, 3);
        in.Raw().U32(); // the progress register
    }
};

/// Deletes a file.
class CDeleteFile final : public CPanelOnlyAction
{
    void LoadFields(CRecordReader& in) override
    {
        SkipFileFields(in, 2);
        in.Raw().U32(); // the progress register
    }
};

/// Loads a file into memory.
class CDownRam final : public CPanelOnlyAction
{
    void LoadFields(CRecordReader& in) override { SkipFileFields(in, 2); }
};

/// Lists the files of a folder.
class CFileScan final : public CPanelOnlyAction
{
    void LoadFields(CRecordReader& in) override
    {
        constexpr int kLayoutAndRegisterBytes = 27;
        SkipLinkedText(in);
        in.ShortText(); // the pattern
        in.Raw().Skip(kLayoutAndRegisterBytes);
    }
};

/// Calls the special function that the operand names.
class CSpecial final : public CPanelOnlyAction
{
    void LoadFields(CRecordReader& in) override { m_operand.stored = in.Raw().U8(); }
};

/// Switches the mode of text input.
class CSpell final : public CPanelOnlyAction
{
    void LoadFields(CRecordReader& in) override
    {
        m_operand = in.U8();
        in.Raw().U8(); // the number of candidates
    }

    bool GetParam(int, CHmiDigital& value) const override { return Done(&value); }
};

/// Sends bytes through a serial port.
class CComSend final : public CPanelOnlyAction
{
    void LoadFields(CRecordReader& in) override
    {
        in.U8(); // the port
        in.ShortText();
        in.Link();
        SayIgnored(in, tr("Com Send"));
    }
};

} // namespace

void AddPanelOnlyParts(CUnitFactory& factory)
{
    factory.Add<CSpecial>(PanelCode::Special);
    factory.Add<CSpell>(PanelCode::Spell);
    factory.Add<CComSend>(PanelCode::ComSend);
    factory.Add<CFileScan>(PanelCode::FileScan);
    factory.Add<CCopyFile>(PanelCode::CopyFile);
    factory.Add<CDeleteFile>(PanelCode::DeleteFile);
    factory.Add<CDownRam>(PanelCode::DownRam);
}

} // namespace kestrum
