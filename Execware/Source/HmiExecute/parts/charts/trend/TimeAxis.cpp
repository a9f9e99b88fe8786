/*
 * Sets up what the axes share and joins the numbers of a label's units with colons.
 */
#include "HmiExecute/parts/charts/trend/TimeAxis.h"

namespace kestrum {

CTimeAxis::CTimeAxis(const Setup& setup)
    : m_buffer(setup.buffer), m_initialSpan(setup.span), m_span(setup.span), m_labels(setup.labelCount, "0")
{}

void CTimeAxis::AppendField(QByteArray& label, int64_t number)
{
    if (!label.isEmpty())
        label += ':';
    // Padded but never cut: 5 becomes 05.
    label += QByteArray::number(qint64{number}).rightJustified(2, '0');
}

} // namespace kestrum
