/*
 * Builds the parts of the common screen: three register-driven controls, switched off through
 * Optional, and a banner that shows while the no-answer bit is set. The controls use registers
 * from kFirstUserRegister on, and NewCommonScreen adds the banner to them for a given screen
 * width.
 */
#include "Content/projects/CommonScreen.h"

#include "Content/kit/Kit.h"
#include "PlavEx/parts/actions/UnitActJump.h"

namespace content {

namespace {

Part ChangeScreenControl(const RegisterAddress& place)
{
    Part request = Read(place);
    // A jump ends the list that it stands in, unless a switch runs it. Otherwise the request for a screen that doesn't
    // exist would never be cleared.
    Part jump = Switch(Constant(0), List(Act<CUnitActJump>(*request)));
    return Optional(If(std::move(request), Group(std::move(jump), Write(place, 0))), false);
}

Part ReportScreenControl(const RegisterAddress& place)
{
    return Optional(If(Read(Psb(psb::kScreenChanged)), Write(place, Read(Psw(psw::kCurrentScreen)))), false);
}

Part ExportTimeControl(int address)
{
    // Copies the clock block as a whole, on each rise of the bit rather than all the while it's
    // set.
    return Optional(Write(PswBlock(address, psw::kClockWords), Read(PswBlock(psw::kYear, psw::kClockWords))), false)
        .While(Rising(Read(Psb(psb::kEverySecond))));
}

} // namespace

Parts CommonScreenParts()
{
    // The clock block takes kClockWords registers from the third on, so it stands last, clear of
    // the other two.
    return List(ChangeScreenControl(Psw(kFirstUserRegister)).Named("Control screen change").System(),
                ReportScreenControl(Psw(kFirstUserRegister + 1)).Named("Report the current screen ID").System(),
                ExportTimeControl(kFirstUserRegister + 2).Named("Export the current time").System());
}

Part PlcNotice(const Rect& rect)
{
    return If(Read(Psb(psb::kNoAnswer)),
              Group(RoundBox(rect, kCorner, palette::kDanger),
                    Label(rect, "No answer from the PLC", {kWhite, BoldFont(), HorAlign::Center})))
        .Named("PLC notice");
}

Parts NewCommonScreen(QSize screen)
{
    constexpr QSize kBanner(240, 32);
    constexpr int kMargin = 8;
    // A 240 pixel screen gives 224 and a left edge of 8; from 256 up the banner keeps its 240.
    const int width = std::min(kBanner.width(), screen.width() - 2 * kMargin);
    Parts parts = CommonScreenParts();
    parts.push_back(PlcNotice(Rect::FromSize((screen.width() - width) / 2, kMargin, width, kBanner.height())));
    return parts;
}

} // namespace content
