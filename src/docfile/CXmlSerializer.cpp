/*
 * Reads a document file into the document's data and writes it back, with its stored versions.
 * Reading goes from the bytes through a parse, in chunks or whole, to ReadParsed, which picks the
 * working document, refuses what passes the limits and fills the data. Writing builds the text
 * with a CXmlTextWriter, and Save replaces the file only after its checks have passed. Stored
 * versions travel as raw XML text and are written back as they were read. Failures come back as a
 * code or false, with the explanation in m_errorString.
 */
#include "docfile/CXmlSerializer.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/CChunkedParse.h"
#include "docfile/CXmlTextWriter.h"
#include "docfile/DocumentElement.h"
#include "docfile/FileRefusal.h"
#include "docfile/FunctionHolderElement.h"
#include "docfile/MemberNameElement.h"
#include "docfile/SafeSave.h"
#include "docfile/StoredVersions.h"
#include "docfile/SystemErrorText.h"
#include "docfile/XmlCharacters.h"
#include "docfile/XmlElementExtent.h"
#include "docfile/XmlTextScan.h"
#include "docfile/settings/CXmlDescendants.h"
#include "docfile/settings/XmlValues.h"
#include "model/CCoreServices.h"
#include "model/CDocumentData.h"
#include "model/DerivedLineState.h"
#include "model/FunctionNameRules.h"
#include "model/TextUtilities.h"
#include "model/VersionLabel.h"
#include "platform/core/LargeMemoryPages.h"
#include "platform/core/RegularFile.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <thread>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace {

constexpr const char *kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
// Recognised as old when read, and also the version WriteDocumentTo puts on a file while
// m_oldFormat is set.
constexpr const char *kOldFormatVersion = "0.3.1";
constexpr const char *kOlderFormatVersion = "0.3.0";
constexpr const char kUtf8Bom[] = "\xEF\xBB\xBF";
constexpr uint32_t kOutOfMemory = 0x8007000E;
// Below this size a file is parsed whole: chunks would gain next to nothing.
constexpr size_t kChunkedFromBytes = size_t(1) << 20;
// Upper bound on the chunks; the number of hardware threads may make it fewer.
constexpr size_t kChunksAtMost = 8;
// Stored-version numbers are ints in the file; the next number never passes this.
constexpr int kLargestVersionNumber = std::numeric_limits<int>::max();

// Lets pugixml print into a string. It holds a reference, so the string must outlive it.
struct StringWriter : pugi::xml_writer
{
    std::string &out;
    explicit StringWriter(std::string &target) : out(target) {}
    void write(const void *data, size_t size) override { out.append(static_cast<const char *>(data), size); }
};

QString CurrentFormatVersion()
{
    return QStringLiteral("%1.%2.%3")
        .arg(CXmlSerializer::kFormatMajor)
        .arg(CXmlSerializer::kFormatMinor)
        .arg(CXmlSerializer::kFormatRevision);
}

// Without core services there is nobody to show the message to; m_errorString is then the one
// place where the reason can be found.
void ShowMessage(const QString &text, CCoreServices::Icon icon)
{
    if (CCoreServices *services = CCoreServices::Instance())
        services->MessageBox(text, icon, CCoreServices::Buttons::Ok);
}

// What the XML parser found wrong, in the user's language.
QString XmlStatusText(pugi::xml_parse_status status)
{
    const CMessageCatalog &catalog = GetMessageCatalog();
    switch (status) {
    case pugi::status_out_of_memory:
        return catalog.OutOfMemory();
    case pugi::status_unrecognized_tag:
        return catalog.XmlUnrecognizedTag();
    case pugi::status_bad_pi:
        return catalog.XmlBadDeclaration();
    case pugi::status_bad_comment:
        return catalog.XmlBadComment();
    case pugi::status_bad_cdata:
        return catalog.XmlBadCdata();
    case pugi::status_bad_doctype:
        return catalog.XmlBadDoctype();
    case pugi::status_bad_pcdata:
        return catalog.XmlBadText();
    case pugi::status_bad_start_element:
        return catalog.XmlBadStartTag();
    case pugi::status_bad_attribute:
        return catalog.XmlBadAttribute();
    case pugi::status_bad_end_element:
        return catalog.XmlBadEndTag();
    case pugi::status_end_element_mismatch:
        return catalog.XmlTagMismatch();
    case pugi::status_no_document_element:
        return catalog.XmlNoElement();
    default:
        return catalog.XmlUnreadable();
    }
}

// The message of an error of the XML layer: its code and its description.
QString FileErrorMessage(uint32_t code, const QString &description)
{
    QString text = GetMessageCatalog().FileErrorCodeDescription();
    // The code fills its own placeholder first, as eight hexadecimal digits padded with zeros, so
    // kOutOfMemory shows as "8007000e"; the description then goes into the remaining one.
    text.replace(QStringLiteral("%08x"), QStringLiteral("%1").arg(code, 8, 16, QLatin1Char('0')));
    return FillPlaceholders(text, {description});
}

// What one stored version carries out of the file. Major and Minor stay text here; FillHistory
// makes the label from them.
struct StoredVersion
{
    QString xml;
    QString major;
    QString minor;
    QString author;
    QString time;
    QString comment;
    int number = 0;
};

// The element exactly as it stands in the file.
QString RawElementText(const QByteArray &text, pugi::xml_node element)
{
    // pugixml gives the offset of the element's name in the buffer it parsed, so the "<" stands
    // one byte before: a name at 101 means a start at 100. This holds only while text has the same
    // bytes as that buffer, which is why Parse removes a byte order mark from text itself.
    const ptrdiff_t nameOffset = element.offset_debug();
    if (nameOffset > 0) {
        const size_t start = size_t(nameOffset - 1);
        const std::string_view view(text.constData(), size_t(text.size()));
        if (const auto end = FindElementEnd(view, start))
            return ReplaceXmlForbiddenMarkup(
                QString::fromUtf8(text.constData() + start, qsizetype(*end - start)));
    }
    // Reached when the offset or the end of the element cannot be found. The printed form has the
    // same content but not necessarily the same bytes.
    std::string printed;
    StringWriter writer(printed);
    element.print(writer, "", pugi::format_raw);
    return QString::fromStdString(printed);
}

StoredVersion CollectStoredVersion(const QByteArray &text, pugi::xml_node document)
{
    StoredVersion version;
    version.xml = RawElementText(text, document);
    version.major = GetXmlAttributeText(document, "Major");
    version.minor = GetXmlAttributeText(document, "Minor");
    version.author = GetXmlAttributeText(document, "Author");
    version.time = GetXmlAttributeText(document, "Time");
    version.comment = GetXmlNodeText(FindFirstDescendant(document, "Comment"));
    version.number = CXmlSerializer::StoredVersionNumber(document);
    return version;
}

// The "Document" elements below the root in document order. With at most one
// tag in the text the first one found is all there is, and the walk stops there.
std::vector<pugi::xml_node> DocumentElements(pugi::xml_node root, const DocumentTags &tags)
{
    if (tags.count > 1)
        return CXmlDescendants(root, {"Document"}).All("Document");
    std::vector<pugi::xml_node> documents;
    if (const pugi::xml_node document = FindFirstDescendant(root, "Document"))
        documents.push_back(document);
    return documents;
}

// Only the last ten stored versions in file order are kept, so only they are
// taken out of the text.
void FillHistory(stVersionHistory &history, const QByteArray &text,
                 const std::vector<pugi::xml_node> &documents, int highest)
{
    // With twelve stored versions and room for ten, first is 2, and the documents at 2 to 11
    // become the entries 0 to 9.
    const size_t kept = std::min(documents.size(), size_t(stVersionHistory::kCapacity));
    const size_t first = documents.size() - kept;
    history = stVersionHistory();
    for (size_t i = 0; i < kept; ++i) {
        const StoredVersion version = CollectStoredVersion(text, documents[first + i]);
        stVersionHistory::Entry &entry = history.entries[i];
        entry.xml = version.xml;
        entry.label = FormatVersionLabel(ParseXmlInt(version.major.toStdString()),
                                         ParseXmlInt(version.minor.toStdString()));
        entry.author = version.author;
        entry.time = version.time;
        entry.comment = version.comment;
        entry.number = version.number;
    }
    history.count = int32_t(kept);
    // highest covers the dropped versions too, so that their numbers are not given out again. At
    // the largest int the number stays where it is, and WriteDocumentAsNewVersion then refuses to
    // store.
    history.nextNumber = highest < kLargestVersionNumber ? highest + 1 : kLargestVersionNumber;
}

// A file holds no more stored versions than the history keeps; the others go at the next save.
void WarnAboutDroppedVersions(size_t storedCount)
{
    if (storedCount <= size_t(stVersionHistory::kCapacity))
        return;
    const int count = int(std::min(storedCount, size_t(std::numeric_limits<int>::max())));
    ShowMessage(GetMessageCatalog().StoredVersionsBeyondLimit(count, stVersionHistory::kCapacity),
                CCoreServices::Icon::Warning);
}

// A name holds no more than a name field: a name of millions of characters
// would hold every view that lays it out. Returns how many names were cut.
int CutOverlongFunctionNames(CFunctionHolder &holder)
{
    // The ids are gathered first and the names changed afterwards, so the walk goes over a holder
    // that nobody alters meanwhile.
    std::vector<uint64_t> overlong;
    for (const auto &[id, function] : std::as_const(holder).Functions()) {
        if (function.Name.size() > LineLimits::PartLength)
            overlong.push_back(id);
    }
    for (const uint64_t id : overlong) {
        CZupFunction *function = holder.FindById(id);
        // The cut may end at a blank, which no name ends in.
        function->Name = CleanFunctionName(CutToField(function->Name, LineLimits::PartLength));
    }
    return int(std::min(overlong.size(), size_t(std::numeric_limits<int>::max())));
}

// The bytes of the text in UTF-8, counted without making the copy.
int64_t Utf8ByteCount(const QString &text)
{
    int64_t bytes = 0;
    for (const QChar unit : text) {
        const char16_t code = unit.unicode();
        // A surrogate pair is four bytes, two for each half.
        bytes += code < 0x80 ? 1 : code < 0x800 || unit.isSurrogate() ? 2 : 3;
    }
    return bytes;
}

// Asks the open file itself, so it measures what has been written and not what stands under the
// path. Gives 0 when the size cannot be had.
int64_t WrittenFileBytes(int fd)
{
    struct stat status {};
    return fstat(fd, &status) == 0 ? int64_t(status.st_size) : 0;
}

} // namespace

CXmlSerializer::CXmlSerializer(CDocumentData &data) : m_data(data) {}

// The number under which a unit function is named in the file. In the old format it is the place
// in the outline, so NumberFunctionsForOldFormat must have run first; 0 stands for an id that was
// not numbered.
uint64_t CXmlSerializer::FileId(uint64_t internalId) const
{
    if (!m_oldFormat)
        return internalId;
    const auto found = m_oldFormatIds.find(internalId);
    return found == m_oldFormatIds.end() ? 0 : found->second;
}

void CXmlSerializer::SetReadError(const QString &detail)
{
    m_errorString = detail;
}

// Takes the stamp of the file along with its bytes, but only on success. A file that cannot be
// opened or read comes back as EmptyFile, and only the error text, taken from the system, tells it
// from one that is really empty.
int CXmlSerializer::ReadWholeFile(const QString &path, QByteArray &bytes)
{
    stFileContents file = ReadRegularFile(path);
    switch (file.status) {
    case FileReadStatus::Read:
        bytes = std::move(file.bytes);
        m_readStamp = file.stamp;
        return Read;
    case FileReadStatus::NotRegularFile:
        m_errorString = FileRefusalMessage(path, file.status);
        return NotRegularFile;
    case FileReadStatus::TooLarge:
        m_errorString = FileRefusalMessage(path, file.status);
        return FileTooLarge;
    case FileReadStatus::CannotOpen:
    case FileReadStatus::ReadFailed:
        break;
    }
    SetReadError(file.systemErrorCode != 0 ? SystemErrorText(file.systemErrorCode) : file.systemError);
    return EmptyFile;
}

int CXmlSerializer::ReadDocument(const QString &path, int version)
{
    QByteArray text;
    // Cleared first so that a failed read does not leave the stamp of an earlier file behind.
    m_readStamp.reset();
    m_readPath = path;
    const int result = ReadWholeFile(path, text);
    if (result != Read)
        return result;
    // Has to happen before the text is handed on, since the parse may alter the bytes in place and
    // the text is moved away. Larger files keep a stamp without a hash.
    if (text.size() <= kHashedFileBytes)
        m_readStamp->hash = FileContentHash(text);
    // Kept in a variable so that it lasts through the whole read below.
    const CLargeMemoryPages largePages(text.size());
    return ReadDocumentText(std::move(text), version);
}

// With inPlace the parser writes into text and the document keeps pointing into it, so text must
// outlive the document and is no longer the file's content afterwards. Without it the document has
// a copy and text stays as it was, apart from the byte order mark.
int CXmlSerializer::Parse(QByteArray &text, pugi::xml_document &document, pugi::xml_node &root, bool inPlace)
{
    if (text.startsWith(kUtf8Bom))
        text.remove(0, 3);
    if (text.isEmpty()) {
        SetReadError(GetMessageCatalog().EmptyDocumentFile());
        return EmptyFile;
    }
    // Checked here because pugixml takes the bytes for UTF-8 without verifying them.
    if (!IsValidUtf8(std::string_view(text.constData(), size_t(text.size())))) {
        SetReadError(GetMessageCatalog().NotUtf8Text());
        return NotXml;
    }
    const pugi::xml_parse_result result =
        inPlace ? document.load_buffer_inplace(text.data(), size_t(text.size()),
                                               CXmlSerializer::kParseOptions, pugi::encoding_utf8)
                : document.load_buffer(text.constData(), size_t(text.size()), CXmlSerializer::kParseOptions,
                                       pugi::encoding_utf8);
    if (!result) {
        SetReadError(
            GetMessageCatalog().XmlErrorAtByte(XmlStatusText(result.status), QString::number(result.offset)));
        return NotXml;
    }
    return FindRoot(document, root);
}

int CXmlSerializer::FindRoot(pugi::xml_node document, pugi::xml_node &root)
{
    root = FindFirstDescendant(document, "Zup");
    if (!root) {
        SetReadError(GetMessageCatalog().FileLacksElement(QStringLiteral("Zup")));
        return NoRoot;
    }
    return Read;
}

// No value means that the file was not read this way and text is unchanged, so the caller goes on
// with the whole parse. A value is the final result, be it success or failure.
std::optional<int> CXmlSerializer::ReadInChunks(QByteArray &text, int version)
{
    std::string_view bytes(text.constData(), size_t(text.size()));
    if (bytes.starts_with(kUtf8Bom))
        bytes.remove_prefix(std::strlen(kUtf8Bom));
    if (bytes.size() < kChunkedFromBytes)
        return std::nullopt;
    // The number of threads may be reported as 0 when it is unknown; that ends in the whole parse
    // too, like a single thread.
    const size_t chunks = std::min<size_t>(std::thread::hardware_concurrency(), kChunksAtMost);
    if (chunks < 2)
        return std::nullopt;
    std::unique_ptr<CChunkedParse> parse = CChunkedParse::Parse(bytes, kParseOptions, chunks);
    if (!parse)
        return std::nullopt;
    // The chunks hold copies of their own.
    text = QByteArray();
    // From here bytes points to released memory and must not be used. The nodes belong to parse,
    // which therefore has to live until ReadParsed is done.
    pugi::xml_node root;
    if (const int found = FindRoot(parse->Skeleton(), root); found != Read)
        return found;
    return ReadParsed(QByteArray(), root, version, DocumentElements(root, parse->Tags()), parse.get());
}

// Tries the chunks first and the whole parse second. The try block covers the building of the
// records as well, so running out of memory at any step ends as XmlError; that is the one failure
// shown to the user here, the others only leave their text in m_errorString.
int CXmlSerializer::ReadDocumentText(QByteArray text, int version)
{
    try {
        if (const std::optional<int> read = ReadInChunks(text, version))
            return *read;
        pugi::xml_document document;
        pugi::xml_node root;
        // Without stored versions nothing needs the bytes as they stand, and
        // a parse in place spares a copy of the whole file.
        const DocumentTags tags = FindDocumentTags(std::string_view(text.constData(), size_t(text.size())));
        const bool inPlace = !MayHoldStoredVersions(tags);
        const int parsed = Parse(text, document, root, inPlace);
        if (parsed != Read)
            return parsed;
        // Text parsed in place is no longer the file's content, so an empty array goes along
        // instead. Otherwise the text is moved, so that ReadParsed can release it early.
        return ReadParsed(inPlace ? QByteArray() : std::move(text), root, version,
                          DocumentElements(root, tags));
    } catch (const std::bad_alloc &) {
        m_errorString = FileErrorMessage(kOutOfMemory, GetMessageCatalog().OutOfMemory());
        ShowMessage(m_errorString, CCoreServices::Icon::Error);
        return XmlError;
    }
}

// A version that is neither the current one nor one of the two old ones counts as newer, and so
// does a missing one.
void CXmlSerializer::WarnAboutVersion(pugi::xml_node root) const
{
    const QString fileVersion = GetXmlAttributeText(root, "Version");
    if (fileVersion == CurrentFormatVersion())
        return;
    const CMessageCatalog &catalog = GetMessageCatalog();
    if (fileVersion == QLatin1String(kOlderFormatVersion) || fileVersion == QLatin1String(kOldFormatVersion))
        ShowMessage(catalog.FileFromOldVersion(), CCoreServices::Icon::Warning);
    else
        ShowMessage(catalog.FileFromFutureVersion(), CCoreServices::Icon::Warning);
}

// Reads one document of the parsed file into m_data. Version 0 asks for the working document, a
// positive number for that stored version. The checks run from cheap to costly: first the
// elements, then the tree limits, and only after the records are built the length and nesting of
// the logic.
int CXmlSerializer::ReadParsed(QByteArray text, pugi::xml_node root, int version,
                               const std::vector<pugi::xml_node> &documents, CChunkedParse *chunks)
{
    if (documents.empty()) {
        SetReadError(GetMessageCatalog().FileLacksElement(QStringLiteral("Document")));
        return NoDocument;
    }
    pugi::xml_node working;
    std::vector<pugi::xml_node> stored;
    int highest = 0;
    for (pugi::xml_node document : documents) {
        const bool versioned = *document.attribute("Version").value() != '\0';
        const int number = StoredVersionNumber(document);
        // Stored versions are numbered from 1; one the history could not open is refused by name.
        if (versioned && number <= 0) {
            SetReadError(GetMessageCatalog().StoredVersionNumberInvalid(GetXmlAttributeText(document, "Version")));
            return DamagedFile;
        }
        if (version > 0 && !versioned)
            continue;
        // For version 0 the first document without a number is the working one, and a further one
        // without a number is passed over. With the documents unnumbered, 1 and 2, version 0 gives
        // the first as working, 1 and 2 as stored and 2 as highest.
        if ((version > 0 && number == version) || (version == 0 && !versioned && !working)) {
            working = document;
            // The search ends at the version asked for, so the history gets only the versions that
            // stand before it in the file: asking for 2 of 1, 2 and 3 keeps 1, and the next number
            // is 2.
            if (version > 0)
                break;
            continue;
        }
        if (!versioned)
            continue;
        stored.push_back(document);
        highest = std::max(highest, number);
    }
    if (!working && version > 0) {
        SetReadError(GetMessageCatalog().NoSuchStoredVersion(version));
        return NoSuchVersion;
    }
    // A file written by WriteDocumentAsNewVersion has the newest version last, and with no
    // unnumbered document that one is opened. It stays in the history as well.
    if (!working)
        working = documents.back();
    // A document without its unit functions would open empty and be saved over the file.
    if (!HasFunctions(working)) {
        SetReadError(GetMessageCatalog().DocumentLacksElement(QStringLiteral("Functions")));
        return NoFunctions;
    }
    // The stored versions are all that is taken from the text itself; the
    // text goes before the unit functions are built, which keeps the peak
    // memory of a read down by the file's size.
    stVersionHistory history;
    FillHistory(history, text, stored, highest);
    text = QByteArray();
    // Refused before the records are built, let alone the tree: shared
    // children can make a small file name more placements than the machine
    // holds, and a long chain of records costs time and memory of its own.
    stDocumentFunctions functions = FindDocumentFunctions(working, chunks);
    if (const QString refusal = TreeLimitMessage(ExceededTreeLimitOfDocument(functions));
        !refusal.isEmpty()) {
        SetReadError(refusal);
        return TreeTooLarge;
    }
    // From here on m_data is being filled. A refusal further down returns with the new records
    // already in it but with the earlier version history, so the caller has to go by the returned
    // code before using the data.
    if (const stFunctionIdFault fault = ReadDocumentBody(*this, working, functions)) {
        m_errorString = FunctionIdFaultMessage(fault);
        return DamagedFile;
    }
    if (const QString refusal = LogicLengthRefusal(m_data.functionHolder, m_readPath); !refusal.isEmpty()) {
        SetReadError(refusal);
        return LogicTooLong;
    }
    if (const QString refusal = LogicNestingRefusal(m_data.functionHolder); !refusal.isEmpty()) {
        SetReadError(refusal);
        return LogicTooDeep;
    }
    // Comes before the line state is refreshed, since lines take the callee names from the records
    // and would otherwise carry the uncut ones.
    const int cutNames = CutOverlongFunctionNames(m_data.functionHolder);
    // Files keep the callee names, indentation and quantifier explanations the
    // document last had, or none; the document takes them from its own records
    // and tables, read just now (a memo that is the explanation is recognised,
    // so that later edits may replace it).
    RefreshLineState(m_data.functionHolder, m_data.constructionTable, m_data.quantifiers);
    // Warnings belong to opening the file itself, not to reading one of its stored versions, and
    // they wait until nothing can refuse the file any more.
    if (version == 0) {
        WarnAboutVersion(root);
        WarnAboutDroppedVersions(stored.size());
        if (cutNames > 0)
            ShowMessage(GetMessageCatalog().FunctionNamesCutToLimit(cutNames, LineLimits::PartLength),
                        CCoreServices::Icon::Warning);
    }
    // Handed over last, so a refused file leaves the earlier history in place.
    m_data.versionHistory = std::move(history);
    return Read;
}

// Numbers start at 1 in outline order, which leaves 0 free for FileId to mean an unknown function.
// They hold only until the outline changes, so they are made anew before each writing.
void CXmlSerializer::NumberFunctionsForOldFormat()
{
    m_oldFormatIds.clear();
    uint64_t number = 0;
    for (const CZupFunction *function : FunctionsInOutlineOrder(m_data.functionHolder))
        m_oldFormatIds.emplace(function->InternalID, ++number);
}

void CXmlSerializer::WriteStoredVersions(CXmlTextWriter &writer) const
{
    const stVersionHistory &history = m_data.versionHistory;
    // The count is used as a bound for the entries, so a value outside the capacity is brought
    // back into it first.
    const int count = std::clamp(history.count, 0, stVersionHistory::kCapacity);
    for (int i = 0; i < count; ++i) {
        const QByteArray xml = history.entries[size_t(i)].xml.toUtf8();
        // The text is already XML and goes out unescaped; escaping it would turn the elements into
        // character data.
        writer.Raw(std::string_view(xml.constData(), size_t(xml.size())));
    }
}

// Opens the root and leaves it open: the caller adds the documents and ends the element.
// StoreFileBytes uses it too, so that its count follows what is really written.
static void StartRoot(CXmlTextWriter &writer, const QString &version, int documentVersion)
{
    writer.Raw(kDeclaration);
    writer.StartElement("Zup");
    SetAttribute(writer, "Version", version, false);
    SetIntAttribute(writer, "DocumentVersion", documentVersion, true);
}

void CXmlSerializer::WriteDocumentTo(CXmlTextWriter &writer)
{
    // The older format is read back through "FunctionHolder" as well, so every
    // reference to a unit function goes through the same renumbering.
    if (m_oldFormat)
        NumberFunctionsForOldFormat();
    // The root carries the last number given out: with a next number of 4 it says 3.
    StartRoot(writer, m_oldFormat ? QString::fromLatin1(kOldFormatVersion) : CurrentFormatVersion(),
              m_data.versionHistory.nextNumber - 1);
    // The working document comes before the stored versions. The reader finds it by its missing
    // number, not by its place.
    WriteDocumentBody(*this, writer);
    WriteStoredVersions(writer);
    writer.EndElement();
}

bool CXmlSerializer::WriteDocumentTo(QIODevice &device)
{
    CXmlTextWriter writer(&device);
    WriteDocumentTo(writer);
    return writer.Finish();
}

// Without a device the writer gathers the text in its buffer, so the whole document is held in
// memory, and for a moment twice.
QByteArray CXmlSerializer::DocumentText()
{
    CXmlTextWriter writer;
    WriteDocumentTo(writer);
    return QByteArray::fromStdString(writer.Buffer());
}

// Writes the file through SaveFileAtomically, which asks beforeReplace once the new content is
// written and before it takes the place of the old. A no at that point leaves the old file
// standing.
bool CXmlSerializer::Save(const QString &path, const std::function<bool(QIODevice &)> &write)
{
    // The reader would refuse the file: the one on disk stays as it was.
    if (const QString refusal = m_data.functionHolder.TreeLimitRefusal(); !refusal.isEmpty()) {
        m_errorString = refusal;
        ShowMessage(m_errorString, CCoreServices::Icon::Error);
        return false;
    }
    // Both are set by the callback and read after the failure to find its cause, so the traces of
    // an earlier save must go first.
    m_withdrawn = false;
    m_tooLargeBytes = 0;
    const auto beforeReplace = [this](int fd) {
        // The size is measured on the finished file, since the writer streams the document and
        // nobody knows its length beforehand.
        if (const int64_t bytes = WrittenFileBytes(fd); bytes > m_largestFile) {
            m_tooLargeBytes = bytes;
            return false;
        }
        if (m_beforeReplace && !m_beforeReplace(fd))
            return false;
        // Asked last, after the steps that may take time, so the answer is as fresh as possible
        // when the file is replaced.
        m_withdrawn = m_replaceCheck && !m_replaceCheck();
        return !m_withdrawn;
    };
    QString reason;
    if (SaveFileAtomically(path, write, &reason, beforeReplace))
        return true;
    if (m_tooLargeBytes > 0) {
        RefuseLargeFile(m_tooLargeBytes);
        return false;
    }
    // A save that was called off is no error: it returns false with an empty text and shows no
    // message.
    if (m_withdrawn) {
        m_errorString.clear();
        return false;
    }
    // The message names the file the user knows when one was set, which may differ from the path
    // written to.
    const QString name = m_fileName.isEmpty() ? path : m_fileName;
    m_errorString = FillPlaceholders(GetMessageCatalog().FileCannotWrite(), {name});
    if (!reason.isEmpty())
        m_errorString += QLatin1Char('\n') + reason;
    ShowMessage(m_errorString, CCoreServices::Icon::Error);
    return false;
}

void CXmlSerializer::RefuseLargeFile(int64_t bytes)
{
    constexpr int64_t kBytesPerMegabyte = 1024 * 1024;
    const auto megabytes = [](int64_t count) {
        // Rounded up, so that a file just over the limit does not show the same number as the
        // limit: one byte more than 100 megabytes reads as 101 against 100.
        return QString::number((count + kBytesPerMegabyte - 1) / kBytesPerMegabyte);
    };
    m_errorString = GetMessageCatalog().FileWouldExceedReadLimit(megabytes(bytes), megabytes(m_largestFile));
    ShowMessage(m_errorString, CCoreServices::Icon::Error);
}

// Adds up what the save in WriteDocumentAsNewVersion will write, without writing it: the root, the
// new document and the stored versions. A change to what goes into that file has to be made here
// too.
int64_t CXmlSerializer::StoreFileBytes(size_t newDocumentBytes, int number) const
{
    CXmlTextWriter root;
    StartRoot(root, CurrentFormatVersion(), number);
    // Stands for the content between the tags, so that the root is measured as it looks around its
    // documents and not as an empty element.
    root.Raw("");
    root.EndElement();
    int64_t bytes = int64_t(root.Buffer().size()) + int64_t(newDocumentBytes);
    const stVersionHistory &history = m_data.versionHistory;
    const int count = std::clamp(history.count, 0, stVersionHistory::kCapacity);
    for (int i = 0; i < count; ++i)
        bytes += Utf8ByteCount(history.entries[size_t(i)].xml);
    return bytes;
}

bool CXmlSerializer::WriteDocument(const QString &path)
{
    try {
        return Save(path, [this](QIODevice &device) { return WriteDocumentTo(device); });
    } catch (const std::bad_alloc &) {
        m_errorString = FileErrorMessage(kOutOfMemory, GetMessageCatalog().OutOfMemory());
        ShowMessage(m_errorString, CCoreServices::Icon::Error);
        return false;
    }
}

// Stores the present state as a further numbered version: the file gets the stored versions and
// then the new one, without an unnumbered working document. The history in memory changes only
// after the file was saved.
bool CXmlSerializer::WriteDocumentAsNewVersion(const QString &path, const stVersionRecord &record)
{
    stVersionHistory &history = m_data.versionHistory;
    // The new entry goes to the place at count, so a full history has none left. This case returns
    // without a message, and the caller has to see to it beforehand.
    if (history.count < 0 || history.count >= stVersionHistory::kCapacity)
        return false;
    const int number = history.nextNumber;
    // Numbering cannot go on past the largest int, and repeating a number
    // would open the wrong version.
    if (number >= kLargestVersionNumber) {
        m_errorString = GetMessageCatalog().VersionNumbersUsedUp();
        ShowMessage(m_errorString, CCoreServices::Icon::Error);
        return false;
    }
    if (m_oldFormat)
        NumberFunctionsForOldFormat();
    try {
        // Built in memory once and used three times: for the size check, for the file and for the
        // history entry, so that entry and file hold the same text.
        CXmlTextWriter newDocument;
        WriteDocumentBody(*this, newDocument, &record, number);
        // Every store writes the whole file again: one that the next open would
        // refuse is not begun.
        if (const int64_t bytes = StoreFileBytes(newDocument.Buffer().size(), number); bytes > m_largestFile) {
            RefuseLargeFile(bytes);
            return false;
        }
        const bool saved = Save(path, [&](QIODevice &device) {
            CXmlTextWriter writer(&device);
            StartRoot(writer, CurrentFormatVersion(), number);
            WriteStoredVersions(writer);
            // The newest version comes last, because the reader opens the last document when none
            // is without a number.
            writer.Raw(newDocument.Buffer());
            writer.EndElement();
            return writer.Finish();
        });
        if (!saved)
            return false;
        // With three versions held this is the entry at 3. It does not count until the count is
        // raised below, so running out of memory while filling it leaves no half-made version in
        // the history.
        stVersionHistory::Entry &entry = history.entries[size_t(history.count)];
        entry.xml = QString::fromStdString(newDocument.Buffer());
        entry.label = FormatVersionLabel(record.major, record.minor);
        entry.author = record.author;
        entry.time = record.time;
        entry.comment = record.comment;
        entry.number = number;
    } catch (const std::bad_alloc &) {
        return false;
    }
    ++history.nextNumber;
    ++history.count;
    // The document itself takes on the version it was just stored as.
    m_data.header.Major = uint16_t(record.major);
    m_data.header.Minor = uint16_t(record.minor);
    return true;
}

// Gives 0 for a document without a number, which is why ReadParsed accepts stored numbers only
// from 1.
int CXmlSerializer::StoredVersionNumber(pugi::xml_node document)
{
    return GetXmlIntAttribute(document, "Version", 0);
}

// The rule ReadParsed follows for version 0: the first document without a number, otherwise the
// last one. Both have to change together, or settings would be taken from another document than
// the one that opens.
pugi::xml_node CXmlSerializer::ChooseSourceDocument(pugi::xml_node root)
{
    const CXmlDescendants lookup(root, {"Document"});
    const std::vector<pugi::xml_node> &documents = lookup.All("Document");
    for (pugi::xml_node document : documents) {
        if (!*document.attribute("Version").value())
            return document;
    }
    return documents.empty() ? pugi::xml_node() : documents.back();
}

int CXmlSerializer::ReadEnvironmentFromFile(const QString &path)
{
    QByteArray text;
    const int result = ReadWholeFile(path, text);
    return result == Read ? ReadEnvironmentFromText(std::move(text)) : result;
}

// Goes through the same file checks as a document, but neither looks for unit functions nor
// applies their limits, since only the names are taken.
int CXmlSerializer::ReadMemberNamesFromFile(const QString &path)
{
    QByteArray text;
    const int result = ReadWholeFile(path, text);
    return result == Read ? ReadMemberNamesFromText(std::move(text)) : result;
}

int CXmlSerializer::ReadEnvironmentFromText(QByteArray text)
{
    pugi::xml_document dom;
    pugi::xml_node root;
    // Nothing is cut out of the text later, so the parse may work in place. The text is a
    // parameter and so outlives the parsed document, which points into it.
    const int parsed = Parse(text, dom, root, true);
    if (parsed != Read)
        return parsed;
    const pugi::xml_node document = ChooseSourceDocument(root);
    if (!document) {
        SetReadError(GetMessageCatalog().FileLacksElement(QStringLiteral("Document")));
        return NoDocument;
    }
    // Checked before reading so that a file without settings is refused and the present ones stay
    // as they are.
    if (!FindFirstDescendant(document, "Environment")) {
        SetReadError(GetMessageCatalog().FileHoldsNoSettings());
        return NoSettings;
    }
    ReadEnvironmentOfDocument(*this, document);
    return Read;
}

int CXmlSerializer::ReadMemberNamesFromText(QByteArray text)
{
    pugi::xml_document dom;
    pugi::xml_node root;
    const int parsed = Parse(text, dom, root, true);
    if (parsed != Read)
        return parsed;
    const pugi::xml_node document = ChooseSourceDocument(root);
    if (!document) {
        SetReadError(GetMessageCatalog().FileLacksElement(QStringLiteral("Document")));
        return NoDocument;
    }
    // Unlike missing settings, a missing register is no error: nothing is merged and the result is
    // still Read. The names found are added to those the document has, through MergeMemberNames.
    if (const pugi::xml_node memberNameRegister = FindFirstDescendant(document, "MemberNameRegister"))
        m_data.MergeMemberNames(ReadMemberNameRegister(memberNameRegister));
    return Read;
}
