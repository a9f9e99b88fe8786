#pragma once

#include <QDialog>

class QLineEdit;

namespace kestrum {

struct TextRequest;

/// An edit box without a frame, laid over a part on the LCD. Enter accepts, Escape cancels.
class CDlgInputchar : public QDialog
{
public:
    CDlgInputchar(const TextRequest& request, QWidget& lcd);

    QString Text() const;

private:
    QLineEdit* m_edit;
};

} // namespace kestrum
