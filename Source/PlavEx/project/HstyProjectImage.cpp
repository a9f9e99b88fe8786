// The part of CHstyProject that writes the panel image.

#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/parts/SubUnits.h"
#include "PlavEx/parts/actions/UnitActJump.h"
#include "PlavEx/parts/actions/UnitActWindow.h"
#include "PlavEx/parts/actions/panel/UnitActCall.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/project/HstyUnit.h"
#include "PlavEx/transfer/ComList.h"
#include "PlavEx/transfer/DownContext.h"
#include "PlavEx/transfer/XDataManager.h"

#include <QtEndian>

#include <functional>
#include <set>
#include <tuple>

namespace {

// The length and the checksum stand in these bytes. Neither value covers them, so they can be
// filled in last.
constexpr qsizetype kImageLengthAndSumBytes = 8;
constexpr qsizetype kImageReservedBytes = 64;

// The second flag is only written together with the first, so an upload block begins with 0, 1 or
// 3.
enum ImageSourceFlag : uint32_t { kSourceCarried = 1, kSourceProtected = 2 };

enum ImageOption : uint32_t {
    kOptionPrints = 1,
    kOptionPrintsUpwards = 2,
    kOptionDownloadsFiles = 4,
    kOptionPrints24Points = 8,
    kOptionPrintsLeftwards = 16,
    kOptionRotated = 32,
};

/// The count and the offset of a section, in the image's table head.
class CSectionHead
{
public:
    // Without anything between them, the count and the offset take six bytes in a row.
    explicit CSectionHead(CTArchive& ar) : CSectionHead(ar, [] {}) {}
    /// `between` writes what stands between the two.
    CSectionHead(CTArchive& ar, const std::function<void()>& between) : m_archive(ar), m_count(ar.Reserve<uint16_t>())
    {
        // The initializer list has already reserved the count, so whatever is written here lands
        // behind it and before the offset.
        between();
        m_offset = ar.Reserve<uint32_t>();
    }

    // A count has two bytes in the image. 65535 still fits; 65536 would be stored as 0, so it is
    // refused.
    void Fill(qsizetype count, uint32_t offset) const
    {
        if (count > UINT16_MAX) {
            throw CArchiveException(CArchiveException::Cause::None,
                                    CHstyProject::tr("The project has more pages or pictures than a panel can hold."));
        }
        m_archive.Patch(m_count, count);
        m_archive.Patch(m_offset, offset);
    }

private:
    CTArchive& m_archive;
    CTArchive::Placeholder<uint16_t> m_count;
    CTArchive::Placeholder<uint32_t> m_offset{};
};

// The lists hold owning pointers, which keep a lent common screen alive until it has been written.
struct ImagePages
{
    CHstyRefList screens;
    CHstyRefList windows;
};

// The cast is unchecked, so this may only be used on lists that hold nothing but pages.
CHstyPic& AsPage(const CHstyPtr<>& node)
{
    return static_cast<CHstyPic&>(*node);
}

/// System pages go into the image when an action of a page that is in it leads to them.
ImagePages ChoosePages(const CHstyProject& project, CDownContext& context)
{
    ActionTargets targets;
    for (const CPicList* list :
         {&project.GetUserScreens(), &project.GetUserWindows(), &project.GetPrintWindows(), &project.GetAlarmWindows()})
        list->CollectActionTargets(targets);
    // Has to be in place before the system screens are collected, as it tells which of them are
    // wanted.
    context.requiredScreens = targets.screens;

    ImagePages pages;
    project.GetUserScreens().CollectForDownload(pages.screens, context);
    // Marks where the system screens begin. With 5 user screens and 2 system screens, the loop
    // below visits only entries 5 and 6; the user lists have given their targets already.
    const size_t userScreens = pages.screens.size();
    project.GetSysScreens().CollectForDownload(pages.screens, context);
    for (const CHstyPtr<>& screen : std::span(pages.screens).subspan(userScreens))
        AsPage(screen).CollectActionTargets(targets);
    for (const CHsty* node : context.GetSystemScreenPartList())
        static_cast<const CHstyUnit*>(node)->CollectActionTargets(targets);
    // Windows are settled after the screens, because the system screens and their parts can lead
    // to further windows.
    context.requiredWindows = targets.windows;

    for (CPicList* list :
         {&project.GetUserWindows(), &project.GetSysWindows(), &project.GetAlarmWindows(), &project.GetPrintWindows()})
        list->CollectForDownload(pages.windows, context);
    return pages;
}

/// Notes each action of a page that leads to a screen or a window of a fixed number that the project lacks: on the
/// panel it does nothing.
void NoteMissingTargets(const CHstyProject& project, CDownContext& context)
{
    // Screen 0 is the one shown, and 65535 ends the runtime.
    constexpr int kThisScreen = 0;
    constexpr int kExit = 65535;
    const auto has = [](std::initializer_list<const CPicList*> lists, int number) {
        return std::ranges::any_of(lists, [number](const CPicList* list) { return list->FindByNumber(number); });
    };
    const auto hasScreen = [&](int number) {
        return number == kThisScreen || number == kExit
               || has({&project.GetUserScreens(), &project.GetSysScreens()}, number);
    };
    const auto hasWindow = [&](int number) {
        return has({&project.GetUserWindows(), &project.GetSysWindows(), &project.GetAlarmWindows(),
                    &project.GetPrintWindows()},
                   number);
    };
    // A key may hold more than one jump to its screen, one for each way that it opens.
    std::set<std::tuple<const CHstyUnit*, bool, int>> noted;
    const auto note = [&](const CHstyPic& page, const CHstyUnit& node, const CUnit& unit) {
        const bool jump = dynamic_cast<const CUnitActJump*>(&unit) != nullptr;
        const bool window = dynamic_cast<const CUnitActWindow*>(&unit) || dynamic_cast<const CUnitActCall*>(&unit);
        if (!jump && !window)
            return;
        const auto& action = static_cast<const CUnitAct&>(unit);
        // A related operand holds no fixed number that could be looked up.
        if (action.operand.IsRelated())
            return;
        const int number = action.operand.value;
        // The emplace runs only for a missing target and fails for a repeated one. Two jumps from
        // one key to a missing screen 12 give one notice, while an action on that key naming a
        // missing window 12 gives another, because the jump flag differs.
        if ((jump ? hasScreen(number) : hasWindow(number)) || !noted.emplace(&node, jump, number).second)
            return;
        const QString where = page.GetName() + ", " + node.GetAutoName();
        context.notices << (jump ? CHstyProject::tr("%1: the screen jump leads to screen %2, which the project doesn't "
                                                    "have.")
                                 : CHstyProject::tr("%1: the action names window %2, which the project doesn't have."))
                               .arg(where)
                               .arg(number);
    };
    for (const CPicList* list : {&project.GetUserScreens(), &project.GetUserWindows(), &project.GetPrintWindows(),
                                 &project.GetAlarmWindows()}) {
        for (const CHstyPic* page : list->GetPages()) {
            for (const CHstyUnit* node : page->GetPartNodes()) {
                // Attached parts are not reached by ForWholeTree, so the visitor calls itself for
                // them. That is why it is a std::function with a name and not a plain lambda.
                const std::function<void(const CUnit&)> visit = [&](const CUnit& tree) {
                    ForWholeTree(tree, [&](const CUnit& unit) {
                        note(*page, *node, unit);
                        for (const CUnit* attached : unit.GetAttachedParts())
                            visit(*attached);
                    });
                };
                if (const CUnit* part = node->GetPart())
                    visit(*part);
            }
        }
    }
}

/// Gathers the parts that run whatever the panel shows. They need a common screen, so a project without one is lent
/// one.
void GatherCommonParts(const CHstyProject& project, ImagePages& pages, CDownContext& context)
{
    for (const CHstyRefList* list : {&pages.screens, &pages.windows}) {
        for (const CHstyPtr<>& page : *list) {
            AsPage(page).SetSaveObjects(context);
            AsPage(page).CollectAttachedNodes(context.GetAttachedNodeList());
        }
    }
    // This needs a second pass: a page may refer to a history that a later page has moved, so the
    // record of moves must be complete first.
    if (!context.movedHistories.empty()) {
        for (const CHstyRefList* list : {&pages.screens, &pages.windows}) {
            for (const CHstyPtr<>& page : *list)
                AsPage(page).FollowMovedHistories(context);
        }
    }
    const bool needed = !context.GetAttachedNodeList().empty() || !context.GetSystemScreenPartList().empty();
    if (needed && !project.GetSysScreens().FindByNumber(kCommonScreenNumber)) {
        // Added before the section heads are filled, so the lent screen is counted and written
        // like the others.
        pages.screens.push_back(project.GetSysScreens().CreatePage());
        AsPage(pages.screens.back()).SetNumber(kCommonScreenNumber);
    }
}

void WriteUploadBlock(CTArchive& ar, CDownContext& context, CHsty& source)
{
    if (!context.carriesSource) {
        ar << uint32_t{0};
        return;
    }
    if (context.uploadPassword)
        ar << uint32_t{kSourceCarried | kSourceProtected} << *context.uploadPassword;
    else
        ar << kSourceCarried;
    source.WriteDownload(ar, context);
}

// Writes the whole table first, with a gap for each offset, and then the pages. With three pages,
// three entries precede the first page body, and each gap is patched just before its page is
// written.
void WritePageSection(CTArchive& ar, CDownContext& context, const CSectionHead& head, const CHstyRefList& pages)
{
    head.Fill(std::ssize(pages), context.OffsetOfEnd(ar));
    std::vector<CTArchive::Placeholder<uint32_t>> offsets;
    for (const CHstyPtr<>& page : pages) {
        AsPage(page).WriteTableEntry(ar);
        offsets.push_back(ar.Reserve<uint32_t>());
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        ar.Patch(offsets[i], context.OffsetOfEnd(ar));
        pages[i]->WriteDownload(ar, context);
    }
}

void WriteResourceSection(CTArchive& ar, CDownContext& context, const CSectionHead& head, const CDownResources& items)
{
    head.Fill(items.GetCount(), context.OffsetOfEnd(ar));
    context.WriteObjectsWithOffsets(ar, items);
}

// The printer settings are integers, of which only zero or non-zero counts. A rotated project with
// a print part and all printer settings at zero gives 1 + 32 = 33.
uint32_t ImageOptionsOf(const CHstyProject& project, const CDownContext& context)
{
    const auto bit = [](bool set, ImageOption option) { return set ? uint32_t{option} : 0; };
    return bit(context.hasPrintPart, kOptionPrints) | bit(project.GetPrinterVertical(), kOptionPrintsUpwards)
           | bit(context.hasFileDownload, kOptionDownloadsFiles)
           | bit(project.GetPrinterPoints(), kOptionPrints24Points)
           | bit(project.GetPrinterHorizontal(), kOptionPrintsLeftwards) | bit(project.IsRotated(), kOptionRotated);
}

} // namespace

QByteArray CHstyProject::BuildImage(CDownContext& context, int sectorSize)
{
    // The size is used as a divisor below, and the checksum adds up words of four bytes.
    if (sectorSize <= 0 || sectorSize % sizeof(uint32_t) != 0)
        throw CArchiveException(CArchiveException::Cause::None, tr("The panel's sector size is not valid."));

    CTArchive ar;
    ar.WriteZeros(kImageLengthAndSumBytes);
    WriteDownload(ar, context);

    constexpr qsizetype kBlockBytes = sizeof(SystemBlock);
    // Rounds the data and the system block up to whole sectors, then leaves out the block. With
    // 300000 bytes written, sectors of 131072 and a block that still fits into the third sector,
    // the total is 393216, and the image gets that less the block.
    const qsizetype size = (ar.Position() + kBlockBytes + sectorSize - 1) / sectorSize * sectorSize - kBlockBytes;
    ar.WriteZeros(size - ar.Position());
    QByteArray image = ar.GetBufferBytes();
    char* const bytes = image.data();

    // The rings of trend and event parts lie behind the user's retentive registers, and need their room too.
    const qint64 pfwWords = context.IsSimulatorBuild() ? context.pfwUsed : (context.GetPanelCapacity() - size) >> 1;
    qToLittleEndian(uint32_t(pfwWords), bytes + context.pfwWordsPosition);
    // The sum wraps at 32 bits. The loop reads whole words up to the end, so the size of
    // SystemBlock must be a multiple of four as well.
    uint32_t sum = 0;
    for (qsizetype at = kImageLengthAndSumBytes; at < size; at += sizeof sum)
        sum += qFromLittleEndian<uint32_t>(bytes + at);
    qToLittleEndian(uint32_t(size - kImageLengthAndSumBytes), bytes);
    // The complement is stored, so the sum of the words and this value together give 0xFFFFFFFF.
    qToLittleEndian(~sum, bytes + sizeof(uint32_t));
    return image;
}

bool CHstyProject::WriteDownload(CTArchive& ar, CDownContext& context)
{
    // The counters start at the user's own registers. Collecting the pages may raise them, so they
    // must be set before that and compared afterwards.
    context.panel = &GetPanel();
    context.pfwUsed = m_settings.memory.pfwNumber;
    context.pswUsed = m_settings.memory.pswVisible;

    ar.WriteZeros(kImageReservedBytes);
    if (!context.IsSimulatorBuild())
        WriteUploadBlock(ar, context, *GetFixedChild(ResourceType::ProjectSource));
    // Only the position is kept, because BuildImage fills the value in once the final size is
    // known. It uses it as an index into the image, so the archive has to begin with the image's
    // first byte.
    context.pfwWordsPosition = ar.Reserve<uint32_t>().position;
    const auto options = ar.Reserve<uint32_t>();

    ImagePages pages = ChoosePages(*this, context);
    NoteMissingTargets(*this, context);
    GatherCommonParts(*this, pages, context);
    // Widened to 64 bits so that the addition can't overflow. With 1000 visible and 200 hidden
    // registers, a use of 1250 is refused with the message that 250 are needed and 200 are there.
    if (context.pswUsed > qint64{m_settings.memory.pswVisible} + m_settings.memory.pswInvisible) {
        throw CArchiveException(CArchiveException::Cause::None,
                                tr("The trends need %1 hidden PSW registers, but the project has %2.")
                                    .arg(qint64{context.pswUsed} - m_settings.memory.pswVisible)
                                    .arg(m_settings.memory.pswInvisible));
    }

    // Each declaration reserves its place in the archive, so the order of these heads is the
    // layout of the table head and can't be changed freely.
    const CSectionHead screens(ar), windows(ar), fonts(ar), pictures(ar);
    const CSectionHead ports(ar, [&] {
        if (context.IsOnlineSimulation())
            ar << GetComList().GetP2PServer().ip << GetComList().GetP2PServer().port;
    });
    std::optional<CSectionHead> dataBases;
    if (context.IsSimulatorBuild())
        dataBases.emplace(ar);

    // The pages come first, since their records fill the context's other lists.
    WritePageSection(ar, context, screens, pages.screens);
    WritePageSection(ar, context, windows, pages.windows);
    WriteResourceSection(ar, context, fonts, context.GetFonts());
    WriteResourceSection(ar, context, pictures, context.GetPictures());

    // Ports that the context already has are kept; the project's port list is written only when
    // there are none.
    if (context.GetPortCount() == 0)
        GetComList().WriteDownload(ar, context);
    ports.Fill(context.GetPortCount(), context.OffsetOfEnd(ar));
    context.WritePortsWithOffsets(ar);

    if (dataBases) {
        // This offset is the plain position in the archive, while the other sections take theirs
        // from the context.
        dataBases->Fill(context.GetXDataManager().GetCount(), uint32_t(ar.Position()));
        context.GetXDataManager().WriteDownload(ar);
    }
    // Filled in last, when the context's flags for printing and file downloads have their final
    // values.
    ar.Patch(options, ImageOptionsOf(*this, context));
    return true;
}
