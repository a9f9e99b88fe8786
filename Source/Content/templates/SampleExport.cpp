// The sampling part that also writes its ring of records to a CSV file.

#include "PlavEx/parts/SampleExport.h"
#include "Content/kit/Kit.h"
#include "Content/templates/Templates.h"
#include "PlavEx/display/containers/UnitNop.h"
#include "PlavEx/parts/actions/files/UnitActIO.h"
#include "PlavEx/parts/actions/values/UnitActPulse.h"

namespace content {

Part SampleExportTemplate()
{
    Part file = Make<CUnitActIOExport>();
    auto& action = file.As<CUnitActIOExport>();
    action.path.value = "Sample.csv";
    for (int output = 0; output < 3; ++output)
        file.Add(Make<CUnitNop>());

    Part sampler = SamplerTemplate();
    // Its sampling goes round, and has no control bit, until its sheet says otherwise.
    ring::CSampler rings(*sampler);
    auto& pulse = dynamic_cast<CUnitActPulse&>(rings.Pulse());
    pulse.AttachContained(pulse.permit.link, PermitTemplate().Finish());
    rings.FollowPermit();
    sampler.Add(If(Rising(Read(Psb())), std::move(file)).Unpreviewed());
    // It has no real-time bit of its own, which would be a coil of the user's first device once placed: it writes
    // its ring when that fills.
    sampleexport::CSampleExport exporter(*sampler);
    exporter.SetTrigger(nullptr);
    exporter.Follow();
    return sampler;
}

} // namespace content
