#pragma once

#include "Dll/StateGallery/GallerySetting.h"

class CUnitText;

/// The released and the pressed figure of a key.
class CButtonStateGallery : public CGallerySetting
{
public:
    static inline const QString kTextColor = "TextColor";
    static inline const QString kKeyColor = "KeyColor";
    static inline const QString kGroundColor = "GroundColor";

    CButtonStateGallery(CUnit& key, const std::vector<tagSTATUS_ITEM>& states);

    /// Shows or hides the text of every state, and lets `write` fill it.
    void SetKeyText(bool show, const std::function<void(CUnitText&)>& write);
    /// Lays a copy of `picture` over the middle of every figure, under the text and in the place of the last one
    /// that was laid there. Its size is given as fractions of the figure's.
    void InsertPicture(const CUnit& picture, double widthShare, double heightShare);
};
