// Field order, parameter numbers and units, from the editor's classes through to the running parts.

#include "Support/Test.h"

#include "PlavEx/display/charts/UnitTimeChart.h"
#include "PlavEx/display/charts/UnitXyCurveEx.h"
#include "PlavEx/display/containers/UnitAlarm.h"
#include "PlavEx/display/containers/UnitMoveAnimal.h"
#include "PlavEx/parts/actions/UnitActOpteGeneral.h"
#include "PlavEx/parts/actions/data/UnitActArray.h"
#include "PlavEx/parts/actions/data/UnitActQueue.h"
#include "PlavEx/parts/actions/data/UnitSimArray.h"
#include "PlavEx/parts/actions/panel/UnitActBenchmark.h"
#include "PlavEx/parts/actions/values/UnitActAnimal.h"
#include "PlavEx/parts/actions/values/UnitActFor.h"
#include "RuntimeSupport/Compiled.h"
#include "RuntimeSupport/Rig.h"

namespace {

class CompiledParts : public testing::Test
{
protected:
    /// A group without links is taken apart by the compiler, and links resolve only within one tree.
    CompiledParts() { m_group.AttachContained(m_group.x.link, m_project.Psw(kGroupX)); }

    template <class Unit>
    Unit& Add(const Rect& box = {})
    {
        return m_group.AddChild(m_project.Make<Unit>(box));
    }

    /// A number of five digits that shows what that part gives.
    template <class Value>
    CUnitText& AddNumber(const Rect& box, std::unique_ptr<Value> value)
    {
        auto& number = Add<CUnitText>(box);
        number.displayMode = TextMode::Number;
        number.SetDigits(5, 0);
        number.AttachContained(number.text.link, std::move(value));
        return number;
    }

    /// Has every pass copy these properties of the part to the words that Seen reads.
    void Watch(CUnit& part, std::initializer_list<int> properties)
    {
        for (const int property : properties) {
            auto& write = AddWatcher();
            ASSERT_TRUE(write.SetLink(write.data.link, part, property));
        }
    }

    CUnitActVarWrite& AddWatcher()
    {
        return m_group.AddChild(m_project.Psw<CUnitActVarWrite>(kFirstWatched + m_watched++));
    }

    /// Has a link of a chart read a block of words at the address that one of the chart's properties gives.
    void ReadBlocks(CUnit& chart, EXPROPERTY& link, int addressProperty, int words)
    {
        auto* block = chart.AttachContained(link, m_project.Make<CUnitActVarRead>());
        block->SetMultiWordObject(kLocalLink);
        block->count = words;
        ASSERT_TRUE(block->SetLink(block->address.link, chart, addressProperty));
    }

    std::vector<int> Seen()
    {
        std::vector<int> words;
        for (int index = 0; index < m_watched; ++index)
            words.push_back(m_rig.Psw().GetWord(kFirstWatched + index));
        return words;
    }

    void Start() { m_rig.Start(m_project.Compile()); }
    void Wait(int milliseconds) { m_rig.Advance(kestrum::Milliseconds(milliseconds)); }

    static constexpr ColorRef kCurveColor = 0x0000FF;
    static constexpr int kGroupX = 999;
    static constexpr int kFirstWatched = 1000;
    /// The property of a number that shows its text as last drawn.
    static constexpr int kShownText = 13;
    /// Wholly to the right of the screen.
    static constexpr Rect kPastTheEdge = Rect::FromSize(2000, 10, 60, 20);

    CTestProject m_project;
    CUnitGroup& m_group = m_project.Add<CUnitGroup>(m_project.Screen(1));
    kestrum::CRig m_rig;
    int m_watched = 0;
};

TEST_F(CompiledParts, AnAxisRangeFollowsALinkedLimit)
{
    auto& axes = Add<CUnitActBenchmark>();
    axes.horizontal.minimum.value = 20;
    axes.horizontal.segments = 4;
    axes.vertical.maximum.value = 50;
    axes.vertical.segments = 5;
    axes.AttachContained(axes.horizontal.maximum.link, m_project.Psw(300));
    Watch(axes, {0, 1, 2, 3, 4, 5});
    Start();

    m_rig.Psw().SetWord(300, 220);
    m_rig.Step();
    EXPECT_EQ(Seen(), (std::vector{220, 20, 50, 50, 0, 10}));
}

TEST_F(CompiledParts, AnAxisSegmentIsWhatTheEditorShows)
{
    struct Case
    {
        OperandFormat format;
        uint32_t maximum;
        uint32_t minimum;
        int segments;
    };
    // Halves, which one rule rounds and another cuts, downwards and upwards.
    const std::array cases{Case{OperandFormat::Dec, 0, 100, 8}, Case{OperandFormat::Dec, 10, 0, 4},
                           Case{OperandFormat::Hex, 10, 0, 4}, Case{OperandFormat::Unsigned, 7, 0, 2}};
    std::vector<int> shown;
    for (const Case& axis : cases) {
        auto& axes = Add<CUnitActBenchmark>();
        for (auto* own : {&axes.horizontal, &axes.vertical}) {
            own->dataType = axis.format;
            own->maximum.value = axis.maximum;
            own->minimum.value = axis.minimum;
            own->segments = axis.segments;
        }
        Watch(axes, {2, 5});
        for (const bool vertical : {false, true}) {
            shown.push_back(uint16_t(CUnitActBenchmark::PanelSegmentValue(axis.format, axis.maximum, axis.minimum,
                                                                          axis.segments, vertical)));
        }
    }
    Start();
    m_rig.Step();
    EXPECT_EQ(Seen(), shown);
    EXPECT_EQ(shown, (std::vector{0xFFF3, 0xFFF3, 3, 3, 2, 3, 3, 3}));
}

TEST_F(CompiledParts, AQueueFillsSlotBySlot)
{
    constexpr int kHead = 3;
    constexpr int kFull = 6;
    auto& queue = Add<CUnitActQueueRecord>();
    queue.operand.value = 3;
    queue.dataLength.value = 5;
    queue.baseAddress.value = 400;
    Watch(queue, {kHead, kFull});
    Start();

    // The slots begin four words after the base, and one of them always stays free.
    EXPECT_EQ(Seen(), (std::vector{409, 0}));
    m_rig.Step();
    EXPECT_EQ(Seen(), (std::vector{414, 1}));
    m_rig.Step();
    EXPECT_EQ(Seen(), (std::vector{404, 1}));
}

TEST_F(CompiledParts, AnAlarmListTellsOfRowsAboveThoseShown)
{
    auto& alarms = Add<CUnitAlarm>({10, 10, 210, 40});
    for (const int bit : {300, 301}) {
        alarms.AddChild(m_project.Make<CUnitText>({10, 10, 90, 40})).text.value = "Hot";
        tagHORSE_MESSAGE& message = alarms.messages.emplace_back();
        message.memberCount = 1;
        alarms.AttachContained(message.shown.link, m_project.Psb(bit));
    }
    Watch(alarms, {CUnitAlarm::kPropertyEnablePrev, CUnitAlarm::kPropertyEnableNext});
    Start();

    for (const int above : {0, 1}) {
        m_rig.Psb().SetBit(300 + above, true);
        m_rig.Step();
        EXPECT_EQ(Seen(), (std::vector{above, 0}));
    }
}

TEST_F(CompiledParts, APathIsWalkedInTenthsOfASecond)
{
    auto& path = Add<CUnitMoveAnimal>();
    path.SetPath(QPolygon(QList<QPoint>{{200, 30}, {100, 80}}), {10});
    path.repeat = false;
    Watch(path, {CUnitMoveAnimal::kPropertyCurrentX, CUnitMoveAnimal::kPropertyCurrentY});
    Start();

    Wait(500);
    EXPECT_EQ(Seen(), (std::vector{150, 55}));
    Wait(700);
    EXPECT_EQ(Seen(), (std::vector{100, 80}));
}

TEST_F(CompiledParts, OneSequenceCountsItsPeriodInTenthsAndTheOtherInMilliseconds)
{
    auto tenths = m_project.Make<CUnitActAnimalRotate>();
    tenths->period = 10;
    tenths->forward = true;
    tenths->end = 9;
    auto milliseconds = m_project.Make<CUnitActAnimalRotateEx>();
    milliseconds->period.value = 1000;
    milliseconds->start = 19;
    milliseconds->end = 10;
    auto& first = AddWatcher();
    first.AttachContained(first.data.link, std::move(tenths));
    auto& second = AddWatcher();
    second.AttachContained(second.data.link, std::move(milliseconds));
    Start();

    Wait(340);
    EXPECT_EQ(Seen(), (std::vector{3, 16}));
}

TEST_F(CompiledParts, AnXyCurveReadsItsPairsRunByRun)
{
    constexpr int kXAddress = 13;
    auto& curve = Add<CUnitXyCurveEx>({100, 100, 200, 200});
    curve.bufferSize.value = 25;
    curve.displayMode = XyDisplayMode::Points;
    curve.pointColor.value = kCurveColor;
    curve.xAxis.registerCode = 400;
    curve.yAxis.range.maximum = 200;
    ReadBlocks(curve, curve.xAxis.pickData.link, kXAddress, 40);
    Start();

    for (const int pair : {24, 25}) {
        m_rig.Psw().SetWord(400 + 2 * pair, pair == 24 ? 30 : 70);
        m_rig.Psw().SetWord(401 + 2 * pair, 50);
    }
    m_rig.Step();
    EXPECT_EQ(m_rig.Pixel(130, 175), kCurveColor);
    EXPECT_NE(m_rig.Pixel(170, 175), kCurveColor) << "beyond the buffer's size";
}

TEST_F(CompiledParts, ATimeChartPlotsItsRingAndPublishesItsScale)
{
    constexpr int kReadAddress = 11;
    constexpr int kTopMark = 15;
    constexpr int kRecordWords = 7;
    auto& chart = Add<CUnitTimeChart>({95, 100, 200, 205});
    chart.storageMode = StorageMode::RotateOverwrite;
    chart.baseAddress.value = 400;
    chart.period = 10;
    tagTREND_INFO& line = chart.lines.emplace_back();
    line.color = kCurveColor;
    line.scale.emplace().maximum = 200;
    ReadBlocks(chart, chart.currentInfo.link, kReadAddress, kRecordWords);
    chart.AttachContained(chart.head.link, m_project.Psw(300));
    chart.AttachContained(chart.tail.link, m_project.Psw(301));
    Watch(chart, {kTopMark, kTopMark + 1});
    Start();

    // Three records fill the 30 seconds; two of them are there.
    m_rig.Psw().SetWord(301, 404);
    for (const int record : {1, 2}) {
        m_rig.Psw().SetWord(300, 404 + record * kRecordWords);
        m_rig.Psw().SetWord(404 + record * kRecordWords, 50);
    }
    m_rig.Step();
    EXPECT_EQ(m_rig.Pixel(125, 175), kCurveColor);
    EXPECT_NE(m_rig.Pixel(175, 175), kCurveColor);
    EXPECT_EQ(Seen(), (std::vector{200, 160}));
}

TEST_F(CompiledParts, ALoopCountsUpToItsEndAndAlwaysEnds)
{
    struct Case
    {
        int start, end, step, runs, counter;
    };
    const Case cases[] = {{0, 3, 1, 3, 3},
                          {5, 5, 1, 0, 5},
                          {0, 3, 0, 1, 0},
                          {0, 3, -1, 1, 0},
                          {INT32_MAX - 3, INT32_MAX, 2, 2, INT32_MAX}};
    int runs = 300;
    for (const Case& loop : cases) {
        auto& part = Add<CUnitActFor>();
        part.operand.value = loop.start;
        part.endValue.value = loop.end;
        part.step = loop.step;
        auto plusOne = m_project.Make<CUnitActOpteGeneral>();
        plusOne->AttachContained(plusOne->operand.link, m_project.Psw(runs));
        plusOne->rightOperand.value = 1;
        auto count = m_project.Psw<CUnitActVarWrite>(runs++);
        count->AttachContained(count->data.link, std::move(plusOne));
        part.AddChild(std::move(count));
        Watch(part, {2});
    }
    Start();

    for (size_t index = 0; index < std::size(cases); ++index) {
        EXPECT_EQ(m_rig.Psw().GetWord(300 + int(index)), cases[index].runs) << "case " << index;
        EXPECT_EQ(Seen()[index], cases[index].counter & 0xFFFF) << "case " << index;
    }
}

// A number that shows where its group is, in a group whose place follows a register: once the group has brought it
// from past the screen's right edge onto the screen, it shows what a number that started there shows.
TEST_F(CompiledParts, ANumberThatItsGroupMovesOntoTheScreenIsDrawnThere)
{
    const Rect box = Rect::FromSize(10, 10, 60, 20);
    auto value = m_project.Make<CUnitActArray>();
    value->Resize(1, PROPERTYTYPE::Int);
    ASSERT_TRUE(value->SetLink(*value->GetElementLink(0), m_group, 0));
    AddNumber(box, std::move(value));
    const int onScreen = m_group.GetStoredRect().left;
    const QByteArray compiled = m_project.Compile();

    kestrum::CRig shown;
    shown.Start(compiled);
    shown.Psw().SetWord(kGroupX, uint16_t(onScreen));
    shown.Step();
    shown.Step();

    // Its first pass finds it past the edge.
    PutFile(m_rig.DataFolder() + "/RunData.vom", compiled);
    m_rig.Load();
    m_rig.Psw().SetWord(kGroupX, 2000);
    m_rig.Step();
    m_rig.Psw().SetWord(kGroupX, uint16_t(onScreen));
    m_rig.Step();
    m_rig.Step();
    const QRect place = box.ToQRect();
    EXPECT_NE(shown.Picture().copy(place), m_rig.Picture().copy(place.translated(200, 0)))
        << "the number is drawn where it lies";
    EXPECT_EQ(shown.Picture().copy(place), m_rig.Picture().copy(place));
}

// An array, of either kind, evaluated as the value of a number past the screen's right edge, and read by a later part
// through a parameter: that part finds what the array's element link gives in this pass.
TEST_F(CompiledParts, AnArrayThatANumberPastTheEdgeEvaluatesIsUpToDateForItsOtherReaders)
{
    const auto addNumberOf = [this](std::unique_ptr<CUnitSimArray> value, int elementParam) {
        value->Resize(1, PROPERTYTYPE::Int);
        ASSERT_TRUE(value->SetLink(*value->GetElementLink(0), m_group, 0));
        CUnitSimArray& array = *value;
        AddNumber(kPastTheEdge, std::move(value));
        Watch(array, {elementParam});
    };
    addNumberOf(m_project.Make<CUnitSimArray>(), 1);
    addNumberOf(m_project.Make<CUnitActArray>(), 2);
    Start();
    m_rig.Psw().SetWord(kGroupX, 7);
    m_rig.Step();
    m_rig.Step();
    EXPECT_EQ(Seen(), (std::vector{7, 7})) << "the keeping array, the one built afresh";
}

// A number past the screen's right edge whose value is a write: the write is done in every pass all the same.
TEST_F(CompiledParts, ANumberPastTheEdgeStillRunsTheWriteThatGivesItsValue)
{
    auto write = m_project.Psw<CUnitActVarWrite>(500);
    write->dataType = DataType::Word;
    write->data.value = "7";
    AddNumber(kPastTheEdge, std::move(write));
    Start();
    for (const int pass : {1, 2}) {
        m_rig.Psw().SetWord(500, 0);
        m_rig.Step();
        EXPECT_EQ(m_rig.Psw().GetWord(500), 7) << "pass " << pass;
    }
}

// A number past the screen's right edge whose shown text a later part reads: that part finds the text of this pass.
TEST_F(CompiledParts, ANumberPastTheEdgeWhoseTextIsReadFormatsItAllTheSame)
{
    auto value = m_project.Make<CUnitActArray>();
    value->Resize(1, PROPERTYTYPE::Int);
    ASSERT_TRUE(value->SetLink(*value->GetElementLink(0), m_group, 0));
    Watch(AddNumber(kPastTheEdge, std::move(value)), {kShownText});
    Start();
    m_rig.Psw().SetWord(kGroupX, 12);
    m_rig.Step();
    EXPECT_EQ(Seen(), std::vector{'1' | '2' << 8});
}

// An array whose whole value is a number's text: the elements that a longer text covered, and a shorter one doesn't,
// are their stored values again.
TEST_F(CompiledParts, AnArrayGivesBackTheStoredElementsThatItsWholeValueNoLongerCovers)
{
    CUnitText& number = AddNumber(Rect::FromSize(10, 10, 60, 20), m_project.Psw(600));
    auto array = m_project.Make<CUnitActArray>();
    array->Resize(3, PROPERTYTYPE::Int);
    for (int element = 0; element < 3; ++element)
        array->SetElementValue(element, 10 * (element + 1));
    array->currentIndex.value = 1;
    ASSERT_TRUE(array->SetLink(array->arrayData.link, number, kShownText));
    auto& write = m_group.AddChild(m_project.Psw<CUnitActVarWrite>(700));
    write.dataType = DataType::DWord;
    write.AttachContained(write.data.link, std::move(array));
    Start();

    struct Case
    {
        int value;
        uint32_t second;
    };
    // The text's fifth character is the second element's low byte; the first element holds four.
    for (const Case& pass : {Case{12345, '5'}, Case{5, 20}, Case{23456, '6'}}) {
        m_rig.Psw().SetWord(600, uint16_t(pass.value));
        m_rig.Step();
        EXPECT_EQ(m_rig.Psw().GetDWord(700), pass.second) << pass.value;
    }
}

} // namespace
