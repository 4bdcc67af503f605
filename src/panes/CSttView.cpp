#include "panes/CSttView.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/SafeSave.h"
#include "model/CDocumentData.h"
#include "statetable/SttPageText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>

namespace {

QString NoFolderText()
{
    return GetMessageCatalog().GetLanguage() == 1
               ? QStringLiteral(
                     "状態遷移表のための一時フォルダーを作成できません。状態遷移表は表示されません。")
               : QStringLiteral(
                     "No temporary folder can be created for the state transition table; the table "
                     "cannot be shown.");
}

} // namespace

CSttView::CSttView(CDocumentData &documentData, QWidget *parent)
    : CFixHtmlView(parent), m_documentData(documentData),
      m_folder(std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zup-stt-XXXXXX")))
{
    setObjectName(QStringLiteral("CSttView"));
    // The help context travels as data: a What's This text would show the bare number.
    setProperty("helpContext", kHelpContext);
    // A click makes the pane the one that takes the frame's edit commands, as any view.
    setFocusPolicy(Qt::StrongFocus);
    // Shown while the blank page, which holds nothing, is in view.
    setPlaceholderText(GetMessageCatalog().StateTransitTablePaneHint());
    if (!m_folder->isValid()) {
        m_folder.reset();
        setPlainText(NoFolderText());
        return;
    }
    const QDir folder(m_folder->path());
    m_blankPath = folder.filePath(QStringLiteral("blank.html"));
    m_tablePath = folder.filePath(QStringLiteral("stt.html"));
    m_cssPath = folder.filePath(QStringLiteral("stt.css"));
}

CSttView::~CSttView()
{
    // QTemporaryDir removes the folder with every file in it.
    setSource(QUrl());
}

QString CSttView::CssFileName() const
{
    return m_cssPath.isEmpty() ? QString() : QFileInfo(m_cssPath).fileName();
}

bool CSttView::WriteCss()
{
    if (m_cssPath.isEmpty())
        return false;
    return WriteWholeFile(m_cssPath,
                          SttPageText::ToFileBytes(SttPageText::StyleSheet(m_documentData.sttCss)));
}

void CSttView::ShowTable()
{
    if (m_tablePath.isEmpty() || m_blankPath.isEmpty())
        return;
    const bool tableExists = QFile::exists(m_tablePath);
    if (m_showingBlank && tableExists) {
        if (!QFile::exists(m_cssPath))
            WriteCss();
        m_showingBlank = false;
        Navigate(m_tablePath);
        return;
    }
    if (!m_showingBlank && !tableExists) {
        ShowBlank();
        return;
    }
    Navigate(m_showingBlank ? m_blankPath : m_tablePath);
}

bool CSttView::ShowBlank()
{
    if (m_blankPath.isEmpty())
        return false;
    if (!QFile::exists(m_blankPath))
        WriteWholeFile(m_blankPath, SttPageText::ToFileBytes(SttPageText::BlankPage()));
    m_showingBlank = true;
    Navigate(m_blankPath);
    return true;
}

void CSttView::DeleteTableFiles()
{
    for (const QString &path : {m_tablePath, m_cssPath}) {
        if (!path.isEmpty() && QFile::exists(path))
            QFile::remove(path);
    }
}

void CSttView::OnUpdate()
{
    DeleteTableFiles();
    ShowBlank();
}

// A document keeps the resources it has loaded, so every navigation starts
// with a fresh one: a rewritten table or style sheet then takes effect.
void CSttView::Navigate(const QString &path)
{
    // The control deletes the document it made itself; the ones made here go here.
    QTextDocument *previous = m_document;
    m_document = new QTextDocument(this);
    setDocument(m_document);
    delete previous;
    const QUrl url = QUrl::fromLocalFile(path);
    if (source() == url)
        reload();
    else
        setSource(url);
}

// Only the view's own files are read; a table page names nothing else.
QVariant CSttView::loadResource(int type, const QUrl &name)
{
    if (!m_folder || !name.isLocalFile())
        return QVariant();
    const QString path = QFileInfo(name.toLocalFile()).absoluteFilePath();
    if (QFileInfo(path).absolutePath() != QDir(m_folder->path()).absolutePath())
        return QVariant();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QVariant();
    const QByteArray bytes = file.readAll();
    if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
        return QString::fromUtf8(bytes);
    return bytes;
}
