/*
 * Runs the file and folder choosers on Qt's own dialog instead of the system's, inside a nested
 * modal loop. When a static answer function is set, it is asked and no dialog opens. DoModal
 * clears the old result first and stores paths only on the way to IDOK, so after a cancel the
 * getters give nothing.
 */
#include "platformgui/FileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "platform/ResourceIds.h"
#include "platformgui/ModalLoop.h"
#include "platformgui/Wnd.h"

CFileDialog::Answer CFileDialog::s_answer = nullptr;
CFileDialog::FolderAnswer CFileDialog::s_folderAnswer = nullptr;

CFileDialog::CFileDialog(bool open, const QString& defExt, const QString& fileName, quint32 flags,
                         const QString& filter, CWnd* pParent)
    : m_bOpen(open), m_defExt(defExt), m_fileName(fileName), m_flags(flags), m_filter(filter), m_pParent(pParent)
{
}

QStringList CFileDialog::NameFilters(const QString& filter)
{
    // The parts are read in pairs, name then pattern, and the closing "||" leaves an empty name
    // that ends the loop. "Log|*.log||" splits into "Log", "*.log", "", "" and gives the one
    // filter "Log (*.log)".
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) break;
        QString name = parts[i];
        // The pattern goes in brackets unless the name already shows it.
        if (!name.contains(QLatin1Char('('))) name += QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
        filters << name;
    }
    return filters;
}

void CFileDialog::SplitInitialName(const QString& fileName, QString& folder, QString& name)
{
    // "data\a.txt" becomes folder "data" and name "a.txt"; without a slash the folder is empty and
    // the whole text is the name.
    const QString path = QString(fileName).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    folder = slash >= 0 ? path.left(slash) : QString();
    name = path.mid(slash + 1);
    // ".txt" is cleared, while ".a.txt" has a second dot and stays a name.
    if (name.startsWith(QLatin1Char('.')) && !name.mid(1).contains(QLatin1Char('.'))) name.clear();
}

QString CFileDialog::GetFileTitle() const
{
    // Only the last extension goes: "a.tar.gz" gives "a.tar".
    return QFileInfo(m_path).completeBaseName();
}

qintptr CFileDialog::DoModal()
{
    m_path.clear();
    m_paths.clear();
    // A save dialog takes one path even with OFN_ALLOWMULTISELECT.
    const bool several = m_bOpen && (m_flags & OFN_ALLOWMULTISELECT);
    QStringList chosen;
    if (s_answer) {
        const QString answer = s_answer(*this);
        chosen = several ? answer.split(u'\n', Qt::SkipEmptyParts) : QStringList(answer);
    } else {
        QString folder, name;
        SplitInitialName(m_fileName, folder, name);
        QFileDialog dlg(m_pParent ? m_pParent->GetWidget() : nullptr);
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        if (!m_title.isEmpty()) dlg.setWindowTitle(m_title);
        dlg.setAcceptMode(m_bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dlg.setFileMode(several                                     ? QFileDialog::ExistingFiles
                        : m_bOpen && (m_flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                    : QFileDialog::AnyFile);
        // Qt asks before overwriting by default, so the option is the reverse of the flag.
        dlg.setOption(QFileDialog::DontConfirmOverwrite, !(m_flags & OFN_OVERWRITEPROMPT));
        dlg.setNameFilters(NameFilters(m_filter));
        if (!m_defExt.isEmpty()) dlg.setDefaultSuffix(m_defExt.startsWith(QLatin1Char('.')) ? m_defExt.mid(1) : m_defExt);
        if (!folder.isEmpty() && QDir(folder).exists()) dlg.setDirectory(folder);
        if (!name.isEmpty()) dlg.selectFile(name);
        // Declared after dlg and so destroyed before it, since the callback refers to dlg.
        CModalLoop::NestedScope nested([&dlg] { dlg.reject(); });
        if (!CModalLoop::IsClosed() && dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
            chosen = several ? dlg.selectedFiles() : QStringList(dlg.selectedFiles().first());
    }
    // A cancelled answer arrives here as one empty string; with it removed, the empty list means
    // Cancel.
    chosen.removeAll(QString());
    if (chosen.isEmpty()) return IDCANCEL;
    // One missing file turns down the whole choice. The test also covers paths from s_answer,
    // which no dialog has checked.
    if (m_bOpen && (m_flags & OFN_FILEMUSTEXIST))
        for (const QString& path : chosen)
            if (!QFileInfo::exists(path)) return IDCANCEL;
    m_path = chosen.first();
    m_paths = chosen;
    return IDOK;
}

QString CFileDialog::BrowseForFolder(const QString& title, CWnd* pParent)
{
    if (s_folderAnswer) return s_folderAnswer(title);
    QFileDialog dlg(pParent ? pParent->GetWidget() : nullptr, title);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly);
    CModalLoop::NestedScope nested([&dlg] { dlg.reject(); });
    // A modal loop that is already closed opens no browser and counts as cancelled.
    if (CModalLoop::IsClosed() || dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return dlg.selectedFiles().first();
}
