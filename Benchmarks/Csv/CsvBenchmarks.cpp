#include "Figures.h"

#include "HmiExecute/parts/kit/StorageFile.h"
#include "PlavEx/display/containers/UnitAlter.h"
#include "PlavEx/parts/actions/files/UnitActIO.h"
#include "ProjectSupport/TestProject.h"
#include "RuntimeSupport/Rig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kRecords = 65534;
constexpr int kRecordWords = 1 + 6;
constexpr int kTrigger = 100;

uint16_t Bcd(int value)
{
    return uint16_t(value % 10 | value / 10 % 10 << 4 | value / 100 % 10 << 8 | value / 1000 % 10 << 12);
}

/// A sample export's ring of 65,534 records of one Word column with date and time, in PFW from 0 on, which a rise of
/// PSB100 writes to a file; and the same rows written with snprintf and stdio.
class CExportBench
{
public:
    CExportBench()
    {
        CTestProject project;
        MemorySizes sizes = project.GetMemorySizes();
        sizes.pfwNumber = 4 + (kRecords + 1) * kRecordWords;
        project.SetMemorySizes(sizes);
        auto io = project.Make<CUnitActIOExport>();
        io->registerArea = 1;
        io->registerMode = RegisterMode::Loop;
        io->capacity = kRecords;
        io->columns.push_back({"Level", ItemType::Word, OperandFormat::Dec, 4, 0});
        io->withDateTime = true;
        io->path.value = "Sample.csv";
        auto& permitted = project.Add<CUnitAlterIf>(project.Screen(1));
        permitted.AttachContained(permitted.current.link, project.Psb(kTrigger));
        permitted.AddChild(std::move(io));
        m_rig.Start(project.Compile());

        kestrum::CRegister& pfw = m_rig.Pfw();
        for (int record = 0; record <= kRecords; ++record) {
            const int slot = 4 + record * kRecordWords;
            const int second = record % 86400;
            pfw.SetWord(slot, uint16_t(record * 7919));
            for (const auto& [word, value] :
                 {std::pair{1, 2026}, {2, 12}, {3, 29}, {4, second / 3600}, {5, second / 60 % 60}, {6, second % 60}})
                pfw.SetWord(slot + word, Bcd(value));
        }
        // The ring is full: the oldest record follows the tail.
        pfw.SetDWord(2, 4);
        pfw.SetDWord(0, uint32_t(4 + kRecords * kRecordWords));
        m_words.resize(size_t(kRecords) * kRecordWords);
        for (size_t word = 0; word < m_words.size(); ++word)
            m_words[word] = pfw.GetWord(int(4 + kRecordWords + word));
    }

    void Measure()
    {
        QFile::remove(File());
        QFile::remove(m_floorFile.filePath("Floor.csv"));
        pairs.Measure(
            [&] {
                m_rig.Psb().SetBit(kTrigger, true);
                m_rig.Step();
                m_rig.Psb().SetBit(kTrigger, false);
                m_rig.Step();
            },
            [&] { WriteFloor(); });
        if (QFileInfo(File()).size() != QFileInfo(m_floorFile.filePath("Floor.csv")).size())
            throw std::runtime_error("The export and its floor wrote different files");
    }

    figures::CPairs pairs;

private:
    QString File() const { return m_rig.DataFolder() + "/Storage/0/Sample.csv"; }

    /// The titles, then each record's date, time and value, in the export's first formats.
    void WriteFloor() const
    {
        FILE* file = std::fopen(QFile::encodeName(m_floorFile.filePath("Floor.csv")).constData(), "ab");
        std::fputs("Date,Time,Level\r\n", file);
        const auto decimal = [](uint16_t bcd) {
            return (bcd >> 12 & 15) * 1000 + (bcd >> 8 & 15) * 100 + (bcd >> 4 & 15) * 10 + (bcd & 15);
        };
        char row[64];
        for (size_t at = 0; at < m_words.size(); at += kRecordWords) {
            const uint16_t* record = &m_words[at];
            const int length = std::snprintf(row, sizeof row, "%d-%d-%d,%d:%02d:%02d,%d\r\n", decimal(record[1]),
                                             decimal(record[2]), decimal(record[3]), decimal(record[4]),
                                             decimal(record[5]), decimal(record[6]), int16_t(record[0]));
            std::fwrite(row, 1, size_t(length), file);
        }
        std::fclose(file);
    }

    kestrum::CRig m_rig;
    QTemporaryDir m_floorFile;
    std::vector<uint16_t> m_words;
};

void CsvExport(benchmark::State& state)
{
    CExportBench bench;
    for (auto _ : state)
        bench.Measure();
    state.counters["csv_export_ms"] = bench.pairs.WorkMs();
    figures::Report(state, "csv_export_vs_floor", bench.pairs);
}
BENCHMARK(CsvExport)->Iterations(15);

/// The next free number of a file that 80,000 numbered files precede: the first from 1 on whose file isn't there. The
/// first export of the run reads the folder; the later ones, one of which gives up its file before the next, don't.
void FileNumber(benchmark::State& state)
{
    constexpr int kFiles = 80000;
    QTemporaryDir folder;
    for (int number = 1; number <= kFiles; ++number) {
        QFile file(folder.filePath(QString("data%1.csv").arg(number)));
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("The numbered files can't be made");
    }
    const auto next = [&](int expected) {
        QFile file;
        const double ms =
            figures::Milliseconds([&] { kestrum::CreateNextFreeStorageFile(file, folder.filePath("data.csv")); });
        if (file.fileName() != folder.filePath(QString("data%1.csv").arg(expected)))
            throw std::runtime_error("Another number than the first free one");
        return ms;
    };
    const double first = next(kFiles + 1);
    std::vector<double> times;
    int expected = kFiles + 2;
    for (auto _ : state) {
        times.push_back(next(expected));
        // Every other export, a file in the middle goes, and the next takes its number.
        if (times.size() % 2 == 1) {
            QFile::remove(folder.filePath(QString("data%1.csv").arg(kFiles / 2 + int(times.size()))));
            expected = kFiles / 2 + int(times.size());
        } else {
            expected = kFiles + 2 + int(times.size()) / 2;
        }
    }
    state.counters["file_number_80000_first_ms"] = first;
    figures::ReportSamples(state, "file_number_80000_ms", times);
}
BENCHMARK(FileNumber)->Iterations(15);

} // namespace
