#include "docfile/CDocumentReadAway.h"

#include "model/CDocumentData.h"
#include "model/CThreadDocumentScope.h"
#include "model/WordUses.h"

#include <QDeadlineTimer>
#include <QThread>

#include <atomic>
#include <utility>

namespace {

// How often the interface thread turns while the worker reads.
constexpr int kReadAwayTurnMs = 20;

// Set up against itself: nothing of the open document reaches it, and the open document keeps
// its lists of unregistered uses until the read one takes its place.
std::unique_ptr<CDocumentData> NewDocumentToRead(bool forOpen)
{
    auto data = std::make_unique<CDocumentData>();
    CWordUses &uses = GetWordUses();
    const QList<CWordUses::stUse> memberUses = uses.UnregisteredMemberUses;
    const QList<CWordUses::stUse> stateUses = uses.UnregisteredStateUses;
    const CThreadDocumentScope bound({data.get(), nullptr});
    if (forOpen)
        data->ResetForReading();
    else
        data->ResetToDefaults();
    uses.UnregisteredMemberUses = memberUses;
    uses.UnregisteredStateUses = stateUses;
    return data;
}

} // namespace

CDocumentReadAway::CDocumentReadAway(bool forOpen) : m_read(NewDocumentToRead(forOpen)), m_serializer(*m_read)
{
}

CDocumentReadAway::~CDocumentReadAway() = default;

std::optional<int> CDocumentReadAway::ReadFile(const QString &path, int version, const Turn &turn)
{
    return ReadAway([this, &path, version] { return m_serializer.ReadDocument(path, version); }, turn);
}

std::optional<int> CDocumentReadAway::ReadText(QByteArray text, const Turn &turn)
{
    return ReadAway([this, &text] { return m_serializer.ReadDocumentText(std::move(text), 0); }, turn);
}

std::optional<int> CDocumentReadAway::ReadAway(const std::function<int()> &read, const Turn &turn)
{
    int result = CXmlSerializer::XmlError;
    std::atomic<bool> givenUp{false};
    const CThreadDocumentScope::stBinding binding{m_read.get(), &m_told};
    const std::unique_ptr<QThread> worker(QThread::create([this, &read, &result, &givenUp, binding] {
        {
            const CThreadDocumentScope bound(binding);
            result = read();
        }
        // A document given up is let go here, while the events go on.
        if (givenUp)
            m_read.reset();
    }));
    worker->start();
    // After a Cancel the worker is let finish while the events go on.
    while (!worker->wait(QDeadlineTimer(kReadAwayTurnMs))) {
        if (!turn())
            givenUp = true;
    }
    if (givenUp)
        return std::nullopt;
    m_told.TellTo(CCoreServices::Instance());
    return result;
}

void CDocumentReadAway::TakeOver(CDocumentData &data)
{
    GetWordUses().ClearDocumentLists();
    data = std::move(*m_read);
}
