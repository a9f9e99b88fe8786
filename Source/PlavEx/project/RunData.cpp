/*
 * Compiles a project into what the runtime loads: the run data stream, the linked library of its
 * code parts, and the notices. One download context passes through the image, the PFW data and the
 * linking, and gathers code and notices on the way.
 */
#include "PlavEx/project/RunData.h"

#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/project/HstyProject.h"
#include "PlavEx/transfer/CodeBuilder.h"
#include "PlavEx/transfer/DownContext.h"
#include "PlavEx/tree/HstyPFW.h"

QByteArray BuildRunData(CHstyProject& project, RunMode mode)
{
    // Does the full compilation, linking included, so it raises the same exceptions.
    return CompileForRuntime(project, mode).runData;
}

CompiledProject CompileForRuntime(CHstyProject& project, RunMode mode)
{
    constexpr int kSectorSize = 4096;
    CDownContext context(mode == RunMode::Online ? DownKind::OnlineSimulation : DownKind::OfflineSimulation);

    CTArchive file;
    file.Write("Kestrum_Flag");
    file << mode << uint16_t(project.GetPanel().GetModelCode());
    file.Write(project.BuildImage(context, kSectorSize));
    project.GetPfw().WriteDownload(file, context);
    // Asked only after the image and the PFW data are written, since both work on the context.
    if (!context.HasCodeParts())
        return {file.GetBufferBytes(), {}, context.notices};

    CCodeBuilder& code = context.GetCodeBuilder();
    const std::optional<QByteArray> library = code.Link();
    if (!library) {
        throw CArchiveException(CArchiveException::Cause::None,
                                QCoreApplication::translate("CCodeBuilder", "The code parts could not be linked.\n%1")
                                    .arg(code.GetMessages()));
    }
    return {file.GetBufferBytes(), *library, context.notices};
}
