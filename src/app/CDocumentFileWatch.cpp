/*
 * Compares the document's file on disk with the stamp kept from the last read or write, and turns
 * a difference into a question or a message. Remember sets that stamp and wipes both notes of what
 * the user has been told; Check then feeds the question before a save and the one on activation.
 * The stamp decides whether the file differs, while DiskSight gives the present state as text, so
 * that one change is told once on activation and once by auto-save. The path is read from the
 * application at each call, so stamp and path must belong to the same document.
 */
#include "app/CDocumentFileWatch.h"

#include "app/CMainFrame.h"
#include "app/CZUPApp.h"
#include "app/CZupMessageBox.h"
#include "catalogue/CMessageCatalog.h"
#include "model/CDocumentRun.h"
#include "platform/core/CInstanceTable.h"
#include "platform/core/FileNameLimit.h"
#include "platform/core/WorkFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

// Enough of the path's hash to keep apart documents of one name in different folders.
constexpr qsizetype kPathHashDigits = 8;

using ButtonCaption = std::pair<QMessageBox::StandardButton, QString>;

// Each button given a caption must also be in the button set, since QMessageBox::button returns
// null for one the box does not have.
QMessageBox::StandardButton AskWithCaptions(CZUPApp &app, const QString &text,
                                            QMessageBox::StandardButtons buttons,
                                            const std::vector<ButtonCaption> &captions)
{
    const std::unique_ptr<QMessageBox> box = CZupMessageBox::Create(
        text, QMessageBox::Warning, buttons, app.m_Catalog.GetLanguage(), app.MainFrame());
    for (const auto &[button, caption] : captions)
        box->button(button)->setText(caption);
    return static_cast<QMessageBox::StandardButton>(box->exec());
}

} // namespace

CDocumentFileWatch::CDocumentFileWatch(CZUPApp &app) : m_app(app) {}

// The told notes go with the old stamp: if a deleted file was told as "missing", then saved again
// and deleted once more, the second deletion is told too.
void CDocumentFileWatch::Remember(const std::optional<stFileStamp> &stamp)
{
    m_stamp = stamp;
    m_toldOnActivation.clear();
    m_toldByAutoSave.clear();
}

void CDocumentFileWatch::Forget()
{
    Remember(std::nullopt);
}

FileOnDisk CDocumentFileWatch::Check() const
{
    if (!m_stamp || m_app.m_strPathName.isEmpty())
        return FileOnDisk::Unchanged;
    return CompareWithDisk(m_app.m_strPathName, *m_stamp);
}

// Every state but Missing gets the wording for a changed file, Unchanged included.
QString CDocumentFileWatch::ChangeFact(FileOnDisk state) const
{
    const QString name = QFileInfo(m_app.m_strPathName).fileName();
    return state == FileOnDisk::Missing ? m_app.m_Catalog.FileDeletedByOtherProgram(name)
                                        : m_app.m_Catalog.FileChangedByOtherProgram(name);
}

// A file swapped in by a rename has another inode, so it counts as a new change even with equal
// size and time. Any failure of stat reads as "missing", not just an absent file.
QString CDocumentFileWatch::DiskSight() const
{
    struct stat status
    {
    };
    if (stat(QFile::encodeName(m_app.m_strPathName).constData(), &status) != 0)
        return QStringLiteral("missing");
    const stFileStamp now = FileStampOfStatus(status);
    return QStringLiteral("%1:%2:%3:%4:%5")
        .arg(now.device)
        .arg(now.inode)
        .arg(now.size)
        .arg(now.modifiedNs)
        .arg(now.changedNs);
}

// The answer is not stored: until Remember takes a new stamp, the next save asks again.
CDocumentFileWatch::SaveChoice CDocumentFileWatch::AskBeforeSave()
{
    const FileOnDisk state = Check();
    if (state == FileOnDisk::Unchanged)
        return SaveChoice::SaveHere;
    const CMessageCatalog &catalog = m_app.m_Catalog;
    QString text = ChangeFact(state);
    // A deleted file holds no changes of others that the save could destroy.
    if (state == FileOnDisk::Changed)
        text += u'\n' + catalog.OverwriteLosesOtherChanges();
    const QString saveHere =
        state == FileOnDisk::Missing ? catalog.SaveAgainButton() : catalog.OverwriteButton();
    const QMessageBox::StandardButton answer = AskWithCaptions(
        m_app, text, QMessageBox::Yes | QMessageBox::Save | QMessageBox::Cancel,
        {{QMessageBox::Yes, saveHere}, {QMessageBox::Save, catalog.SaveUnderAnotherNameButton()}});
    switch (answer) {
    case QMessageBox::Yes:
        return SaveChoice::SaveHere;
    case QMessageBox::Save:
        return SaveChoice::SaveElsewhere;
    default:
        return SaveChoice::Cancel;
    }
}

// The returned check owns copies of the path and the stamp, so it can be called after this watch
// has moved on to another stamp.
std::function<bool()> CDocumentFileWatch::StillAsNow(const QString &path)
{
    struct stat status
    {
    };
    // With no file at the start, the check holds only while the path stays missing; a file created
    // in between makes it false.
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return [path] { return CompareWithDisk(path, stFileStamp()) == FileOnDisk::Missing; };
    return [path, stamp = FileStampOfStatus(status)] {
        return CompareWithDisk(path, stamp) == FileOnDisk::Unchanged;
    };
}

// For plan.ext with a path hash starting 0a1b2c3d the copy is named plan-0a1b2c3d.ext.
QString CDocumentFileWatch::AutoSaveCopyPath() const
{
    const QFileInfo document(m_app.m_strPathName);
    const QByteArray pathHash =
        QCryptographicHash::hash(QFile::encodeName(CanonicalDocumentPath(m_app.m_strPathName)),
                                 QCryptographicHash::Sha256)
            .toHex()
            .left(kPathHashDigits);
    const QString workFolder = GetWorkFolder();
    // Without a data folder the copy stays beside the document.
    const QString folder =
        workFolder.isEmpty() ? document.absolutePath() : workFolder + QStringLiteral("/AutoSave");
    QDir().mkpath(folder);
    // The copy's name is longer than the document's: a long name is cut to what the folder takes.
    const QString tail = QStringLiteral("-%1.%2").arg(QString::fromLatin1(pathHash), document.suffix());
    QString base = document.completeBaseName();
    // Only the base is shortened, so hash and suffix survive. A character outside the basic plane
    // takes two units and is removed as a pair, never leaving half of it.
    while (!base.isEmpty() && !FitsFileNameLimit(folder, base + tail))
        base.chop(base.back().isLowSurrogate() ? 2 : 1);
    return folder + u'/' + base + tail;
}

void CDocumentFileWatch::TellAboutAutoSaveCopy(const QString &copy)
{
    const QString sight = DiskSight();
    if (sight == m_toldByAutoSave)
        return;
    // Noted before the message shows, so an auto-save during it finds the change already told.
    m_toldByAutoSave = sight;
    const QString text = ChangeFact(Check()) + u'\n' + m_app.m_Catalog.AutoSaveKeepsCopy(copy);
    m_app.DoMessageBox(text, QMessageBox::Information, QMessageBox::Ok);
}

void CDocumentFileWatch::OnApplicationActivated()
{
    // Under a modal window, or while a run uses the document's data, the
    // document is not read again: the next activation or save tells.
    if (m_asking || m_app.m_nOpenMode != CZUPApp::ModeEditable || m_app.m_bLoading ||
        QApplication::activeModalWidget() || CDocumentRun::IsAnyRunning())
        return;
    const FileOnDisk state = Check();
    const QString sight = DiskSight();
    if (state == FileOnDisk::Unchanged || sight == m_toldOnActivation)
        return;
    // Noted before the question, so keeping the document is not asked about again at the next
    // activation. The stamp stays as it was, and a later save still asks.
    m_toldOnActivation = sight;
    m_asking = true;
    const CMessageCatalog &catalog = m_app.m_Catalog;
    if (state == FileOnDisk::Missing) {
        m_app.DoMessageBox(ChangeFact(state), QMessageBox::Warning, QMessageBox::Ok);
        m_asking = false;
        return;
    }
    QString text = ChangeFact(state);
    if (m_app.m_bModified)
        text += u'\n' + catalog.ReloadLosesUnsavedChanges();
    const QMessageBox::StandardButton answer = AskWithCaptions(
        m_app, text, QMessageBox::Yes | QMessageBox::No,
        {{QMessageBox::Yes, catalog.ReloadButton()}, {QMessageBox::No, catalog.KeepButton()}});
    m_asking = false;
    if (answer == QMessageBox::Yes)
        m_app.ReloadChangedDocument();
}
