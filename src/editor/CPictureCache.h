#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QThreadPool>

// The pictures of contents as they are drawn: each decoded on a worker, at the size it is
// shown and no larger than its own, and kept while the decoded pictures together stay
// within a budget; the one drawn longest ago goes first. A picture is named by its key,
// a digest of its group's bytes.
class CPictureCache : public QObject
{
    Q_OBJECT

  public:
    static CPictureCache &Instance();
    ~CPictureCache() override;

    // The key of a kept group's picture.
    static QByteArray KeyOf(const QByteArray &group);
    // The group's picture decoded at the size in pixels (kept in proportion, no larger than its own);
    // null when it does not decode.
    static QImage Decode(const QByteArray &group, QSize pixels);

    enum class State { Ready, Pending, Failed };
    struct stLookup
    {
        State state = State::Pending;
        QImage image;
    };
    // The picture at that size when it is decoded; otherwise its decoding is started, and
    // Decoded() tells when it is done.
    stLookup Find(const QByteArray &key, const QByteArray &group, QSize pixels);
    // How many bytes the decoded pictures kept take, and whether a decode is still to come.
    qint64 KeptBytes() const { return m_keptBytes; }
    bool HasPending() const { return !m_pending.isEmpty(); }

  Q_SIGNALS:
    void Decoded();

  private:
    CPictureCache();
    struct stEntry
    {
        QImage image;
        bool failed = false;
        quint64 lastUse = 0;
    };
    void Store(const QByteArray &entryKey, const QImage &image);
    void KeepWithinBudget();

    QHash<QByteArray, stEntry> m_entries;
    QSet<QByteArray> m_pending;
    qint64 m_keptBytes = 0;
    quint64 m_uses = 0;
    // One worker: a decode holds a picture's full size for a moment, so one at a time bounds it.
    QThreadPool m_workers;
};
