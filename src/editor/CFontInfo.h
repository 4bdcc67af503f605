#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class QComboBox;

// One enumerated face.
struct stFontFaceEntry
{
    uint8_t CharSet = 0;
    uint8_t PitchAndFamily = 0; // 1 for a fixed-pitch face
    QString FaceName;
    uint8_t NotTrueType = 0; // 1 for a face that does not scale
};

// The installed font faces, the faces chosen recently and the "(Hold)" text of
// the font controls. The application has one (GetFontInfo); the main frame fills it.
class CFontInfo
{
  public:
    CFontInfo();
    virtual ~CFontInfo() = default;

    // Fills the entries and the sorted face names from the font database; faces
    // for vertical writing ("@") are left out.
    bool EnumerateFaces();
    // The same from a list of families, as the font database would give them.
    bool EnumerateFaces(const QStringList &families);
    bool IsEnumerated() const { return m_enumerated; }

    // Index of the first entry of exactly that name (case included), or -1.
    int FindFace(const QString &face) const;
    // The face when it is installed, else the stored default face
    // (GetDefaultFontFace), which the display maps to an installed one.
    QString GetDefaultFace(const QString &face = QString()) const;
    // Puts the face first among the recent faces; at most four are kept.
    void AddRecentFace(const QString &face);
    // The recent faces are the process's, kept in GetRecentFontFaces().
    const QStringList &RecentFaces() const;

    const QStringList &FaceNames() const { return m_faceNames; }
    const std::vector<stFontFaceEntry> &Entries() const { return m_entries; }
    int Count() const { return int(m_entries.size()); }
    const QString &HoldText() const { return m_holdText; }
    void RefreshHoldText();

    // "(Hold)" and every face name.
    void FillFaceCombo(QComboBox *combo) const;

  private:
    std::vector<stFontFaceEntry> m_entries;
    QStringList m_faceNames;
    QString m_holdText;
    bool m_enumerated = false;
};

inline constexpr int kMaxRecentFaces = 4;

// The application's font information.
CFontInfo &GetFontInfo();

// "8", "10.5", "72": a size in tenths of a point as the size lists show it.
QString FormatFontSize(int tenths);
// Empties the combo box and adds the sizes (tenths of a point).
void FillFontSizeCombo(QComboBox *combo, const std::vector<int> &sizes);
