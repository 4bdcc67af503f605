#include "model/CReleasedRecords.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

namespace {

// Short enough that a slice never makes a wait the user notices.
constexpr qint64 kSliceMs = 10;
// Records destroyed between two looks at the clock.
constexpr int kRecordsPerLook = 64;
// Fewer records than this cost less to destroy than a slice: they go at once, and their
// places are free for the next records.
constexpr size_t kFewRecords = 256;

bool OnApplicationThread(const QObject &object)
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread() &&
           object.thread() == application->thread();
}

} // namespace

void CReleasedRecords::Release(FunctionMap records)
{
    // Elsewhere, and when they are few, the records go with the argument, at once.
    if (records.size() < kFewRecords || !OnApplicationThread(m_turns))
        return;
    if (m_records.empty())
        m_records.swap(records);
    else
        m_records.merge(records);
    Schedule();
}

void CReleasedRecords::Schedule()
{
    if (m_scheduled || m_records.empty())
        return;
    m_scheduled = true;
    QTimer::singleShot(0, &m_turns, [this] { DestroySlice(); });
}

void CReleasedRecords::DestroySlice()
{
    m_scheduled = false;
    QElapsedTimer clock;
    clock.start();
    while (!m_records.empty() && !clock.hasExpired(kSliceMs)) {
        for (int i = 0; i < kRecordsPerLook && !m_records.empty(); ++i)
            m_records.erase(m_records.begin());
    }
    Schedule();
}
