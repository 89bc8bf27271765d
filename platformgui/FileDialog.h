#pragma once
// File open and save dialogs with the classic flags and "Name|*.ext|...||" filters, and the folder
// browser, run modally
// (a nested event loop: timers and server messages keep flowing). Paths with '\' are taken as
// paths with '/'.
#include <QString>
#include <QStringList>

#include "platform/WindowMessages.h"

class CWnd;

constexpr quint32 OFN_OVERWRITEPROMPT = 0x00000002;
constexpr quint32 OFN_HIDEREADONLY = 0x00000004;
constexpr quint32 OFN_NOCHANGEDIR = 0x00000008;
constexpr quint32 OFN_ALLOWMULTISELECT = 0x00000200;
constexpr quint32 OFN_PATHMUSTEXIST = 0x00000800;
constexpr quint32 OFN_FILEMUSTEXIST = 0x00001000;

class CFileDialog {
public:
    CFileDialog(bool open, const QString& defExt, const QString& fileName, quint32 flags, const QString& filter,
                CWnd* pParent = nullptr);

    // IDOK with a chosen file, IDCANCEL otherwise.
    qintptr DoModal();
    QString GetPathName() const { return m_path; }
    // Every chosen file (with OFN_ALLOWMULTISELECT one or more; else the one).
    QStringList GetPathNames() const { return m_paths; }
    // The chosen file's name without folder and extension.
    QString GetFileTitle() const;

    // "Text (*.txt)|*.txt|All (*.*)|*.*||" as Qt name filters ("Text (*.txt)", "All (*.*)").
    static QStringList NameFilters(const QString& filter);
    // The folder and the file name of an initial name (a name that is only an extension names no file).
    static void SplitInitialName(const QString& fileName, QString& folder, QString& name);

    // Tests answer the dialog instead of a user: the path chosen, or empty for Cancel (several
    // paths, one a line, where the dialog takes several).
    using Answer = QString (*)(const CFileDialog& dlg);
    static Answer s_answer;

    // The folder browser under the title (new folders may be made): the chosen folder, or
    // empty when cancelled. Tests answer it instead of a user through s_folderAnswer.
    static QString BrowseForFolder(const QString& title, CWnd* pParent = nullptr);
    using FolderAnswer = QString (*)(const QString& title);
    static FolderAnswer s_folderAnswer;

    bool m_bOpen;
    QString m_defExt;
    QString m_fileName;
    quint32 m_flags;
    QString m_filter;
    QString m_title; // the caption; the platform's own when empty

private:
    CWnd* m_pParent;
    QString m_path;
    QStringList m_paths;
};
