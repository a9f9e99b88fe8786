/*
 * Checks that a property sheet closed without an edit leaves its part alone, and that saving a
 * project twice changes little but its save marks. A parameter fills the project, either from an
 * example or with a part of each available tool. The first test compares stored bytes, download
 * records and panel pictures from before and after the sheets, masking fields that differ between
 * any two downloads and undoing what a sheet changed. The second saves twice and maps the
 * differing bytes to field names through a small reader of the project file's block layout.
 */
#include "Dll/PlavExLib/ArchiveException.h"
#include "EditorSupport/InUserMode.h"
#include "Platform/Paths.h"
#include "PlavEx/display/special/UnitHstyEventDump.h"
#include "PlavEx/editing/CmdTool.h"
#include "PlavEx/editing/commands/InsertTools.h"
#include "PlavEx/parts/PartStorage.h"
#include "PlavEx/parts/RecordWriter.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/project/PicList.h"
#include "PlavEx/project/RunData.h"
#include "PlavEx/transfer/DownContext.h"
#include "PlavEx/tree/BlockFile.h"
#include "PlavEx/tree/HstyList.h"
#include "PlavEx/tree/UndoScope.h"
#include "Plugins/PluginTest.h"

#include <QFile>
#include <QThread>
#include <QtEndian>

#include <ranges>
#include <set>

namespace {

/// The three ways in which a user closes a sheet that he only looked at.
enum class Close { Ok, TabsThenOk, ApplyThenOk };

const char* NameOf(Close close)
{
    switch (close) {
    case Close::Ok: return "OK";
    case Close::TabsThenOk: return "tabs, then OK";
    case Close::ApplyThenOk: return "Apply, then OK";
    }
    return "";
}

/// A part whose sheet rightly changes it at its first untouched OK: the change, and why.
struct RightfulChange
{
    // Matched together with `close` before `change` runs, so `change` may cast the part to the
    // class that belongs to this type.
    TypeId type;
    Close close;
    // Applied to a part loaded from the bytes stored before the sheet opened; the result must
    // equal what the sheet left, byte for byte.
    std::function<void(CUnit&)> change;
    const char* reason;
};

// An entry permits a change but doesn't demand it: a part that comes out unchanged goes through
// the strict comparison instead.
const std::vector<RightfulChange> kRightfulChanges{
    {TypeId::HstyEventDump, Close::TabsThenOk,
     [](CUnit& part) { static_cast<CUnitHstyEventDump&>(part).registerKind = kObjectPsw; },
     "a new event export names no kind of word register, and its register page takes the panel's words"},
};

/// What a part gives the panel: its record, and where in it each field lies.
struct Record
{
    QByteArray bytes;
    std::vector<WrittenField> fields;
    // Stays empty when the download goes through; otherwise it holds the exception's message,
    // which the test compares as well.
    QString refusal;
};

/// Of a copy, since a download prepares the part that it writes.
Record RecordOf(const CUnit& original)
{
    const UnitPtr part = original.Clone();
    Record record;
    CTArchive ar;
    CDownContext context(DownKind::OfflineSimulation);
    // The context writes through this pointer into the record that is returned, so `record` is
    // declared before it and outlives it.
    context.writtenFields = &record.fields;
    try {
        CRecordWriter::WriteTree(*part, ar, context);
    } catch (const CArchiveException& error) {
        record.refusal = error.GetErrorMessage();
    }
    // Taken after a refusal too, so `bytes` and `refusal` together describe a part that can't be
    // downloaded.
    record.bytes = ar.GetBufferBytes();
    return record;
}

/// Where two downloads of the same part differ: the numbers of its code, which every download gives afresh.
std::vector<std::pair<qsizetype, qsizetype>> FreshFields(const Record& record, const Record& again)
{
    // Pairs of start and length. A field from byte 12 up to, but not including, byte 16 becomes
    // {12, 4}. The list stays empty if the two downloads differ in size or in their number of
    // fields, and then nothing is masked.
    std::vector<std::pair<qsizetype, qsizetype>> fresh;
    if (again.bytes.size() != record.bytes.size() || again.fields.size() != record.fields.size())
        return fresh;
    for (size_t index = 0; index < record.fields.size(); ++index) {
        const WrittenField& field = record.fields[index];
        if (field.value != again.fields[index].value)
            fresh.emplace_back(field.begin, field.end - field.begin);
    }
    return fresh;
}

// Overwrites the ranges with zeros instead of cutting them out, so the length and all later
// offsets stay as they were. A record that grew or shrank therefore still compares as different. A
// range that runs past the end is left alone, since the ranges come from the record before the
// sheet and may not fit the one after it.
QByteArray Without(QByteArray bytes, const std::vector<std::pair<qsizetype, qsizetype>>& fields)
{
    for (const auto& [begin, length] : fields) {
        if (begin + length <= bytes.size())
            bytes.replace(begin, length, QByteArray(length, '\0'));
    }
    return bytes;
}

/// The deepest member of the part whose stored bytes differ, for the message of a failure.
QString ChangedMember(const CUnit& now, const CUnit& before)
{
    // The two member pointers let one loop body serve both lists, with children searched before
    // contained parts.
    for (const auto& [list, name] : {std::pair(&CUnit::children, "child"), std::pair(&CUnit::contained, "contained")}) {
        const UnitList& members = now.*list;
        const UnitList& old = before.*list;
        // Equal sizes are what make `old[index]` valid below, so a differing count is reported at
        // once and ends the search.
        if (members.size() != old.size())
            return QString("%1 has %2 %3 parts, had %4")
                .arg(QString(typeid(now).name()))
                .arg(members.size())
                .arg(name)
                .arg(old.size());
        for (size_t index = 0; index < members.size(); ++index) {
            // Descends into the first member that differs; later ones aren't mentioned.
            if (SaveToBuffer(*members[index]) != SaveToBuffer(*old[index]))
                return QString("%1 > %2 %3: %4")
                    .arg(QString(typeid(now).name()), name)
                    .arg(index)
                    .arg(ChangedMember(*members[index], *old[index]));
        }
    }
    // Reached when both lists match, so the difference lies in the part's own data. This also ends
    // the recursion.
    return QString(typeid(now).name());
}

/// Where the bytes first differ, for the message of a failure.
std::string Difference(const QByteArray& now, const QByteArray& before)
{
    // If one array is the beginning of the other, `at` stops at the shorter length and that side's
    // dump is empty.
    qsizetype at = 0;
    while (at < now.size() && at < before.size() && now[at] == before[at])
        ++at;
    return QString("%1 bytes, were %2; from byte %3: %4, was %5")
        .arg(now.size())
        .arg(before.size())
        .arg(at)
        .arg(QString(now.mid(at, 24).toHex(' ')), QString(before.mid(at, 24).toHex(' ')))
        .toStdString();
}

/// Names the field of a project file that holds a byte, as docs/formats.md lays the file out.
class CProjectFileFields
{
public:
    /// `typeOf` names the node at a path of child indexes from the project.
    CProjectFileFields(QByteArray file, const std::function<QString(const QList<int>&)>& typeOf)
        : m_file(std::move(file))
    {
        // Reads the header in file order, since the version text has a variable length and moves
        // all that follows. With a text of 5 bytes the reader stands at 19 + 2 + 4 + 5 = 30, which
        // puts the file sum at 34 and the save time at 38.
        CTArchive header(m_file);
        header.Skip(kMagicBytes + sizeof(uint16_t));
        const auto versionText = header.Read<int32_t>();
        header.Skip(versionText);
        m_fileSum = header.Position() + sizeof(uint32_t);
        m_saveTime = m_fileSum + sizeof(uint32_t);
        // Passes the four bytes before the file sum and the sum itself, which brings the reader to
        // the save time.
        header.Skip(2 * sizeof(uint32_t));
        QString time;
        header >> time;
        m_headerEnd = header.Position();

        // The order matters: the catalog's chain gives the bytes, the bytes give the cells, and
        // the cells give the first blocks of the records.
        m_catalogBlocks = Chain(CBlockFile::kCatalogBlock);
        const QByteArray catalog = ChainBytes(m_catalogBlocks);
        qsizetype at = kCatalogStart;
        Cells(catalog, at, {}, typeOf);
        // Runs after `Cells` has finished, because `m_owners` keeps pointers into `m_cells` and a
        // growing vector would move its elements.
        for (const Cell& cell : m_cells) {
            for (const uint32_t block : Chain(cell.firstBlock))
                m_owners.emplace(block, &cell);
        }
    }

    // The checks follow the order of the file, and each relies on the earlier ones having
    // returned. Offsets are those of the file passed to the constructor, so another file can be
    // named by them only if its layout is the same.
    QString NameOf(qsizetype offset) const
    {
        if (offset < m_fileSum)
            return "the header before the file sum";
        if (offset < m_saveTime)
            return "the file sum";
        if (offset < m_headerEnd)
            return "the save time";
        if (offset < CBlockFile::kHeaderBytes)
            return "the header's padding";
        const auto block = uint32_t((offset - CBlockFile::kHeaderBytes) / CBlockFile::kBlockBytes);
        const qsizetype inBlock = (offset - CBlockFile::kHeaderBytes) % CBlockFile::kBlockBytes;
        // The first block of a group holds the links of the whole group, four bytes per slot. Byte
        // 22 of it belongs to slot 5, hence to the block five after this one.
        if (block % CBlockFile::kGroupSlots == 0)
            return QString("the link of block %1").arg(block + inBlock / 4);
        // The position in the chain, not the block number, gives the place in the catalog, since
        // the chain's blocks needn't be neighbours in the file.
        if (const auto at = std::ranges::find(m_catalogBlocks, block); at != m_catalogBlocks.end()) {
            const qsizetype inCatalog = (at - m_catalogBlocks.begin()) * CBlockFile::kBlockBytes + inBlock;
            if (inCatalog < qsizetype(sizeof(uint32_t)))
                return "the catalog's length";
            if (inCatalog < kCatalogStart)
                return "the catalog's checksum";
            // Cells were stored with ascending starts, so walking backwards finds the last one
            // that begins at or before the byte. Byte 29 of a cell is in its checksum, byte 17 in
            // its SaveID.
            for (const Cell& cell : std::vector<Cell>(m_cells.rbegin(), m_cells.rend())) {
                if (cell.start <= inCatalog) {
                    const qsizetype field = inCatalog - cell.start;
                    return QString("the %1 of the catalog cell %2")
                        .arg(field < 16   ? "GUID"
                             : field < 20 ? "SaveID"
                             : field < 24 ? "FileAddress"
                             : field < 28 ? "FileLength"
                             : field < 32 ? "checksum"
                                          : "child flags",
                             cell.path);
                }
            }
        }
        // The catalog's blocks were handled above; what has no owner here either is reported as
        // free.
        if (const auto owner = m_owners.find(block); owner != m_owners.end()) {
            const std::vector<uint32_t> chain = Chain(owner->second->firstBlock);
            return QString("the record of the node %1, at byte %2")
                .arg(owner->second->path)
                .arg((std::ranges::find(chain, block) - chain.begin()) * CBlockFile::kBlockBytes + inBlock);
        }
        return QString("the free block %1").arg(block);
    }

private:
    struct Cell
    {
        // The node's type name followed by its child indexes in brackets, as messages show it; the
        // project itself has empty brackets.
        QString path;
        // Counted from the start of the joined catalog bytes, not from the start of the file.
        qsizetype start;
        uint32_t firstBlock;
    };

    static constexpr qsizetype kMagicBytes = 19;
    static constexpr qsizetype kCatalogStart = 2 * sizeof(uint32_t);
    // The fixed part of a cell: a 16-byte GUID and four 32-bit numbers, 32 bytes in all. The child
    // count and the flags follow it.
    static constexpr qsizetype kCellBytes = 16 + 4 * sizeof(uint32_t);

    uint32_t U32(qsizetype offset) const { return qFromLittleEndian<uint32_t>(m_file.constData() + offset); }

    // Follows the links from `block` and returns the blocks in reading order, the first included.
    // An invalid first index gives an empty list.
    std::vector<uint32_t> Chain(uint32_t block) const
    {
        std::vector<uint32_t> blocks;
        // The limit ends the walk even if the links form a circle.
        while (CBlockFile::IsValidBlockIndex(block) && blocks.size() < 100'000) {
            const qsizetype offset = CBlockFile::kHeaderBytes + qsizetype(block) * CBlockFile::kBlockBytes;
            // Also covers the read of the link below: the group's link block never lies behind
            // `block`, so it fits in the file if `block` does.
            if (offset + CBlockFile::kBlockBytes > m_file.size())
                break;
            blocks.push_back(block);
            const uint32_t slot = block % CBlockFile::kGroupSlots;
            // `block - slot` is the first block of the group, and entry `slot` in it names the
            // successor. For slot 5 that is bytes 20 to 23.
            block = U32(CBlockFile::kHeaderBytes + qsizetype(block - slot) * CBlockFile::kBlockBytes + slot * 4);
        }
        return blocks;
    }

    QByteArray ChainBytes(const std::vector<uint32_t>& blocks) const
    {
        QByteArray bytes;
        for (const uint32_t block : blocks)
            bytes += m_file.mid(CBlockFile::kHeaderBytes + qsizetype(block) * CBlockFile::kBlockBytes,
                                CBlockFile::kBlockBytes);
        return bytes;
    }

    // Reads one cell and then its descendants, depth first, with `at` shared by all levels so that
    // each call resumes where the last one stopped. The root starts at 8: its FileAddress is at
    // 28, its child count at 40 and its first flag at 44. If that flag is set, the child's cell
    // starts at 48; a cell without children takes 36 bytes.
    void Cells(const QByteArray& catalog, qsizetype& at, const QList<int>& path,
               const std::function<QString(const QList<int>&)>& typeOf)
    {
        QStringList indexes;
        for (const int index : path)
            indexes << QString::number(index);
        m_cells.push_back({QString("%1 (%2)").arg(typeOf(path), indexes.join(", ")), at,
                           qFromLittleEndian<uint32_t>(catalog.constData() + at + 20)});
        at += kCellBytes;
        const auto children = qFromLittleEndian<int32_t>(catalog.constData() + at);
        at += sizeof(int32_t);
        // An absent child has a flag but no cell, and still uses up an index. Flags 1, 0, 1 give
        // the paths 0 and 2, which `typeOf` must resolve by the same counting.
        for (int child = 0; child < children; ++child) {
            const auto present = qFromLittleEndian<int32_t>(catalog.constData() + at);
            at += sizeof(int32_t);
            if (present)
                Cells(catalog, at, path + QList{child}, typeOf);
        }
    }

    QByteArray m_file;
    qsizetype m_fileSum = 0;
    qsizetype m_saveTime = 0;
    qsizetype m_headerEnd = 0;
    std::vector<uint32_t> m_catalogBlocks;
    std::vector<Cell> m_cells;
    // Maps a block to the cell whose record uses it; the pointers are valid while `m_cells` stays
    // unchanged.
    std::map<uint32_t, const Cell*> m_owners;
};

struct Origin
{
    const char* name;
    // Naming the class here also declares it, as its definition comes further down and itself
    // needs `Origin`.
    std::function<void(class UntouchedSheets&)> make;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of `Origin`.
void PrintTo(const Origin& origin, std::ostream* out)
{
    *out << origin.name;
}

class UntouchedSheets : private InUserMode<1>, public PluginTest, public testing::WithParamInterface<Origin>
{
public:
    void OpenExample(const QString& file)
    {
        m_messages.answers = {Answer::No};
        RunWithFile(Command::Open, ProgramPath("Examples/" + file));
        // Drops the messages of opening, because the test later expects none at all after a sheet
        // closes.
        m_messages.Take();
    }

    /// A new project of that model with one part of every tool that its toolbars offer, each placed as a click with
    /// the tool places it.
    void PlaceEveryTool(const QString& series, const QString& model, bool withPlc = false)
    {
        UseModel(series, model);
        if (withPlc)
            AddPlcPort();
        CHstyPic& screen = View().GetNode();
        int placed = 0;
        for (const ToolSet& set : ToolSet::All()) {
            for (const auto& group : set.groups) {
                for (const InsertTool& tool : group) {
                    if (!tool.IsAvailable(Project()))
                        continue;
                    CCmdTool maker;
                    maker.SetTool(&tool);
                    CHstyPtr<CHstyUnit> node = maker.CreateUnit(Project());
                    m_messages.Take();
                    if (!node)
                        continue;
                    const Rect rect = node->GetPart()->GetRect();
                    // Lays the parts out in a grid of 8 columns and 6 rows. Part 19 goes to column
                    // 3, row 2, that is (280, 150); part 48 starts over at (10, 10), on top of the
                    // first.
                    const QPoint corner(10 + 90 * (placed % 8), 10 + 70 * (placed / 8 % 6));
                    node->GetPart()->MoveBy(corner.x() - rect.left, corner.y() - rect.top);
                    node->ClampPartInto(screen.GetBounds());
                    {
                        // The scope ends with this block, before a sheet can open below, so that
                        // placing the part and the sheet's change aren't recorded under one scope.
                        const CUndoScope scope(&Project(), "New Unit");
                        screen.AddChild(node.get());
                    }
                    // A part of a template opens its sheet as it is placed, and the user takes it as it comes: the
                    // template already holds what the sheet writes.
                    if (node->GetPart()->HasKind()) {
                        // Hides the counter of the same name until the end of this block; the
                        // increment below it means the counter again.
                        const QByteArray placed = SaveToBuffer(*node->GetPart());
                        Untouched(*node, Close::Ok);
                        const QByteArray taken = SaveToBuffer(*node->GetPart());
                        EXPECT_TRUE(taken == placed)
                            << tool.name.toStdString()
                            << ": the first OK changed the template's part: " << Difference(taken, placed) << ", in "
                            << ChangedMember(*node->GetPart(), *LoadFromBuffer(placed, Project())).toStdString();
                    }
                    ++placed;
                }
            }
        }
        // Tools that are unavailable or make no unit are skipped silently, so this bound keeps the
        // test from passing with hardly any parts.
        EXPECT_GT(placed, 60);
    }

protected:
    std::vector<CHstyPic*> Pages() const
    {
        std::vector<CHstyPic*> pages;
        // Windows are included, so their parts' sheets are tested too, although `PanelPictures`
        // draws from the user screens alone.
        for (const CPicList* list :
             {&Project().GetUserScreens(), &Project().GetSysScreens(), &Project().GetUserWindows(),
              &Project().GetSysWindows(), &Project().GetPrintWindows(), &Project().GetAlarmWindows()}) {
            for (CHstyPic* page : list->GetPages())
                pages.push_back(page);
        }
        return pages;
    }

    /// What the panel shows on each of the project's screens that it can show.
    std::vector<QImage> PanelPictures()
    {
        const QByteArray data = BuildRunData(Project(), RunMode::Offline);
        EXPECT_FALSE(data.isEmpty()) << qPrintable(m_messages.Take().join('\n'));
        m_messages.Take();
        std::vector<QImage> pictures;
        for (const CHstyPic* screen : Project().GetUserScreens().GetPages()) {
            // Restarts the panel for each screen, so that no picture depends on the screen shown
            // before it. The screen's number is set before `Load`.
            m_panel.Start(data);
            m_panel.Pfw().SetWord(1, uint16_t(screen->GetNumber()));
            m_panel.Load();
            m_panel.Advance(std::chrono::milliseconds(200));
            // A screen that the panel doesn't switch to adds no picture, so an index in the result
            // isn't a screen number.
            if (m_panel.CurrentScreen() == screen->GetNumber())
                pictures.push_back(m_panel.Picture());
        }
        return pictures;
    }

    /// Opens the part's sheet from its screen, as a double click does, and closes it as the user did.
    void Untouched(CHstyUnit& node, Close close)
    {
        // The Property command works on the selection of the current view, so the node's page must
        // be open there already.
        View().Select({&node});
        DriveDialog([&] { Run(Command::Property); },
                    [close](CUser& user) {
                        if (close == Close::TabsThenOk)
                            user.VisitTabs();
                        else if (close == Close::ApplyThenOk && user.IsEnabled("Apply"))
                            user.Apply();
                        EXPECT_TRUE(user.Ok()) << "OK was refused in " << user.Caption().toStdString();
                    });
    }
};

} // namespace

TEST_P(UntouchedSheets, AnUntouchedOkChangesNeitherThePartNorWhatThePanelShows)
{
    GetParam().make(*this);
    // Taken once, before any sheet opens. Changes by sheets are undone part by part, rightful ones
    // too, so the pictures at the end must be the same.
    const std::vector<QImage> before = PanelPictures();

    int parts = 0;
    for (CHstyPic* page : Pages()) {
        m_frame.GetViews().Open(Project(), *page);
        for (CHstyUnit* node : page->GetPartNodes()) {
            ++parts;
            // The three ways run one after another on the same part; the Undo at the end of a pass
            // gives the next one the same starting state.
            for (const Close close : {Close::Ok, Close::TabsThenOk, Close::ApplyThenOk}) {
                CUnit& part = *node->GetPart();
                SCOPED_TRACE(QString("page %1, %2 (%3), %4")
                                 .arg(page->GetNumber())
                                 .arg(part.GetDisplayName(), part.GetKindName(), NameOf(close))
                                 .toStdString());
                const QByteArray stored = SaveToBuffer(part);
                const Record record = RecordOf(part);
                // A second download of the still untouched part shows which fields vary by
                // themselves. Both records compared below are masked with these ranges.
                const auto fresh = FreshFields(record, RecordOf(part));

                Untouched(*node, close);
                EXPECT_EQ(m_messages.Take(), QStringList());
                // Asks the node again instead of using `part`, so the check doesn't depend on the
                // sheet having kept the same object.
                CUnit& now = *node->GetPart();
                const Record recordNow = RecordOf(now);
                const QByteArray storedNow = SaveToBuffer(now);

                const auto rightful = std::ranges::find_if(kRightfulChanges, [&](const RightfulChange& change) {
                    return change.type == now.GetTypeId() && change.close == close;
                });
                if (rightful != kRightfulChanges.end() && storedNow != stored) {
                    // Builds the expected part from the old bytes plus the one allowed change, so
                    // anything further that the sheet altered still fails. The compiled record
                    // isn't compared here, as the change may show in it.
                    const UnitPtr expected = LoadFromBuffer(stored, Project());
                    rightful->change(*expected);
                    const QByteArray rightfully = SaveToBuffer(*expected);
                    EXPECT_TRUE(storedNow == rightfully)
                        << "more changed than " << rightful->reason << ": " << Difference(storedNow, rightfully);
                } else {
                    EXPECT_TRUE(storedNow == stored)
                        << "the stored part changed: " << Difference(storedNow, stored) << ", in "
                        << ChangedMember(now, *LoadFromBuffer(stored, Project())).toStdString();
                    const QByteArray compiled = Without(record.bytes, fresh);
                    const QByteArray compiledNow = Without(recordNow.bytes, fresh);
                    EXPECT_TRUE(compiledNow == compiled)
                        << "the compiled record changed: " << Difference(compiledNow, compiled);
                    EXPECT_EQ(recordNow.refusal, record.refusal);
                }
                // Undo runs only after a change, since otherwise it would take back an earlier
                // step. It must restore the part in one step, which is also checked for rightful
                // changes.
                if (storedNow != stored) {
                    Run(Command::Undo);
                    EXPECT_TRUE(SaveToBuffer(*node->GetPart()) == stored) << "one Undo didn't restore the part";
                }
            }
        }
    }
    EXPECT_GT(parts, 20);
    // Without pictures the loop below would compare nothing and pass.
    EXPECT_FALSE(before.empty());
    const std::vector<QImage> after = PanelPictures();
    // Fatal, because the loop indexes both lists by the size of the first.
    ASSERT_EQ(after.size(), before.size());
    for (size_t screen = 0; screen < before.size(); ++screen)
        EXPECT_TRUE(after[screen] == before[screen]) << "the panel shows screen " << screen << " otherwise";
}

// The function at the end turns `name` into the test's name, so names must be unique and made of
// characters that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    , UntouchedSheets,
    testing::Values(
        Origin{"EveryToolOfAPanel", [](UntouchedSheets& test) { test.PlaceEveryTool("RH20", "RH700"); }},
        Origin{"EveryToolOfARotatingPanel", [](UntouchedSheets& test) { test.PlaceEveryTool("RA20", "RA1010"); }},
        Origin{"EveryToolOfAComputer", [](UntouchedSheets& test) { test.PlaceEveryTool("PC", "PC1080"); }},
        Origin{"EveryToolOnAPlc", [](UntouchedSheets& test) { test.PlaceEveryTool("RH20", "RH700", true); }},
        Origin{"TheModbusExample", [](UntouchedSheets& test) { test.OpenExample("Modbus.plx"); }},
        Origin{"TheOfflineExample", [](UntouchedSheets& test) { test.OpenExample("Offline.plx"); }}),
    [](const testing::TestParamInfo<Origin>& info) { return std::string(info.param.name); });

TEST_P(UntouchedSheets, ASecondSaveChangesOnlyTheSaveTimeTheSaveIdsAndTheChecksumsOverThem)
{
    GetParam().make(*this);
    const QString path = m_folder.filePath("Saved.plx");
    // Uses EXPECT because a fatal assertion returns without a value, which a lambda that returns
    // bytes can't do.
    const auto saved = [&] {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    // Save As gives the project the file's name.
    ASSERT_TRUE(m_frame.SaveProjectAs(path, SaveMode::Plain));
    // A run renders the fonts' glyphs afresh, which the next save writes again.
    const auto run = [this] { EXPECT_FALSE(BuildRunData(Project(), RunMode::Offline).isEmpty()); };
    // Both compared saves follow a run, so the glyphs are rendered afresh before each and that
    // work doesn't count as a difference.
    run();
    Run(Command::Save);
    const QByteArray before = saved();
    run();
    // A second later, so that the save time differs too.
    QThread::msleep(1000);
    Run(Command::Save);
    const QByteArray after = saved();
    // The comparison goes offset by offset with the layout read from `before`, so it makes sense
    // only for files of equal size.
    ASSERT_EQ(after.size(), before.size());
    const CProjectFileFields fields(before, [this](const QList<int>& path) {
        // Walks down from the project one index at a time; an empty path names the project itself.
        // A node that isn't a list, or a missing child, ends the walk with a text instead of a
        // null access.
        const CHsty* node = &Project();
        for (const int index : path) {
            const auto* list = dynamic_cast<const CHstyList*>(node);
            node = list ? list->GetChildAt(index) : nullptr;
            if (!node)
                return QString("a node that isn't there");
        }
        return node->GetTypeName();
    });
    // A set, so a field counts once however many of its bytes differ: a SaveID with two changed
    // bytes is one entry.
    std::set<QString> changed;
    for (qsizetype offset = 0; offset < before.size(); ++offset) {
        if (before[offset] != after[offset])
            changed.insert(fields.NameOf(offset));
    }
    // These two must differ, while the file sum is merely allowed to.
    EXPECT_TRUE(changed.contains("the save time"));
    EXPECT_TRUE(changed.contains("the catalog's checksum"));
    int saveIds = 0;
    for (const QString& field : changed) {
        if (field.startsWith("the SaveID of "))
            ++saveIds;
        else if (field != "the save time" && field != "the file sum" && field != "the catalog's checksum")
            ADD_FAILURE() << "a second save changed " << field.toStdString();
    }
    EXPECT_GT(saveIds, 20) << "each node's cell counts the save";
}
