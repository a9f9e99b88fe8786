/*
 * Lets the user edit the actions that copy, delete, fetch or enumerate files on the panel. A
 * page's constructor copies the action's values into members and ties the form's fields to those
 * copies. The action itself changes only in OnApply, which writes the copies back and here never
 * refuses. FileAddress carries the path, name and two register values that the copy page and the
 * single-file page share, so both read and write them the same way.
 */
#include "PlavEx/pages/actions/FilePages.h"

#include "PlavEx/parts/actions/files/UnitActDelFile.h"

namespace {

// Lower case is the spelling that the combo shows and that Suggested gives back. Suggested takes
// the first entry that matches without regard to case, so two entries must not differ by case
// alone.
const QStringList kFilters{"doc", "cad", "mc", "*"};
/// The panel takes a status offset, a row count and a column count in 16 bits.
constexpr int kMostWord = UINT16_MAX;

} // namespace

// Taking the base class lets one struct serve the copy action and the single-file actions. WriteTo
// must set back what is read here, or an edit of the left-out value would be lost.
FileAddress::FileAddress(const CUnitActFile& action)
    : path(action.filePath.value), name(action.fileName.value), outRegister(action.outRegister),
      statusOffset(action.statusOffset)
{}

void FileAddress::WriteTo(CUnitActFile& action) const
{
    action.filePath.value = path;
    action.fileName.value = name;
    action.outRegister = outRegister;
    action.statusOffset = statusOffset;
}

CPageCopyFile::CPageCopyFile(CUnitActCopyFile& action)
    : CFormPage(tr("Copy File")), m_action(action), m_file(action), m_target(action.targetPath.value),
      m_progress(action.progressRegister)
{
    Text(tr("Source Path"), m_file.path);
    Text(tr("Source Name"), m_file.name);
    Text(tr("Target Path"), m_target);
    Number(tr("Out Reg"), m_file.outRegister).Suffix("PCW");
    Number(tr("Status Offset"), m_file.statusOffset, 0, kMostWord);
    Number(tr("Copy Progress"), m_progress).Suffix("PCW");
}

bool CPageCopyFile::OnApply()
{
    m_file.WriteTo(m_action);
    m_action.targetPath.value = m_target;
    m_action.progressRegister = m_progress;
    return true;
}

CPageOptFile::CPageOptFile(CUnitActFile& action) : CFormPage(tr("File")), m_action(action), m_file(action)
{
    // The action's real type decides whether there is a progress register. For other file actions
    // m_progress stays 0, gets no field and is never written back.
    auto* deletion = dynamic_cast<CUnitActDelFile*>(&action);
    if (deletion)
        m_progress = deletion->progressRegister;
    Text(tr("File Path"), m_file.path);
    Text(tr("File Name"), m_file.name);
    Number(tr("Out Reg"), m_file.outRegister).Suffix("PCW");
    Number(tr("Status Offset"), m_file.statusOffset, 0, kMostWord);
    if (deletion)
        Number(tr("Progress"), m_progress).Suffix("PCW");
}

bool CPageOptFile::OnApply()
{
    m_file.WriteTo(m_action);
    // The page keeps only a reference to the base class, so the type is asked for again. The test
    // must match the constructor's, since m_progress means nothing for other actions.
    if (auto* deletion = dynamic_cast<CUnitActDelFile*>(&m_action))
        deletion->progressRegister = m_progress;
    return true;
}

CPageEnumerate::CPageEnumerate(CUnitActEnumerate& action)
    : CFormPage(tr("Enum File")), m_action(action), m_folder(action.folder.value), m_filter(Suggested(action.filter)),
      m_rows(action.rows), m_columns(action.columns), m_format(action.outputFormat), m_command(action.commandRegister),
      m_output(action.outputRegister), m_statusOffset(action.statusOffset), m_fileCount(action.fileCountRegister),
      m_matchFile(action.matchFileRegister), m_fileMessage(action.fileMessageRegister)
{
    Text(tr("Search Dir"), m_folder);
    TextCombo(tr("Format"), m_filter, kFilters);
    CForm& grid = Columns(2);
    grid.Number(tr("Row"), m_rows, 0, kMostWord);
    grid.Number(tr("Col"), m_columns, 0, kMostWord);
    // The entries name no enum values, so their order stands for the values of EnumerateFormat and
    // must follow it.
    Combo(tr("Out format"), m_format,
          {tr("Full file name,Full file name"), tr("Full file name,file name"), tr("Full file name,File comments")});
    CForm& registers = Group(tr("Register"), 2);
    registers.Number(tr("Command"), m_command).Suffix("PCW");
    registers.Number(tr("Output"), m_output).Suffix("PCW");
    registers.Number(tr("Status Offset"), m_statusOffset, 0, kMostWord).Suffix("PCW");
    registers.Number(tr("File Count"), m_fileCount).Suffix("PCW");
    registers.Number(tr("Match File"), m_matchFile).Suffix("PCW");
    registers.Number(tr("File Msg"), m_fileMessage).Suffix("PCW");
}

// Makes the stored filter equal to a combo entry where it can: "DOC" gives "doc", while "txt"
// comes back unchanged. As OnApply writes m_filter, accepting the page also stores the
// suggestion's spelling.
QString CPageEnumerate::Suggested(const QString& filter)
{
    for (const QString& suggestion : kFilters) {
        if (suggestion.compare(filter, Qt::CaseInsensitive) == 0)
            return suggestion;
    }
    return filter;
}

bool CPageEnumerate::OnApply()
{
    m_action.folder.value = m_folder;
    m_action.filter = m_filter;
    m_action.rows = m_rows;
    m_action.columns = m_columns;
    m_action.commandRegister = m_command;
    m_action.outputFormat = m_format;
    m_action.outputRegister = m_output;
    m_action.statusOffset = m_statusOffset;
    m_action.fileCountRegister = m_fileCount;
    m_action.matchFileRegister = m_matchFile;
    m_action.fileMessageRegister = m_fileMessage;
    return true;
}
