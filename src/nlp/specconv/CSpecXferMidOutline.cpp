/*
 * Turns numbered lines of a plain text into tagged outline blocks, then orders those blocks and
 * fills gaps in their numbering. BuildOutline goes first and its result is the input of
 * CompleteOutline, which splits the entry lines again with SplitHeading and the same blank
 * setting. Numbers are compared as lists of integers, so "01.2" and "1.2." are one number.
 */
#include "nlp/specconv/CSpecXferMidOutline.h"

#include "nlp/analyser/CStepHost.h"
#include "nlp/analyser/CTaggedText.h"

#include <QSet>

#include <algorithm>

namespace {
constexpr int kMaxComponentValue = 999999999;

// The ideographic space counts, the tab does not: a line indented with a tab gets no number and so
// is no heading.
bool IsBlank(QChar c)
{
    return c == u' ' || c == QChar(0x3000);
}

// Gives one spelling per number, 1 and 2 as "1.2.", which serves both as the key for duplicates
// and as the entry line of a filled number.
QString NormalisedNumber(const QList<int> &components)
{
    QString number;
    for (int value : components)
        number += QString::number(value) + u'.';
    return number;
}
} // namespace

// Reads the number up to the first character that is neither digit nor point, with full-width
// forms turned into ASCII. With deleteTitleBlanks "１．２ 概要" gives Number "1.2." and Title "概要";
// without it the title keeps its leading space.
stSpecHeading CSpecXferMidOutline::SplitHeading(const QString &line, bool deleteTitleBlanks)
{
    stSpecHeading heading;
    qsizetype i = 0;
    while (i < line.size() && IsBlank(line[i]))
        ++i;
    for (; i < line.size(); ++i) {
        const char16_t c = line[i].unicode();
        if (c == u'.' || c == u'．')
            heading.Number += u'.';
        else if (c >= u'0' && c <= u'9')
            heading.Number += QChar(c);
        else if (c >= u'０' && c <= u'９')
            heading.Number += QChar(u'0' + (c - u'０'));
        else
            break;
    }
    if (deleteTitleBlanks) {
        while (i < line.size() && (IsBlank(line[i]) || line[i] == u'\t'))
            ++i;
    }
    heading.Title = line.mid(i);
    if (!heading.Number.isEmpty() && !heading.Number.endsWith(u'.'))
        heading.Number += u'.';
    // A title ending in a full stop marks a numbered sentence, not a heading. A bare number is no
    // heading either, though its Number stays filled in.
    heading.IsHeading = !heading.Number.isEmpty() && heading.Number.front().isDigit() &&
                        !heading.Title.isEmpty() && !QStringView(u".。．").contains(heading.Title.back());
    return heading;
}

// Empty parts are skipped, so "1..2." gives 1, 2; an empty number gives an empty list, while "0."
// gives a single 0.
QList<int> CSpecXferMidOutline::NumberComponents(const QString &number)
{
    QList<int> components;
    for (QStringView part : QStringView(number).split(u'.', Qt::SkipEmptyParts)) {
        int value = 0;
        for (QChar c : part) {
            if (!c.isDigit())
                break;
            value = std::min(kMaxComponentValue, value * 10 + c.digitValue());
        }
        components.append(value);
    }
    return components;
}

bool CSpecXferMidOutline::BuildOutline(const QStringList &description, QStringList &outline)
{
    m_host.SetStatus(QStringLiteral("目次を中間書式に変換する処理を開始しました。"));
    bool sectionOpen = false;
    bool anySection = false;
    QStringList buffer;
    // Ends the source block and, for the logic step, repeats its text behind the end tag. With
    // both flags a line thus appears twice: once as source to keep, once as text to convert.
    auto closeSection = [&] {
        if (!sectionOpen)
            return;
        if (ContentFlag)
            outline.append(TaggedText::kSourceEnd);
        if (LogicFlag)
            outline.append(buffer);
        buffer.clear();
        sectionOpen = false;
    };
    auto openSection = [&](const QString &entry) {
        closeSection();
        outline << TaggedText::kOutlineBegin << entry << TaggedText::kOutlineEnd;
        anySection = true;
        // A section counts as open only with ContentFlag. With LogicFlag alone the text goes
        // straight to the outline and needs neither end tag nor buffer.
        if (ContentFlag) {
            outline.append(TaggedText::kSourceBegin);
            sectionOpen = true;
        }
    };
    const int total = int(description.size());
    for (int n = 0; n < total; ++n) {
        if (m_host.TakeStopRequest()) {
            m_host.SetStatus(QStringLiteral("目次を中間書式に変換する処理を中止しました。"));
            return false;
        }
        m_host.SetProgress(int(float(n + 1) * 100 / float(total)));
        const QString &line = description[n];
        const stSpecHeading heading = SplitHeading(line, m_deleteTitleBlanks);
        if (heading.IsHeading) {
            openSection(heading.Number + heading.Title);
            continue;
        }
        // With neither flag only the headings are wanted.
        if (!ContentFlag && !LogicFlag)
            continue;
        // Text in front of the first heading belongs to the root, not to the first heading.
        if (!anySection && !line.isEmpty())
            openSection(QStringLiteral("0.") + RootTitle);
        outline.append(line);
        if (sectionOpen)
            buffer.append(line);
    }
    // No heading follows the last section, so it is closed here.
    closeSection();
    m_host.SetStatus(QStringLiteral("目次を中間書式に変換する処理を終了しました。"));
    return true;
}

// Lists the parents and earlier siblings a number implies, itself included: "2.3." gives 1., 2.,
// 2.1., 2.2. and 2.3. Zero components are passed over, so "0." gives nothing.
QStringList CSpecXferMidOutline::ExpandNumber(const QString &number)
{
    QStringList produced;
    QString prefix;
    for (int value : NumberComponents(number)) {
        if (value == 0)
            continue;
        const int missing = value - 1;
        // For "500." 499 numbers are missing: 1. to 99. are filled, the rest is reported, and 500.
        // itself still follows.
        if (missing > kMaxFilledNumbers)
            m_host.Report(QStringLiteral("目次番号%1の前に欠けている番号が%2個あるため、%3個だけ補いました。")
                              .arg(number)
                              .arg(missing)
                              .arg(kMaxFilledNumbers));
        for (int k = 1; k <= std::min(missing, kMaxFilledNumbers); ++k)
            produced.append(prefix + QString::number(k) + u'.');
        prefix += QString::number(value) + u'.';
        produced.append(prefix);
    }
    return produced;
}

QStringList CSpecXferMidOutline::CompleteOutline(const QStringList &outline)
{
    struct stBlock
    {
        QList<int> key;
        QStringList lines; // the heading line and what follows it
    };
    QList<stBlock> blocks;
    QSet<QString> seen;
    QList<QList<int>> numbers;
    // Keeps the first occurrence of a number, so the output loop writes the blocks of a repeated
    // number once, not once per heading.
    auto addNumber = [&](const QString &number) {
        const QList<int> key = NumberComponents(number);
        if (!key.isEmpty() && !seen.contains(NormalisedNumber(key))) {
            seen.insert(NormalisedNumber(key));
            numbers.append(key);
        }
    };
    for (qsizetype i = 0; i < outline.size(); ++i) {
        if (!outline[i].startsWith(TaggedText::kOutlineBegin) || i + 1 >= outline.size()) {
            // Lines before the first block, which can only be blank ones from BuildOutline, are
            // dropped.
            if (!blocks.isEmpty())
                blocks.last().lines.append(outline[i]);
            continue;
        }
        // IsHeading is not asked: the root entry may be "0." without a title and still needs its
        // key.
        const QString number = SplitHeading(outline[i + 1], m_deleteTitleBlanks).Number;
        blocks.append({NumberComponents(number), {}});
        // A number of zeros names the root; it stays a number of its own.
        addNumber(number);
        for (const QString &produced : ExpandNumber(number))
            addNumber(produced);
    }
    if (blocks.isEmpty())
        return {TaggedText::kOutlineBegin, QStringLiteral("0."), TaggedText::kOutlineEnd};
    // Lists compare component by component as integers: 1.2. comes before 1.10., a parent before
    // its children, and the root 0. first.
    std::stable_sort(numbers.begin(), numbers.end());
    QStringList completed;
    for (const QList<int> &key : std::as_const(numbers)) {
        bool found = false;
        // The search goes on after a match, so headings that share a number all stay, in document
        // order.
        for (const stBlock &block : std::as_const(blocks)) {
            if (block.key != key)
                continue;
            completed.append(TaggedText::kOutlineBegin);
            completed.append(block.lines);
            found = true;
        }
        // A filled number gets a block with the number as its entry, without title or text.
        if (!found)
            completed << TaggedText::kOutlineBegin << NormalisedNumber(key) << TaggedText::kOutlineEnd;
    }
    m_host.SetProgress(100);
    return completed;
}
