#pragma once

#include "Platform/FontRecord.h"
#include "PlavEx/transfer/resources/FontKind.h"
#include "PlavEx/tree/HstyPtr.h"
#include "PlavEx/tree/ResRef.h"

#include <QSize>

#include <optional>

class CDeviceInfo;
class CHsty;
class CPanel;
class CPartNode;
struct MemorySizes;

/// What a part needs of the project that it belongs to. The project root implements it.
class CUnitOwner
{
public:
    /// The root of the project tree, which holds the resource lists.
    virtual CHsty& GetRootNode() = 0;
    virtual const CPanel& GetPanel() const = 0;
    /// The size of a screen, the panel's rotation included.
    virtual QSize GetLcdSize() const = 0;
    virtual const MemorySizes& GetMemorySizes() const = 0;
    virtual int GetStartScreen() const = 0;
    /// Nothing if the project has no window of that number.
    virtual std::optional<QSize> GetWindowSize(int number) const = 0;

    /// The device on a link, the panel's own for kLocalLink; null for a link that is missing or unused.
    virtual CDeviceInfo* GetDevice(int linkIndex) const = 0;
    /// The link on which a new register starts: the PLC port when its device offers registers, else the first other
    /// link, in the order of their numbers, whose device does; kLocalLink, the panel's own registers, without any.
    virtual int GetFirstDeviceLink() const = 0;

    /// A new, empty part node.
    virtual CHstyPtr<CPartNode> CreatePartNode() = 0;

    /// The font of new texts, and of all two-byte characters.
    virtual FontRecord GetDefaultFont() const;
    /// Old files keep this setting in their print parts.
    virtual void SetPrinterPoints(int /*points*/) {}

    /// For its RefPicture, RefViewMap and RefResource.
    CHstyRoot& GetRoot();
    /// The download font of a character set. The two-byte sets take the default font, whatever `font` is.
    CResRef RefFont(FontKind kind, const FontRecord& font);
    /// The download map of a picture or a view.
    CResRef RefDownMap(const CResRef& picture);

protected:
    ~CUnitOwner() = default;
};
