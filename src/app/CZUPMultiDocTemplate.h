#pragma once

#include <QString>

#include <vector>

class CZUPDoc;
class CZupFunction;

// The function-window template: creates a document for a unit function and
// its window in the main frame, and lists the open documents in opening order.
class CZUPMultiDocTemplate
{
  public:
    // The template's document strings.
    static constexpr char16_t kDocumentName[] = u"新規";
    static constexpr char16_t kFilterName[] = u"Zup 文書 (*.zup)";
    static constexpr char16_t kFilterExtension[] = u".zup";

    CZUPMultiDocTemplate() = default;
    ~CZUPMultiDocTemplate();
    CZUPMultiDocTemplate(const CZUPMultiDocTemplate &) = delete;
    CZUPMultiDocTemplate &operator=(const CZUPMultiDocTemplate &) = delete;

    // A new document for the unit function (may be null) with its window;
    // null when no window could be made. A path never opens: a function
    // window has no file of its own.
    CZUPDoc *OpenFunctionDocument(CZupFunction *function, const QString &path, bool makeVisible);
    CZUPDoc *OpenDocumentFile(const QString &path, bool makeVisible);

    const std::vector<CZUPDoc *> &Documents() const { return m_documents; }
    void RemoveDocument(CZUPDoc *document);

  private:
    std::vector<CZUPDoc *> m_documents;
    // Running number of untitled documents; it only grows.
    int m_nUntitledCount = 0;
};
