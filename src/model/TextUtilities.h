#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <set>
#include <span>

// The texts in ascending order separated by ", ".
QString JoinStringSet(const std::set<QString> &texts);

// The number of characters the user sees counted: a surrogate pair is one.
qsizetype CharacterCount(QStringView text);
// Percentage 0..100 of agreement between two names for the similar-name search:
// 0 when they share fewer than half their characters, else (L - distance) * 100 / L
// with L the larger length in characters; 100 for two empty texts.
uint32_t ComputeTextSimilarity(const QString &a, const QString &b);
// Number of characters of b, each occurrence counted, that occur anywhere in a.
int CommonCharacterCount(const QString &a, const QString &b);
// Levenshtein distance: insertions, deletions and substitutions of one character, each cost 1.
int EditDistance(const QString &a, const QString &b);

// A text that serves as a file name on every platform: no leading dots, no reserved or
// control characters, no trailing dots or spaces, and at most 247 bytes in UTF-8, so that
// an extension still fits the 255 bytes a file name may hold.
QString MakeSafeFileName(const QString &text);
// The default path of an output file next to the document: the document path without
// ".zup" (and without "." + extension), a space and the name, then "." + extension.
// For an unsaved document (empty path) the name goes into the current directory.
QString BuildOutputFileName(const QString &documentPath, const QString &name, const QString &extension);

// The text as a single-line field holds it (names, keywords, particles, terms, labels,
// prefixes, requirement ids, quantifier words): line breaks and tabs at either end are cut,
// each run of them inside becomes one blank, and every other control character is
// removed. Every way text comes into such a field (typed, pasted, imported, read from a
// document or the settings) goes through it before the value is checked.
QString CleanSingleLine(const QString &text);

// A name from outside (a file system, another tool) made fit for one line of the
// logic: each control character and line or paragraph separator is shown by its
// picture (U+2400 block, "␤" for the separators; the other C1 controls, which have
// none, by "�") instead of being kept.
QString ShowControlCharacters(const QString &text);

// True when the text holds one of ";<>[]{}".
bool ContainsNotationSymbol(const QString &text);

// Fills the printf-style placeholders "%s", "%d" and "%u" of a message in order with the
// given texts; "%%" gives one "%". Placeholders beyond the texts stay as they are.
QString FillPlaceholders(const QString &format, const QStringList &values);
// The same over views of the texts, for a caller that fills many messages.
QString FillPlaceholders(QStringView format, std::span<const QStringView> values);

// The integer at the start of a text as the document files write them: leading blanks,
// an optional sign, then digits up to the first other character; no digits give 0 and
// values beyond the 32-bit range stop at its ends.
int32_t ParseLenientInt(QStringView text);

// The text with every one of the character replaced by the replacement, in one pass:
// QString::replace moves the rest of the text again for each batch of replacements that
// lengthen it, which grows with the square of a large text.
QString ReplacedEverywhere(QStringView text, QChar character, QStringView replacement);
// Every line feed as carriage return and line feed, as text files of other tools end their lines.
QString WithCrLf(QStringView text);

// The first `capacity` UTF-16 units of the text, one fewer when the cut would
// fall between the two halves of a surrogate pair.
QString CutToField(const QString &text, int capacity);
// The whole text in pieces of at most `capacity` units, cut as CutToField cuts; an
// empty text is one empty piece.
QStringList SplitIntoFields(const QString &text, int capacity);
