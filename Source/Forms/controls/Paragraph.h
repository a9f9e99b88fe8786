#pragma once

#include "Forms/Form.h"

#include <QLabel>

/// A changing text that wraps. It keeps room for two lines, so that the form doesn't jump.
inline CField& AddParagraph(CForm& form, const QString& label, CForm::TextSource text)
{
    auto* shown = new QLabel;
    shown->setTextFormat(Qt::PlainText);
    shown->setWordWrap(true);
    shown->setMinimumHeight(2 * shown->fontMetrics().lineSpacing());
    return form.Custom(label, shown).OnRefresh([shown, text = std::move(text)] { shown->setText(text()); });
}
