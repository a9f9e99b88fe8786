#pragma once

#include <QSize>

#include <optional>

class CDeviceInfo;
class CHsty;
class CPanel;
class CPartNode;

/// What a part needs of the project that it belongs to. The project root implements it.
class CUnitOwner
{
public:
    /// The root of the project tree, which holds the resource lists.
    virtual CHsty& GetRootNode() = 0;
    virtual const CPanel& GetPanel() const = 0;
    /// The size of a screen, the panel's rotation included.
    virtual QSize GetLcdSize() const = 0;
    virtual int GetStartScreen() const = 0;
    /// Nothing if the project has no window of that number.
    virtual std::optional<QSize> GetWindowSize(int number) const = 0;

    /// The device on a link, the panel's own for kLocalLink; null for a link that is missing or unused.
    virtual CDeviceInfo* GetDevice(int linkIndex) const = 0;

    /// A new, empty part node that nobody holds a share of yet.
    virtual CPartNode* CreatePartNode() = 0;

protected:
    ~CUnitOwner() = default;
};
