#pragma once

#include "PlavEx/transfer/DeviceInfo.h"
#include "PlavEx/tree/ResList.h"

/// The devices that a project's ports have named. Ports, their copies and their undo states share one description of
/// each, so its objects stay where they are for as long as the project lives.
class CDeviceList : public CResList
{
public:
    using CResList::CResList;

    /// Adds the device when it is new to the project.
    CDeviceInfo* GetDevice(const QString& name)
    {
        for (CDeviceInfo* device : Children<CDeviceInfo>())
            if (device->GetName() == name)
                return device;
        return static_cast<CDeviceInfo*>(GetResourceAt(AddResource(MakeNode<CDeviceInfo>(GetOwner(), name))));
    }

    /// The ports store the names, so nothing here needs saving.
    bool IsModified() const override { return false; }
    CHstyPtr<> CreateNew(CHstyRoot* owner) const override { return MakeNode<CDeviceList>(owner); }
    CHstyPtr<> CreateChild(CHstyRoot* owner) const override { return MakeNode<CDeviceInfo>(owner); }
    QString GetTypeName() const override { return QStringLiteral("DeviceList"); }
};
