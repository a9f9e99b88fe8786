#pragma once

#include "Forms/FormDialog.h"
#include "PlavEx/tree/HstyPFW.h"

#include <QAbstractTableModel>

/// The initial values of one range of retentive registers, ten to a row.
class CDlgSetPFWData : public CFormDialog
{
    Q_DECLARE_TR_FUNCTIONS(CDlgSetPFWData)

public:
    CDlgSetPFWData(const PfwRange& range, QWidget* parent);

    const std::vector<uint16_t>& GetValues() const { return m_words.range.values; }

private:
    class CWordModel : public QAbstractTableModel
    {
    public:
        PfwRange range;
        bool hex = false;

        void Fill(uint16_t value);
        void Repaint();

        int rowCount(const QModelIndex& = {}) const override;
        int columnCount(const QModelIndex& = {}) const override;
        Qt::ItemFlags flags(const QModelIndex& cell) const override;
        QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
        QVariant data(const QModelIndex& cell, int role) const override;
        /// Refuses a text that is no number in the present base.
        bool setData(const QModelIndex& cell, const QVariant& text, int role) override;

    private:
        /// Where a cell's word stands among the values; nothing for a cell outside the range.
        std::optional<size_t> OffsetOf(const QModelIndex& cell) const;
    };

    CWordModel m_words;
};
