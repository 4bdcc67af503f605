#pragma once

class CCoreServices;
class CDocumentData;

// While one lives, the document data and the core services that the core finds on this
// thread are the ones it names. A document read off the interface thread into data of its
// own builds every record against that data, and what the reading would tell the user goes
// where the reader keeps it, never to the windows of the interface thread. The threads that
// share such a reading's work take the binding of the thread that starts them.
class CThreadDocumentScope
{
  public:
    struct stBinding
    {
        CDocumentData *data = nullptr;
        // The services the core reaches; null for none. Used only with data.
        CCoreServices *services = nullptr;
    };

    explicit CThreadDocumentScope(const stBinding &binding);
    ~CThreadDocumentScope();
    CThreadDocumentScope(const CThreadDocumentScope &) = delete;
    CThreadDocumentScope &operator=(const CThreadDocumentScope &) = delete;

    // This thread's binding; without data outside every scope.
    static stBinding Current();

  private:
    stBinding m_previous;
};
