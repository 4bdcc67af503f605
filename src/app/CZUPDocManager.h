#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>
#include <memory>
#include <vector>

class CZUPDoc;
class CZUPMultiDocTemplate;
class CZupFunction;
class QWidget;

// The document manager of the function windows: owns the templates, opens a
// window for a unit function and runs the file dialog of Open and Save As.
class CZUPDocManager
{
  public:
    CZUPDocManager();
    ~CZUPDocManager();
    CZUPDocManager(const CZUPDocManager &) = delete;
    CZUPDocManager &operator=(const CZUPDocManager &) = delete;

    // The manager of the process, or null while there is none.
    static CZUPDocManager *Instance();

    void AddDocTemplate(std::unique_ptr<CZUPMultiDocTemplate> docTemplate);
    const std::vector<std::unique_ptr<CZUPMultiDocTemplate>> &Templates() const { return m_templates; }

    // Opens a new function window for the unit function; checks nothing about open windows.
    void OpenFunctionWindow(CZupFunction *function);
    void OnFileNew();
    // The file dialog of Open (open) and Save As: the name carries the proposal
    // in and the chosen path out; true when the user chose one.
    bool DoPromptFileName(QString &fileName, const QString &title, bool open, QWidget *parent = nullptr);
    // The filter list of that dialog, the Zup documents first.
    static QStringList FileFilters();

  private:
    std::vector<std::unique_ptr<CZUPMultiDocTemplate>> m_templates;
};

// Walks the open documents of every template, template by template, each in
// opening order.
struct OpenDocumentPosition
{
    std::size_t templateIndex = 0;
    std::size_t documentIndex = 0;
};
OpenDocumentPosition GetFirstOpenDocument();
// The document the position stands on, and the position moves on; null at the end.
CZUPDoc *GetNextOpenDocument(OpenDocumentPosition &position);
