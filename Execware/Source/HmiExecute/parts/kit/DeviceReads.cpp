/*
 * Links the watches of a thread into a stack: the constructor pushes, the destructor pops and
 * merges both flags into the outer watch, so watches must end in reverse order.
 */
#include "HmiExecute/parts/kit/DeviceReads.h"

namespace kestrum {

namespace {

thread_local CDeviceReads* g_innermostWatch = nullptr;

} // namespace

CDeviceReads::CDeviceReads() : m_outer(g_innermostWatch)
{
    g_innermostWatch = this;
}

CDeviceReads::~CDeviceReads()
{
    g_innermostWatch = m_outer;
    if (m_outer) {
        m_outer->m_kept |= m_kept;
        m_outer->m_missing |= m_missing;
    }
}

void CDeviceReads::Note(Reading reading)
{
    // Without a watch on this thread the reading is dropped.
    if (CDeviceReads* watch = g_innermostWatch) {
        watch->m_kept |= reading == Reading::Kept;
        watch->m_missing |= reading == Reading::None;
    }
}

} // namespace kestrum
