#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <map>

class QIODevice;

// Languages of the term store: every term key has one Japanese entry and two
// English entries, singular and plural.
inline constexpr int kLanguageEnglish = 0;
inline constexpr int kLanguageJapanese = 1;
inline constexpr char16_t kNumberSingular[] = u"Singular";
inline constexpr char16_t kNumberPlural[] = u"Plural";

// The key of one term entry: term key, language and number (empty for Japanese).
struct stMessageKey
{
    QString key;
    int language = kLanguageEnglish;
    QString number;

    // The entry's name in the settings store, the terms file and the lookup warnings,
    // e.g. "Message-Function-en-Singular"; a Japanese name ends with "-".
    QString GetValueName() const;
    static QString MakeValueName(QStringView key, int language, QStringView number);

    friend bool operator==(const stMessageKey &, const stMessageKey &) = default;
    friend bool operator<(const stMessageKey &a, const stMessageKey &b);
};

// Key texts compare by their UTF-16 units, then the language, then the number. The
// comparator also takes views so that a lookup never has to build a key.
struct stMessageKeyLess
{
    using is_transparent = void;
    struct View
    {
        QStringView key;
        int language;
        QStringView number;
    };

    static View ViewOf(const stMessageKey &key) { return {key.key, key.language, key.number}; }
    static const View &ViewOf(const View &view) { return view; }
    static bool Less(const View &a, const View &b);

    template <typename A, typename B> bool operator()(const A &a, const B &b) const
    {
        return Less(ViewOf(a), ViewOf(b));
    }
};

// The user-editable vocabulary from which the catalogue builds its messages.
class CMessageSettings
{
  public:
    using Map = std::map<stMessageKey, QString, stMessageKeyLess>;

    CMessageSettings();

    // Sets the key's Japanese, English singular and English plural texts, adding
    // entries that are missing.
    void AddTerm(const QString &key, const QString &japanese, const QString &singular, const QString &plural);
    // Restores the default entries; entries outside the defaults are left as they are.
    void LoadDefaultTerms();

    // The entry's text ready for a message: every "%" removed, empty when the entry
    // is missing. Never changes the store, so worker threads may call it unlocked.
    QString GetEntry(QStringView key, int language, QStringView number) const;
    // True when the store holds the entry, whatever its text; traces nothing.
    bool HasEntry(QStringView key, int language, QStringView number) const;

    // Replaces the text of an existing entry; returns false, changing nothing, when
    // the store has no such entry.
    bool SetText(const stMessageKey &key, const QString &text);

    std::size_t size() const { return m_entries.size(); }
    // Entries in key order; through the non-const iterators texts may be replaced,
    // keys never.
    Map::const_iterator begin() const { return m_entries.begin(); }
    Map::const_iterator end() const { return m_entries.end(); }
    Map::iterator begin() { return m_entries.begin(); }
    Map::iterator end() { return m_entries.end(); }

    friend bool operator==(const CMessageSettings &, const CMessageSettings &) = default;

    // The user's terms in the settings store and in terms files, each entry under its
    // value name (TermPersistence.cpp). Loading replaces only texts of entries the store
    // holds; a value that is missing, not a text or too long leaves the text as it is.
    void LoadTermsFromRegistry();
    // False when the settings store could not take every value.
    bool SaveTermsToRegistry() const;
    // Writes one UTF-8 line "value name=text" per entry in key order, each ended by
    // CR LF; false when a write fails.
    bool ExportTerms(QIODevice &file) const;
    // Reads the bytes of a terms file, "value name=text" lines ended by CR LF or LF, a
    // last line without a line break included, up to an end-of-file byte; a line
    // without "=" and a name that matches no entry are skipped, a later line wins.
    // Returns the number of entries that took a text from the file.
    int ImportTerms(const QByteArray &bytes);
    bool HasNoPercentSign() const;
    void RemovePercentSigns();

  private:
    Map m_entries;
};

bool HasNoPercentSign(const QString &text);
QString RemovePercentSign(QString text);
