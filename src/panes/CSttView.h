#pragma once

#include "ui/CFixHtmlView.h"

#include <memory>

class CDocumentData;
class QTemporaryDir;
class QTextDocument;

// The state-transition pane's view. It owns a private folder (mode 0700) with
// the blank page, the table page written by a table update and the style
// sheet written from the document's display settings. It shows the blank
// page until a table exists and throws the table away on every document
// change, so that a table never outlives the logic it was built from.
class CSttView : public CFixHtmlView
{
    Q_OBJECT

  public:
    static constexpr int kHelpContext = 65654;

    explicit CSttView(CDocumentData &documentData, QWidget *parent = nullptr);
    ~CSttView() override;

    // Empty when the view has no folder: it then writes nothing.
    QString BlankPath() const { return m_blankPath; }
    QString TablePath() const { return m_tablePath; }
    QString CssPath() const { return m_cssPath; }
    QString CssFileName() const;
    bool IsShowingBlank() const { return m_showingBlank; }

    // Writes the style sheet from the document's settings; false without a folder or on a failed write.
    bool WriteCss();
    // Shows the table page, or the blank page when there is no table page.
    void ShowTable();
    // Writes the blank page when it is missing and shows it; false without a folder.
    bool ShowBlank();
    void DeleteTableFiles();
    // A document change: the table and its style sheet go, the blank page shows.
    void OnUpdate();

  protected:
    QVariant loadResource(int type, const QUrl &name) override;

  private:
    void Navigate(const QString &path);

    CDocumentData &m_documentData;
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_blankPath;
    QString m_tablePath;
    QString m_cssPath;
    bool m_showingBlank = false;
    QTextDocument *m_document = nullptr;
};
