#pragma once

#include "HmiExecute/core/Communication.h"

namespace kestrum {

/// Watches what the reads of device registers find while it lives: those of the links that the part which holds it
/// evaluates. Links run on the thread that asks them, and a read may give the turn up while it waits, so each thread
/// has watches of its own. An inner watch passes on what it saw to the one around it.
class CDeviceReads
{
public:
    CDeviceReads();
    ~CDeviceReads();
    Q_DISABLE_COPY_MOVE(CDeviceReads)

    /// Every read gave its register's latest answer.
    bool AllLatest() const { return !m_kept && !m_missing; }
    /// Every read gave a value, if only the last one before its latest read failed.
    bool AllKnown() const { return !m_missing; }

    /// What a read of a device's register found, told to the watches of its thread.
    static void Note(Reading reading);

private:
    CDeviceReads* const m_outer;
    bool m_kept = false;
    bool m_missing = false;
};

/// A structure whose record a ring's queue takes, as the step after it in a group: the group holds its later steps back
/// until each value that the structure reads from a device has been there once, so that the ring never keeps a value
/// that the device didn't give.
class IRecordValues
{
public:
    virtual bool HasEveryValue() const = 0;

protected:
    ~IRecordValues() = default;
};

} // namespace kestrum
