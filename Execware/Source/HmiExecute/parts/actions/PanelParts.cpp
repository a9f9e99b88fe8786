/*
 * Carries out actions on the panel itself: the beeper, the clock's words and the password levels.
 * The actions reach the host and the register areas through the run context. The two password
 * units share the access bits in PSB: COpenPassword sets or clears them, and CPassword later tests
 * them. The LCD and light units only read their fields and then do nothing.
 */
#include "HmiExecute/parts/AllParts.h"
#include "HmiExecute/parts/kit/PartKit.h"

namespace kestrum {

namespace {

/// Sounds the beeper.
class CBeep final : public CActUnit
{
    void LoadFields(CRecordReader& in) override
    {
        m_kind = in.Code<BeepKind>();
        m_operand = in.U8();
    }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) override
    {
        // The link's value decides if there is one; otherwise any stored number but 0 means on.
        const bool isEnabled = m_operand.link.Get<bool>(run).value_or(m_operand.stored != 0);
        // Other kinds are passed over in silence and still count as done.
        if (isEnabled && (m_kind == BeepKind::Single || m_kind == BeepKind::Continuous))
            run.Host().Beep(m_kind);
        return Done(result);
    }

    BeepKind m_kind = BeepKind::Single;
};

/// Writes one of the clock's words. The PC's clock isn't set, and overwrites it at the next second.
class CSetRTC final : public CActUnit
{
    void LoadFields(CRecordReader& in) override
    {
        m_field = in.Raw().U8();
        m_operand = in.U8();
    }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) override
    {
        // The field comes from the record as a raw byte. This check keeps the write below within
        // the clock's words.
        if (m_field >= psw::kClockWords) {
            return run.Fail(QCoreApplication::translate("Kestrum", "Page %1 sets the unknown clock field %2.")
                                .arg(Page().GetNumber())
                                .arg(m_field));
        }
        run.Regs().psw.SetWord(psw::kClock + m_field, m_operand(run));
        return Done(result);
    }

    int m_field = 0;
};

/// Switches a real panel's LCD.
class CLcd final : public CActUnit
{
    void LoadFields(CRecordReader& in) override { m_operand = in.U8(); }
    bool Execute(CRunContext&, CCanvas&, CHmiDigital*) override { return true; }
};

/// Switches a real panel's lights.
class CLight final : public CActUnit
{
    void LoadFields(CRecordReader& in) override
    {
        m_operand = in.U8();
        // The operand's stored number is also the count of the bytes after it. They must be
        // skipped, or the next read would start inside them.
        in.Raw().Skip(m_operand.stored);
    }

    bool Execute(CRunContext&, CCanvas&, CHmiDigital*) override { return true; }
};

/// Holds a place in a list.
class CNop final : public CHmiUnit
{
    void LoadFields(CRecordReader&) override {}
    bool Execute(CRunContext&, CCanvas&, CHmiDigital* result) override { return Done(result); }
};

/// Logs in every level whose password is the operand; 0 logs out.
class COpenPassword final : public CActUnit
{
    void LoadFields(CRecordReader& in) override { m_operand = in.I32(); }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) override
    {
        CHmiDigital linked;
        // The stored number stands in when the link gives none. The cast makes both sides of the
        // comparison below unsigned.
        const auto password =
            static_cast<uint32_t>(m_operand.link.GetValue(run, linked) ? linked.GetLong() : m_operand.stored);
        bool loggedIn = false;
        for (int level = 0; level < pfw::kPasswordCount; ++level) {
            // A password takes two words, so the one for index 2 starts 4 words after the first. A
            // password register that holds 0 never matches.
            const bool matches = password != 0 && run.Regs().pfw.GetDWord(pfw::kPasswords + 2 * level) == password;
            // A password other than 0 only sets the bits of matching levels and leaves earlier
            // logins alone; several levels with the same password all open. With 0, matches is
            // false throughout, so every bit is cleared.
            if (matches || password == 0)
                run.Regs().psb.SetBit(psb::kFirstAccessLevel + level, matches);
            loggedIn |= matches;
        }
        if (result)
            result->SetBool(loggedIn);
        return true;
    }
};

/// Tells whether the operand's level, or a higher one, is logged in. Level 0 needs no login.
class CPassword final : public CActUnit
{
    void LoadFields(CRecordReader& in) override { m_operand.stored = in.Raw().U8(); }

    bool Execute(CRunContext& run, CCanvas&, CHmiDigital* result) override
    {
        bool granted = m_operand.stored == 0;
        // Levels count from 1 but their bits from 0, hence the - 1: level 3 starts at the third
        // bit and goes up. A level above kPasswordCount never enters the loop and is refused.
        for (int level = m_operand.stored; !granted && level <= pfw::kPasswordCount; ++level)
            granted = run.Regs().psb.GetBit(psb::kFirstAccessLevel + level - 1);
        if (result)
            result->SetBool(granted);
        return true;
    }
};

} // namespace

void AddPanelParts(CUnitFactory& factory)
{
    factory.Add<CNop>(PanelCode::Nop);
    factory.Add<CPassword>(PanelCode::Password);
    factory.Add<COpenPassword>(PanelCode::OpenPassword);
    factory.Add<CSetRTC>(PanelCode::SetRTC);
    factory.Add<CLight>(PanelCode::Light);
    factory.Add<CBeep>(PanelCode::Beep);
    factory.Add<CLcd>(PanelCode::Lcd);
}

} // namespace kestrum
