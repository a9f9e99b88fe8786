#include "Plugins/PluginTest.h"

namespace {

constexpr const char* kRingRefusal = "The ring of records runs past the last register of its area!";

/// A part that keeps a ring of records, given on its sheet or on a dialog that the sheet opens.
struct RingPart
{
    const char* tool;
    /// Works the script where the ring's start and count are given, and ends it with OK there when that is a dialog
    /// of its own.
    std::function<void(CUser& sheet, const CUser::Script& script)> at;
    /// A start in PSW.
    std::function<void(CUser&, int address)> place;
    std::function<void(CUser&, int records)> count;
};

void OnTheSheet(CUser& sheet, const CUser::Script& script)
{
    script(sheet);
}

/// On the Save page of a sampler, or on an Object page with auto-locate.
std::function<void(CUser&, int)> SavePage(const QString& tab, bool autoLocates)
{
    return [=](CUser& user, int address) {
        user.Tab(tab);
        if (autoLocates)
            user.SetChecked("Auto locate", false);
        user.Choose("ObjType", "PSW").Type("Address", QString::number(address));
    };
}

std::function<void(CUser&, int)> CountOn(const QString& tab, const QString& field)
{
    return [=](CUser& user, int records) { user.Tab(tab).Type(field, QString::number(records)); };
}

class RingsTest : public PluginTest
{
protected:
    static std::vector<RingPart> RingParts()
    {
        return {
            {"Sample Save", OnTheSheet, SavePage("Save", false), CountOn("Pick", "Count")},
            {"Sample Export", OnTheSheet, SavePage("Save", false), CountOn("Common", "Storge Size")},
            {"Time Trend Control", OnTheSheet, SavePage("Object", true), CountOn("Common", "Storage Size")},
            {"Histroy Data Map", OnTheSheet, SavePage("Object", true), CountOn("Display", "Total Data")},
            {"Real Trend Map",
             [](CUser& sheet, const CUser::Script& script) {
                 sheet.Choose("Lines", 0).Open("Modify", [&](CUser& line) {
                     script(line);
                     EXPECT_TRUE(line.Ok());
                 });
             },
             SavePage("Save", true), CountOn("Trend Map", "Count")},
            {"XY Curve",
             [](CUser& sheet, const CUser::Script& script) {
                 sheet.Tab("Pick Curve").Click("Add").Open("Modify", [&](CUser& curve) {
                     script(curve);
                     EXPECT_TRUE(curve.Ok());
                 });
             },
             [](CUser& curve, int address) {
                 curve.SetChecked("Auto Save", false).Open("Save register", Register("PSW", address));
             },
             // The parameters refuse a count that the ring can't hold on their own OK.
             [](CUser& curve, int records) {
                 curve.Open("Set Param", [records](CUser& parameters) {
                     parameters.Type("Total Data", QString::number(records));
                     if (!parameters.Ok())
                         parameters.Cancel();
                 });
             }},
        };
    }
};

TEST_F(RingsTest, EveryPartRefusesAStartOrACountWhoseRingRunsPastTheEndOfItsArea)
{
    for (const RingPart& part : RingParts()) {
        SCOPED_TRACE(part.tool);
        UseModel("RH20", "RH700");
        Insert(part.tool, [&](CUser& sheet) {
            part.at(sheet, [&](CUser& user) {
                // PSW ends at 16383.
                part.place(user, 16370);
                EXPECT_FALSE(user.Ok());
                EXPECT_EQ(LastMessage(), kRingRefusal);

                part.place(user, 15000);
                const qsizetype messages = m_messages.texts.size();
                part.count(user, 30'000);
                if (m_messages.texts.size() == messages) {
                    EXPECT_FALSE(user.Ok());
                }
                EXPECT_EQ(m_messages.texts.size(), messages + 1);
                EXPECT_EQ(LastMessage(), kRingRefusal);
                part.count(user, 20);
            });
        });
        EXPECT_EQ(LastMessage(), kRingRefusal) << "and no other message after it";
    }
}

} // namespace
