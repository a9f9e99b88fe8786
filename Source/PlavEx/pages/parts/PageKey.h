#pragma once

#include "Forms/FormPage.h"

class CUnitKey;

/// Whether a key is an area of the touch screen or one of the panel's own keys, and which.
class CPageKey : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageKey)

public:
    explicit CPageKey(CUnitKey& key);

private:
    bool OnApply() override;

    CUnitKey& m_key;
    /// The keys that the panel has.
    QStringList m_keys;
    bool m_touch;
    QSize m_size;
    bool m_noCode;
    int m_chosenKey;
    /// The code is written only once the user has had a hand in it.
    bool m_codeEdited = false;
};
