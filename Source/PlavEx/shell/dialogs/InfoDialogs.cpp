/*
 * Shows the about box and the help window. The about box is built anew at each call and runs as a
 * modal dialog. The help window is created once per parent, filled from a Markdown file, and found
 * again by its object name on later calls.
 */
#include "PlavEx/shell/dialogs/InfoDialogs.h"

#include "Dll/PlavExLib/Environment.h"
#include "Forms/FormDialog.h"
#include "Platform/Messages.h"
#include "Platform/Paths.h"
#include "Platform/SafeSave.h"
#include "PlavEx/editing/commands/Icons.h"
#include "PlavEx/project/ProjectFile.h"

#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextFrame>
#include <QTextTable>

namespace {
// Supplies tr() to the free functions below, with texts looked up under the translation context
// CMainFrame.
struct InfoTexts
{
    Q_DECLARE_TR_FUNCTIONS(CMainFrame)
};
/// Markdown tables come with a border around every cell and a gap between them, which reads as double lines.
void DrawTablesWithSingleLines(QTextDocument& document)
{
    // Only tables directly under the root frame are reached, not one nested in another frame.
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            QTextTableFormat format = table->format();
            format.setBorderCollapse(true);
            format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            format.setBorderBrush(QColor(Qt::gray));
            format.setCellPadding(4);
            format.setCellSpacing(0);
            table->setFormat(format);
        }
    }
}

} // namespace

void ShowAboutBox(QWidget* parent)
{
    const QString product = CEnvironment::Instance().GetCustomSoftName();
    CFormDialog dialog(InfoTexts::tr("About %1").arg(product), parent);
    auto* logo = new QLabel;
    logo->setPixmap(EditorIcon("plavex").pixmap(64));
    CForm& row = dialog.Row();
    row.Custom({}, logo);
    // The name is escaped because the label reads its text as HTML. Both arguments go into one
    // arg() call, so that a %2 within the name isn't taken for a placeholder.
    row.Custom({}, new QLabel(InfoTexts::tr("<h3>%1</h3>PlavEx %2<br>The editor for operator touch panels")
                                  .arg(product.toHtmlEscaped(), kVersionText)));
    dialog.CancelButton().hide();
    dialog.DoModal();
}

void ShowHelpDocument(QWidget& parent)
{
    const auto guide = ReadWholeFile(ProgramPath(CEnvironment::Instance().GetLanguage() + "/Help/Help.md"));
    if (!guide) {
        ShowWarning(InfoTexts::tr("Help content cannot find!"));
        return;
    }
    // Closing the window only hides it, as it isn't set to delete itself, so a later call finds it
    // here with its text still loaded.
    auto* browser = parent.findChild<QTextBrowser*>("Help");
    if (!browser) {
        browser = new QTextBrowser(&parent);
        browser->setObjectName("Help");
        browser->setWindowFlag(Qt::Window);
        browser->setWindowTitle(InfoTexts::tr("Help Document"));
        browser->resize(720, 640);
        browser->document()->setDocumentMargin(20);
        browser->setMarkdown(QString::fromUtf8(*guide));
        // The tables exist only once the Markdown has been parsed.
        DrawTablesWithSingleLines(*browser->document());
        // The guide is read beside the work, and put away like a dialog.
        QObject::connect(new QShortcut(Qt::Key_Escape, browser), &QShortcut::activated, browser, &QWidget::close);
    }
    browser->show();
    browser->raise();
}
