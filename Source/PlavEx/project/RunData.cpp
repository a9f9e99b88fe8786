#include "PlavEx/project/RunData.h"

#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/transfer/DownContext.h"
#include "PlavEx/tree/HstyPFW.h"

QByteArray BuildRunData(CHstyProject& project, RunMode mode)
{
    constexpr int kSectorSize = 4096;
    CDownContext context(mode == RunMode::Online ? DownKind::OnlineSimulation : DownKind::OfflineSimulation);

    CTArchive file;
    file.Write("Kestrum_Flag");
    file << mode << uint16_t(project.GetPanel().GetModelCode());
    file.Write(project.BuildImage(context, kSectorSize));
    project.GetPfw().WriteDownload(file, context);
    return file.GetBufferBytes();
}
