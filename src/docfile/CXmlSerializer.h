#pragma once

#include "docfile/stVersionRecord.h"
#include "platform/core/FileStamp.h"
#include "platform/core/RegularFile.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <unordered_map>
#include <vector>

class CDocumentData;
class CChunkedParse;
class CXmlTextWriter;
class QIODevice;

// Reads and writes the document file: the working document and the stored
// versions inside it. Made on the stack for one read or one write of one
// document data; every element reader and writer reaches the document data and
// the read and write modes through it.
class CXmlSerializer
{
  public:
    // Results of the readers; every value but Read means nothing was read.
    enum ReadResult : int {
        Read = 0,
        EmptyFile = 1,
        NotXml = 2,
        NoRoot = 3,
        NoDocument = 4,
        NoSuchVersion = 5,
        XmlError = 6,
        NoFunctions = 7,
        NotRegularFile = 8,
        FileTooLarge = 9,
        // Two unit functions cannot be told apart by their ids.
        DamagedFile = 10,
        TreeTooLarge = 11,
        // The document read has no "Environment" element: no settings to take over.
        NoSettings = 12,
        // A unit function's logic nests deeper than the program shows.
        LogicTooDeep = 13,
        // A unit function holds more logic lines than one may.
        LogicTooLong = 14,
    };

    static constexpr int kFormatMajor = 0;
    static constexpr int kFormatMinor = 4;
    static constexpr int kFormatRevision = 0;
    // Texts are kept exactly: CR LF inside them stays as written, and an
    // element whose only content is blanks keeps them. Blanks beside child
    // elements are indentation, so an indented file reads like the same file
    // unindented. A text that opens an element is stored as the element's value.
    static constexpr unsigned kParseOptions =
        (pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata) & ~pugi::parse_eol;

    explicit CXmlSerializer(CDocumentData &data);

    // The "Document" element that opening the file reads as the working document:
    // the one without a version, else the last stored version; null when there is none.
    static pugi::xml_node ChooseSourceDocument(pugi::xml_node root);
    // The stored-version number of a "Document" element, 0 for the working one.
    static int StoredVersionNumber(pugi::xml_node document);

    // Reads the file into the document data; version 0 reads the working
    // document, a positive number that stored version. The caller resets the
    // document data before.
    int ReadDocument(const QString &path, int version);
    int ReadDocumentText(QByteArray text, int version);

    // Writes the working document and every stored version. On failure the
    // file keeps its previous content, the user is told, and false is returned.
    bool WriteDocument(const QString &path);
    // Writes the stored versions and the working state as a new stored
    // version; the version history grows only when the file was written.
    bool WriteDocumentAsNewVersion(const QString &path, const stVersionRecord &record);
    // The text a plain save writes.
    QByteArray DocumentText();
    // Writes that text into the device as it is produced; false when a write failed.
    bool WriteDocumentTo(QIODevice &device);

    // Take over the settings, or merge the member names, of another document file.
    int ReadEnvironmentFromFile(const QString &path);
    int ReadMemberNamesFromFile(const QString &path);
    int ReadEnvironmentFromText(QByteArray text);
    int ReadMemberNamesFromText(QByteArray text);

    // The largest file a save or a store writes: what the reader opens, so
    // that nothing is written that the program then refuses. Tests set less.
    void SetLargestFile(int64_t bytes) { m_largestFile = bytes; }

    // The older document format: version "0.3.1", the unit functions also in
    // "Functions", internal ids renumbered in outline order.
    void SetOldFormat(bool oldFormat) { m_oldFormat = oldFormat; }
    bool IsOldFormat() const { return m_oldFormat; }
    // Cleared while the settings of another document are read: then the
    // values that belong to one document only are skipped.
    bool IsFullRead() const { return m_fullRead; }
    void SetFullRead(bool fullRead) { m_fullRead = fullRead; }
    // The path shown when a write fails.
    void SetFileName(const QString &fileName) { m_fileName = fileName; }

    // What went wrong in the last failed read or write, in the user's words:
    // for a read the reason, one fact a line, which the caller puts below its
    // own message; for a write the whole message shown.
    QString ErrorString() const { return m_errorString; }
    // The file the last ReadDocument read, as it was opened; with a hash of
    // its content when it is small.
    std::optional<stFileStamp> ReadStamp() const { return m_readStamp; }
    // Called with the new file's descriptor once a write has written it, just
    // before it replaces the file on disk; false abandons the write.
    void SetBeforeReplace(std::function<bool(int fd)> beforeReplace)
    {
        m_beforeReplace = std::move(beforeReplace);
    }
    // Asked last, once the new file is written and on the disk, just before it
    // replaces the file: false withdraws the write without a word (the caller
    // tells why), the file on disk left as it is.
    void SetReplaceCheck(std::function<bool()> stillToReplace) { m_replaceCheck = std::move(stillToReplace); }
    // The last write was withdrawn by the replace check.
    bool WasWithdrawn() const { return m_withdrawn; }

    CDocumentData &Data() const { return m_data; }

    // The id a reference to the unit function carries in the file: its own id,
    // or in the older format its number in outline order (0 for none).
    uint64_t FileId(uint64_t internalId) const;

  private:
    int ReadWholeFile(const QString &path, QByteArray &bytes);
    // Parsed in place, the document points into the text, which must then
    // outlive it; otherwise pugixml parses a copy of its own.
    int Parse(QByteArray &text, pugi::xml_document &document, pugi::xml_node &root, bool inPlace);
    int FindRoot(pugi::xml_node document, pugi::xml_node &root);
    // A large text parsed in chunks side by side and read; nothing when it is
    // not parsed so, and a parse of the whole must read it.
    std::optional<int> ReadInChunks(QByteArray &text, int version);
    // The documents are the "Document" elements below the root, in document
    // order; the chunks, when given, hold the unit functions.
    int ReadParsed(QByteArray text, pugi::xml_node root, int version,
                   const std::vector<pugi::xml_node> &documents, CChunkedParse *chunks = nullptr);
    void WarnAboutVersion(pugi::xml_node root) const;
    void NumberFunctionsForOldFormat();
    void WriteDocumentTo(CXmlTextWriter &writer);
    void WriteStoredVersions(CXmlTextWriter &writer) const;
    bool Save(const QString &path, const std::function<bool(QIODevice &)> &write);
    void SetReadError(const QString &detail);
    // Tells that a file of that many bytes is more than the reader opens.
    void RefuseLargeFile(int64_t bytes);
    // The bytes of the file a store of the new document would write.
    int64_t StoreFileBytes(size_t newDocumentBytes, int number) const;

    CDocumentData &m_data;
    bool m_oldFormat = false;
    int64_t m_largestFile = kMaxWholeFileBytes;
    // The size of the file the last save wrote and withdrew for its size; 0 otherwise.
    int64_t m_tooLargeBytes = 0;
    bool m_fullRead = true;
    QString m_fileName;
    QString m_errorString;
    // The file being read, named by the refusals that concern it; empty for a text read.
    QString m_readPath;
    std::optional<stFileStamp> m_readStamp;
    std::function<bool(int fd)> m_beforeReplace;
    std::function<bool()> m_replaceCheck;
    bool m_withdrawn = false;
    std::unordered_map<uint64_t, uint64_t> m_oldFormatIds;
};
