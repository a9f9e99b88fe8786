/*
 * Builds what a run needs out of the project's image and then answers lookups for it. The
 * constructor finds the panel, makes the ports and calls LoadImage, which reads the head, then the
 * sections, and sets up the registers last. Fonts and pages are loaded at once, but of a picture
 * only its position is kept until GetImage first asks for it. Damage met while loading ends the
 * construction with an exception, whereas a picture that can't be read later just becomes an empty
 * image.
 */
#include "HmiExecute/core/HmiEnvir.h"

#include "HmiExecute/core/BlockExports.h"
#include "HmiExecute/core/ByteReader.h"
#include "HmiExecute/core/DataBases.h"
#include "HmiExecute/core/HmiPic.h"
#include "HmiExecute/core/RetentiveFile.h"
#include "HmiExecute/core/SystemRegisters.h"

#include <QCoreApplication>

namespace kestrum {

namespace {

constexpr size_t kImageHeadPosition = 72;
// Bit 5 of the options in the image's head: the panel stands upright, so width and height change
// places.
constexpr uint32_t kRotatedOption = 1 << 5;

/// Far more than any panel has: a larger size is damage, not a wish.
constexpr size_t kLargestArea = size_t{1} << 26;

/// The words that hold the width and height of a keypad's window, so that a project can place it.
struct WindowSizeWords
{
    int window;
    int firstWord;
};
// Each pair is a window's number and the word for its width; the height goes into the word after
// it. So window 60006 fills words 22 and 23.
constexpr WindowSizeWords kWindowSizeWords[] = {{60006, 22}, {60007, 24}, {60010, 110}, {60005, 130}, {60009, 132}};

struct ImageSection
{
    int count;
    CByteReader table;
};

// Moves the shared head past one entry, which is a count, perhaps some skipped bytes, and a
// position. The section gets a reader of its own at that position.
ImageSection ReadSectionHead(CByteReader& head, size_t skipped = 0)
{
    const int count = head.U16();
    head.Skip(skipped);
    return {count, head.At(head.U32())};
}

// The global and the common screen are loaded like the others, but neither counts as a screen to
// start with.
bool IsShowable(int screen)
{
    return screen != CHmiPic::kGlobalScreen && screen != CHmiPic::kCommonScreen;
}

} // namespace

CHmiEnvir::CHmiEnvir(const Folders& folders, const CUnitFactory& factory, const CommunicationFactory& makePorts,
                     COperateLog& log, std::function<void(const QString&)> showError)
    : m_folders(folders), m_log(log), m_data(std::make_unique<CRunData>(folders.data, folders.runtime)),
      m_panel(CPanelFormat::Find(folders.runtime + "/Panel", m_data->ModelCode())),
      m_exports(std::make_unique<CBlockExports>())
{
    if (!m_panel) {
        throw CLoadError(QCoreApplication::translate("Kestrum", "The project is for an unknown panel model (code %1).")
                             .arg(m_data->ModelCode()));
    }
    // The ports must exist before LoadImage, which hands them their section.
    m_ports = makePorts({IsOnline(), folders.runtime, m_registers, log, std::move(showError)});
    LoadImage(factory);
}

CHmiEnvir::~CHmiEnvir() = default;

void CHmiEnvir::LoadImage(const CUnitFactory& factory)
{
    constexpr size_t kRemoteServiceBytes = 8;
    CByteReader head = CByteReader(m_data->Image()).At(kImageHeadPosition);
    const uint32_t pfwWords = head.U32();
    m_lcdSize = head.U32() & kRotatedOption ? m_panel->LcdSize().transposed() : m_panel->LcdSize();
    // The entries have no marks of their own, so they must be read in this order. Leaving one out
    // would shift all that follow.
    const ImageSection screens = ReadSectionHead(head);
    const ImageSection windows = ReadSectionHead(head);
    ImageSection fonts = ReadSectionHead(head);
    ImageSection pictures = ReadSectionHead(head);
    // The image of an online project has 8 more bytes between the count and the position of this
    // section.
    ImageSection ports = ReadSectionHead(head, IsOnline() ? kRemoteServiceBytes : 0);
    const ImageSection dataBases = ReadSectionHead(head);

    for (int font = 0; font < fonts.count; ++font)
        m_fonts.emplace_back(fonts.table);
    for (int picture = 0; picture < pictures.count; ++picture)
        m_pictures.push_back({pictures.table.U32()});
    m_ports->LoadSection(ports.table, ports.count);
    m_dataBases = std::make_unique<CDataBases>(ReadDataBaseSection(dataBases.table, dataBases.count),
                                               DataBaseSettings::Read(m_folders.runtime, m_folders.data));
    // Pages come after fonts and pictures, since their Load is given this object and can ask it
    // for them.
    LoadPages(screens.table, screens.count, factory, m_screens);
    LoadPages(windows.table, windows.count, factory, m_windows);
    if (std::ranges::none_of(m_screens, [](const auto& screen) { return IsShowable(screen.first); }))
        throw CLoadError(QCoreApplication::translate("Kestrum", "The project has no screen."));

    // Last, so that a project that can't be run leaves no PFW.dat behind.
    SetUpRegisters(pfwWords);
}

// Which map is passed decides the layout of the table: a window has its own size and border flag
// there, while a screen takes the size of the display.
void CHmiEnvir::LoadPages(CByteReader table, int count, const CUnitFactory& factory, Pages& pages)
{
    for (; count > 0; --count) {
        const int number = table.U16();
        QSize size = m_lcdSize;
        bool hasBorder = false;
        if (&pages == &m_windows) {
            // The braces matter: they make the two reads run from left to right, width first,
            // which parentheses wouldn't promise.
            size = QSize{m_panel->ReadCoordinate(table), m_panel->ReadCoordinate(table)};
            hasBorder = table.U8() != 0;
        }
        CByteReader record = table.At(table.U32());
        auto page = std::make_unique<CHmiPic>(number, size, hasBorder);
        page->Load(record, factory, *this);
        // If a number comes twice, the first page stays and the later one is discarded.
        pages.try_emplace(number, std::move(page));
    }
}

void CHmiEnvir::SetUpRegisters(size_t pfwWords)
{
    // Refuses more than 2^26 elements, and raises small sizes so that the system's own words
    // always exist: a size of 0 gives just the least.
    const auto areaSize = [](size_t elements, size_t least) {
        if (elements > kLargestArea)
            ThrowDamaged();
        return std::max(elements, least);
    };
    // Turns a word number into a byte position and reads 32 bits from there: word 10 starts at
    // byte 20 and takes words 10 and 11.
    const auto systemValue = [this](int word) {
        return CByteReader(m_data->SystemBlock()).At(word * sizeof(uint16_t)).U32();
    };
    m_registers.psb.Allocate(areaSize(systemValue(pfw::kPsbSize), pfw::kSystemWords));
    m_registers.psw.Allocate(areaSize(systemValue(pfw::kPswSize), pfw::kSystemWords));
    m_retentive = std::make_unique<CRetentiveFile>(m_folders.data, areaSize(pfwWords, pfw::kSystemWords),
                                                   m_data->PfwRanges(), m_log);
    m_retentive->Serve(m_registers.pfw);

    const auto publishSize = [this](int word, QSize size) {
        m_registers.psw.SetWord(word, size.width());
        m_registers.psw.SetWord(word + 1, size.height());
    };
    publishSize(psw::kLcdSize, m_lcdSize);
    for (const WindowSizeWords& words : kWindowSizeWords) {
        // A window that the project lacks leaves its two words as they are.
        if (const CHmiPic* window = FindWindowPic(words.window))
            publishSize(words.firstWord, window->Size());
    }
    // StartScreen reads a PFW word, so this has to come after the retentive file serves that area.
    m_registers.psw.SetWord(psw::kStartScreen, StartScreen().GetNumber());
}

bool CHmiEnvir::IsOnline() const
{
    return m_data->IsOnline();
}

const CHmiFont* CHmiEnvir::GetFont(int index) const
{
    // ssize is signed, so the comparison with an int is sound. An index out of range gives null,
    // which the caller has to check.
    return index >= 0 && index < std::ssize(m_fonts) ? &m_fonts[index] : nullptr;
}

const QImage& CHmiEnvir::GetImage(int number)
{
    // Stands for numbers that the project doesn't have, so that a caller always gets a valid
    // reference.
    static const QImage none;
    if (number < 0 || number >= std::ssize(m_pictures))
        return none;
    Picture& picture = m_pictures[number];
    if (!picture.decoded) {
        try {
            CByteReader in = CByteReader(m_data->Image()).At(picture.position);
            const QSize size{m_panel->ReadCoordinate(in), m_panel->ReadCoordinate(in)};
            in.Skip(sizeof(int32_t));
            picture.decoded = m_panel->ReadPicture(in, size);
        } catch (const CLoadError&) {
            // The empty image is kept as the result, so a damaged picture is tried only once and
            // doesn't stop the run.
            picture.decoded = none;
        }
    }
    return *picture.decoded;
}

size_t CHmiEnvir::LanguageEntry(size_t count) const
{
    // The register may name a language that the list lacks, so the last entry is the limit: with 3
    // entries, 7 gives entry 2. The count must be at least 1, as count - 1 would wrap around at 0.
    return count == 1 ? 0 : std::min<size_t>(m_registers.pfw.GetWord(pfw::kLanguage), count - 1);
}

CHmiPic* CHmiEnvir::FindScreen(int number) const
{
    const auto found = m_screens.find(number);
    return found == m_screens.end() ? nullptr : found->second.get();
}

CHmiPic* CHmiEnvir::FindWindowPic(int number) const
{
    const auto found = m_windows.find(number);
    return found == m_windows.end() ? nullptr : found->second.get();
}

CHmiPic& CHmiEnvir::StartScreen() const
{
    const int number = m_registers.pfw.GetWord(pfw::kStartScreen);
    if (CHmiPic* screen = FindScreen(number); screen && IsShowable(number))
        return *screen;
    // When the register names no screen that can be shown, the lowest number above the global
    // screen's is taken. This relies on there being one, and LoadImage refuses a project that has
    // no screen to show.
    return *m_screens.upper_bound(CHmiPic::kGlobalScreen)->second;
}

} // namespace kestrum
