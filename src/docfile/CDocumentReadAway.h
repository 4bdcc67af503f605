#pragma once

#include "docfile/CXmlSerializer.h"
#include "model/CDeferredServices.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class CDocumentData;

// A document read on a worker thread into document data of its own, while the interface
// thread goes on turning; the open document stays as it is until the read one takes its
// place in one short step. Made, used and ended on the interface thread.
class CDocumentReadAway
{
  public:
    // Asked on the interface thread every few milliseconds while the worker reads; false gives
    // the read up (it ends on its own meanwhile, and is dropped).
    using Turn = std::function<bool()>;

    // The read document starts from a new document's defaults, or, for an open, from no document.
    explicit CDocumentReadAway(bool forOpen);
    ~CDocumentReadAway();
    CDocumentReadAway(const CDocumentReadAway &) = delete;
    CDocumentReadAway &operator=(const CDocumentReadAway &) = delete;

    // The reader's result (CXmlSerializer::ReadResult); nothing when the read was given up.
    // What the reader had to tell the user is told on return, unless given up; a read given up
    // is let go on the worker and leaves nothing to take over.
    std::optional<int> ReadFile(const QString &path, int version, const Turn &turn);
    std::optional<int> ReadText(QByteArray text, const Turn &turn);
    // The reader, for its error text and the stamp of the file read.
    const CXmlSerializer &Serializer() const { return m_serializer; }
    // Puts the document read in place of the data; its index tree is left to be built again.
    void TakeOver(CDocumentData &data);

  private:
    std::optional<int> ReadAway(const std::function<int()> &read, const Turn &turn);

    std::unique_ptr<CDocumentData> m_read;
    CXmlSerializer m_serializer;
    CDeferredServices m_told;
};
