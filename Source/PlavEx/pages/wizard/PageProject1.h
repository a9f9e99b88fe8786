#pragma once

#include "Forms/FormPage.h"
#include "PlavEx/catalogue/ModelChoice.h"

#include <QImage>

class CPageDevice;
class CPanel;
class QTreeWidget;

/// The wizard's first page, on which the panel model is chosen.
class CPageProject1 : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageProject1)

public:
    /// The device page is told the model whenever this one is left.
    explicit CPageProject1(CPageDevice& devicePage);
    ~CPageProject1() override;

    const ModelChoice& GetChoice() const { return m_choice; }
    bool IsTurned() const { return m_turned && m_canTurn; }
    /// Shows the picture of the chosen model, or the general one.
    void AddPicture(CForm& form) const;

protected:
    void OnInitDialog() override;
    bool CanContinue() const override { return !m_choice.model.isEmpty(); }
    bool OnValidate() override;

private:
    void OnSelChanged();

    CPageDevice& m_devicePage;
    QTreeWidget* m_tree;
    ModelChoice m_choice;
    bool m_canTurn = false;
    bool m_turned = false;
    QImage m_preview;
    QImage m_turnedPreview;
    QImage m_background;
    std::unique_ptr<CPanel> m_panel;
};
