// The program that libFuzzer drives. PLAVENOR_FUZZ_TARGET names the target that it feeds; with
// PLAVENOR_FUZZ_SEEDS=<folder> it writes every target's seeds into <folder>/<target>/ instead, and ends.

#include "Fuzz/Targets/Targets.h"
#include "Support/PrivateApplication.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSqlDatabase>

#include <cstdio>
#include <cstdlib>

namespace {

const FuzzTarget* target = nullptr;

void WriteSeeds(const QString& folder)
{
    for (const FuzzTarget& each : AllFuzzTargets()) {
        const QDir seeds(folder + '/' + each.name);
        seeds.mkpath(".");
        for (const QByteArray& seed : each.seeds()) {
            QFile file(seeds.filePath(QCryptographicHash::hash(seed, QCryptographicHash::Sha1).toHex()));
            if (!file.open(QIODevice::WriteOnly) || file.write(seed) != seed.size()) {
                std::fprintf(stderr, "Can't write %s\n", qPrintable(file.fileName()));
                std::exit(EXIT_FAILURE);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Qt sees only the program's name: the rest is libFuzzer's.
    static int qtArgc = 1;
    static char* qtArgv[] = {(*argv)[0], nullptr};
    // The application is destroyed at the end with the other statics, after those made after it, and Qt SQL's
    // clean-up then uses its connections: they are made first, so that they are still there.
    std::ignore = QSqlDatabase::contains(QString());
    static CPrivateApplication application(qtArgc, qtArgv);
    std::ignore = argc;

    if (const QString seeds = qEnvironmentVariable("PLAVENOR_FUZZ_SEEDS"); !seeds.isEmpty()) {
        WriteSeeds(seeds);
        std::exit(EXIT_SUCCESS);
    }
    target = FindFuzzTarget(qgetenv("PLAVENOR_FUZZ_TARGET").toStdString());
    if (!target) {
        std::fprintf(stderr, "PLAVENOR_FUZZ_TARGET names none of the targets:");
        for (const FuzzTarget& each : AllFuzzTargets())
            std::fprintf(stderr, " %s", each.name);
        std::fprintf(stderr, "\n");
        std::exit(2);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    target->feed(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    // What the input let go of is deleted now, not at the end of the run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
