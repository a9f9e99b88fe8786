// The ini files of the installation and of a package: read as profiles, and as the rules of a serial device.

#include "Fuzz/Targets/TargetKit.h"

#include "Dll/PlavExLib/ArchiveException.h"
#include "Platform/Folders.h"
#include "Platform/Profile.h"
#include "PlavEx/transfer/FramePlanner.h"

#include <QDirIterator>

namespace fuzz {

void FeedIni(const QByteArray& bytes)
{
    const CProfile profile(PutScratchFile("fuzzed.ini", bytes));
    for (const QString& section : profile.Sections()) {
        profile.Lines(section);
        for (const QString& key : profile.Keys(section)) {
            profile.String(section, key);
            profile.Int(section, key);
            profile.Count(section, key);
        }
    }
    // The rules of a serial device are compiled from its file.
    if (const std::unique_ptr<CFramePlanner> planner = CFramePlanner::Load(profile.Path())) {
        try {
            planner->DownRules();
        } catch (const CArchiveException& refusal) {
            FuzzCheck(!refusal.GetErrorMessage().isEmpty(), "Rules refused without a word");
        }
    }
}

QByteArrayList IniSeeds()
{
    QByteArrayList seeds;
    for (QDirIterator entry(ProgramFolder(), {"*.ini"}, QDir::Files, QDirIterator::Subdirectories); entry.hasNext();) {
        QFile file(entry.next());
        if (file.open(QIODevice::ReadOnly))
            seeds.append(file.readAll());
    }
    return seeds;
}

} // namespace fuzz
