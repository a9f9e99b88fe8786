#include "Support/Test.h"

#include "PlavEx/project/EventCsv.h"
#include "ProjectSupport/TestProject.h"

#include <QTemporaryDir>

namespace {

class EventCsv : public testing::Test
{
protected:
    /// Address, text and edge of each item in the file.
    QStringList Import(bool withEdge)
    {
        const std::vector<CEventItem> items = ImportEventCsv(m_path, withEdge, m_project).value();
        QStringList rows;
        for (const auto& [variable, text, edge] : items)
            rows += FormatAddress(*variable).value() + '|' + text + '|' + QString::number(int(edge));
        return rows;
    }

    CTestProject m_project;
    QTemporaryDir m_folder;
    QString m_path = m_folder.filePath("events.csv");
};

TEST_F(EventCsv, TextsAreQuotedOnlyWhereNeededAndComeBackUnchanged)
{
    std::vector<CEventItem> items;
    items.push_back({m_project.Psb(300), "Valve 2\" open", EventEdge::Up});
    items.push_back({m_project.Psb(301), "Hot, \"very\"", EventEdge::Down});
    items.push_back({m_project.Psb(302), "", EventEdge::None});
    ASSERT_TRUE(ExportEventCsv(m_path, true, items));
    EXPECT_EQ(FileBytes(m_path), "LOCAL.0.PSB[300],Valve 2\" open,Up Edge\r\n"
                                 "LOCAL.0.PSB[301],\"Hot, \"\"very\"\"\",Down Edge\r\n"
                                 "LOCAL.0.PSB[302],\"\",NONE\r\n");
    EXPECT_EQ(Import(true), (QStringList{"LOCAL.0.PSB[300]|Valve 2\" open|1", "LOCAL.0.PSB[301]|Hot, \"very\"|2",
                                         "LOCAL.0.PSB[302]||0"}));

    items.resize(1);
    items[0].text = " 過熱\r\nπ ש";
    ASSERT_TRUE(ExportEventCsv(m_path, false, items));
    EXPECT_EQ(Import(true), QStringList{"LOCAL.0.PSB[300]| 過熱\r\nπ ש|0"});
}

TEST_F(EventCsv, LinesThatNameNoBitAreLeftOut)
{
    PutFile(m_path, "Address,Text\n"
                    "local.0.psb[5],, first ,up edge\n"
                    "LOCAL.0.PSB[6]\n"
                    "LOCAL.0.PSB[7], ,blank text\n"
                    "Net3.1.PSB[8],no such device\n"
                    "LOCAL.0.XYZ[9],no such area\n"
                    "LOCAL.0.PSW[300].4,\"Pump\" stopped,sideways");
    EXPECT_EQ(Import(true), (QStringList{"LOCAL.0.PSB[5]|first|1", "LOCAL.0.PSW[300].4|\"Pump\" stopped|0"}));
    EXPECT_EQ(Import(false).value(0), "LOCAL.0.PSB[5]|first|0");
    EXPECT_FALSE(ImportEventCsv(m_folder.filePath("none.csv"), true, m_project));
}

TEST_F(EventCsv, APlcBitKeepsItsStationAndAnUnknownLinkFailsTheExport)
{
    std::vector<CEventItem> items(2);
    for (CEventItem& item : items) {
        item.variable = m_project.Make<CUnitActVarRead>();
        item.variable->SetBitObject(kPlcLink);
        item.variable->SetStation(7);
        item.text = "Stop";
    }
    items[1].variable->linkIndex = kFirstNetLink;
    EXPECT_FALSE(ExportEventCsv(m_path, false, items));
    const std::vector<CEventItem> read = ImportEventCsv(m_path, false, m_project).value();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].variable->GetRegister(), items[0].variable->GetRegister());
}

} // namespace
