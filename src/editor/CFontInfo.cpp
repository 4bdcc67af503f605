/*
 * Keeps the installed faces as entries in the order given and as a sorted list of distinct names,
 * and fills combo boxes with faces and sizes. Both lists are empty until EnumerateFaces runs. The
 * recent faces live outside the class, so instances share them.
 */
#include "editor/CFontInfo.h"

#include "catalogue/CMessageCatalog.h"
#include "docfile/RecentFontFaces.h"
#include "model/stLogicLine.h"

#include <QCollator>
#include <QComboBox>
#include <QFontDatabase>

#include <algorithm>
#include <set>

CFontInfo::CFontInfo()
{
    RefreshHoldText();
}

void CFontInfo::RefreshHoldText()
{
    m_holdText = GetMessageCatalog().Hold();
}

bool CFontInfo::EnumerateFaces()
{
    const bool ok = EnumerateFaces(QFontDatabase::families());
    // The flags are set after the call, because it rebuilds the entries with both at 0.
    for (stFontFaceEntry &entry : m_entries) {
        entry.PitchAndFamily = QFontDatabase::isFixedPitch(entry.FaceName) ? 1 : 0;
        entry.NotTrueType = QFontDatabase::isSmoothlyScalable(entry.FaceName) ? 0 : 1;
    }
    return ok;
}

bool CFontInfo::EnumerateFaces(const QStringList &families)
{
    m_entries.clear();
    m_faceNames.clear();
    // The set drops repeated names, while m_entries keeps them, so the entries can outnumber the
    // names.
    std::set<QString> distinct;
    for (const QString &family : families) {
        if (family.isEmpty() || family.startsWith(u'@'))
            continue;
        stFontFaceEntry entry;
        entry.FaceName = family;
        m_entries.push_back(entry);
        distinct.insert(family);
    }
    for (const QString &name : distinct)
        m_faceNames.append(name);
    QCollator collator;
    std::sort(m_faceNames.begin(), m_faceNames.end(),
              [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    m_enumerated = true;
    return true;
}

int CFontInfo::FindFace(const QString &face) const
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].FaceName == face)
            return int(i);
    }
    return -1;
}

QString CFontInfo::GetDefaultFace(const QString &face) const
{
    if (!face.isEmpty() && FindFace(face) >= 0)
        return face;
    return GetDefaultFontFace();
}

void CFontInfo::AddRecentFace(const QString &face)
{
    QStringList &recent = GetRecentFontFaces();
    // Removing first moves a known face to the front instead of repeating it: with A, B, C, D,
    // choosing C gives C, A, B, D, and choosing E then drops D.
    recent.removeAll(face);
    recent.prepend(face);
    while (recent.size() > kMaxRecentFaces)
        recent.removeLast();
}

const QStringList &CFontInfo::RecentFaces() const
{
    return GetRecentFontFaces();
}

void CFontInfo::FillFaceCombo(QComboBox *combo) const
{
    combo->clear();
    // Row 0 is the hold text, so face name i stands in row i + 1.
    combo->addItem(m_holdText);
    combo->addItems(m_faceNames);
}

CFontInfo &GetFontInfo()
{
    static CFontInfo info;
    return info;
}

QString FormatFontSize(int tenths)
{
    // 105 gives "10.5", 80 gives "8".
    if (tenths % 10 != 0)
        return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
    return QString::number(tenths / 10);
}

void FillFontSizeCombo(QComboBox *combo, const std::vector<int> &sizes)
{
    combo->clear();
    for (const int size : sizes)
        combo->addItem(FormatFontSize(size));
}
