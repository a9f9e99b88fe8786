#pragma once

#include "PlavEx/parts/PartKind.h"

#include <QCoreApplication>
#include <QFileDialog>

class QComboBox;
class QLineEdit;

/// The file dialog that saves a part as a template, and asks for its kind and layout version too.
class CDlgTemptype : public QFileDialog
{
    Q_DECLARE_TR_FUNCTIONS(CDlgTemptype)

public:
    CDlgTemptype(PartKind kind, int version, QWidget* parent);

    PartKind GetKind() const;
    int GetVersion() const;

private:
    QComboBox* m_kind;
    QLineEdit* m_version;
};
