/*
 * Declares the tree that a logic text is read into, the parsers that build it and the result type
 * they share. A stream holds constructs in text order, and a block construct holds the streams of
 * its bodies, so the nesting of the text becomes the nesting of the objects. Calling ToLogicLines
 * on the outermost stream with depth 0 flattens the tree again. Text is copied into the
 * constructs, so the tree does not depend on the text it was read from.
 */
#pragma once

#include "model/stLogicStatement.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The constructs of a logic text: one line per logic line, a block read whole from
// its opening line to its closing line. Objects are made once by their parser and
// never changed.

struct JamaParserStream;
using JamaStreamPtr = std::shared_ptr<const JamaParserStream>;
using JamaStatements = std::vector<stLogicStatement>;

// One construct that can stand anywhere in a sequence. ToLogicLines gives all its lines, for a
// block also those of its bodies and its closing line, with depth as the level of the opening
// line.
class JamaParserEntity
{
  public:
    virtual JamaStatements ToLogicLines(int64_t depth) const = 0;

  protected:
    // Protected and not virtual, so nobody can delete through the base. The shared pointers are
    // made for the concrete type and remember how to destroy it; keep creating entities that way.
    ~JamaParserEntity() = default;
};

using JamaEntityPtr = std::shared_ptr<const JamaParserEntity>;

// The four texts of a condition or action: <member>middle{state}end.
struct JamaFourTexts
{
    QString member;
    QString middle;
    QString state;
    QString end;
};

struct JamaParserStream
{
    // In text order. Filled while ParseSequence builds the stream, which is afterwards shared as
    // const.
    std::vector<JamaEntityPtr> entities;
    JamaStatements ToLogicLines(int64_t depth) const;
};

class JamaParserDo final : public JamaParserEntity
{
  public:
    explicit JamaParserDo(JamaFourTexts texts) : texts(std::move(texts)) {}
    JamaStatements ToLogicLines(int64_t depth) const override;
    const JamaFourTexts texts;
};

class JamaParserFn final : public JamaParserEntity
{
  public:
    explicit JamaParserFn(QString name) : name(std::move(name)) {}
    JamaStatements ToLogicLines(int64_t depth) const override;
    const QString name;
};

class JamaParserComment final : public JamaParserEntity
{
  public:
    explicit JamaParserComment(QString text) : text(std::move(text)) {}
    JamaStatements ToLogicLines(int64_t depth) const override;
    const QString text;
};

class JamaParserLineFeed final : public JamaParserEntity
{
  public:
    JamaStatements ToLogicLines(int64_t depth) const override;
};

class JamaParserDoNothing final : public JamaParserEntity
{
  public:
    JamaStatements ToLogicLines(int64_t depth) const override;
};

class JamaParserExitlp final : public JamaParserEntity
{
  public:
    JamaStatements ToLogicLines(int64_t depth) const override;
};

class JamaParserIf final : public JamaParserEntity
{
  public:
    // In the initialisers the name outside the brackets is the member and the one inside the
    // parameter, which is moved from; the body must not use the parameters any more.
    JamaParserIf(JamaFourTexts texts, JamaStreamPtr thenStream, JamaStreamPtr elseStream)
        : texts(std::move(texts)), thenStream(std::move(thenStream)), elseStream(std::move(elseStream))
    {
    }
    JamaStatements ToLogicLines(int64_t depth) const override;
    const JamaFourTexts texts;
    const JamaStreamPtr thenStream;
    const JamaStreamPtr elseStream;
};

// Not an entity, because a case may stand only directly inside a switch. It is held there by
// value, and ParseConstruct does not know it.
struct JamaParserCase
{
    QString state;
    QString end;
    JamaStreamPtr body;
    JamaStatements ToLogicLines(int64_t depth) const;
};

class JamaParserSwitch final : public JamaParserEntity
{
  public:
    JamaParserSwitch(QString member, QString end, std::vector<JamaParserCase> cases, JamaStreamPtr elsw)
        : member(std::move(member)), end(std::move(end)), cases(std::move(cases)), elswStream(std::move(elsw))
    {
    }
    JamaStatements ToLogicLines(int64_t depth) const override;
    const QString member;
    const QString end;
    // In text order; may be empty.
    const std::vector<JamaParserCase> cases;
    // The lines below elsw. The parser sets it even when there are none, as an empty stream.
    const JamaStreamPtr elswStream;
};

class JamaParserLoop final : public JamaParserEntity
{
  public:
    explicit JamaParserLoop(JamaStreamPtr body) : body(std::move(body)) {}
    JamaStatements ToLogicLines(int64_t depth) const override;
    const JamaStreamPtr body;
};

class JamaParserWhile final : public JamaParserEntity
{
  public:
    JamaParserWhile(JamaFourTexts texts, JamaStreamPtr body) : texts(std::move(texts)), body(std::move(body))
    {
    }
    JamaStatements ToLogicLines(int64_t depth) const override;
    const JamaFourTexts texts;
    const JamaStreamPtr body;
};

class JamaParserFor final : public JamaParserEntity
{
  public:
    // Three groups of four texts: member, middle, state and end of each group in turn.
    static constexpr int TextCount = 12;
    JamaParserFor(std::array<QString, TextCount> texts, JamaStreamPtr body)
        : texts(std::move(texts)), body(std::move(body))
    {
    }
    JamaStatements ToLogicLines(int64_t depth) const override;
    const std::array<QString, TextCount> texts;
    const JamaStreamPtr body;
};

// What a parse gives: whether it matched, the characters it matched from its start
// position, and the construct when it matched.
template <typename T> struct JamaParse
{
    // Test this first: an empty sequence or an empty text part is matched with consumed 0, the
    // same count as a failure.
    bool matched = false;
    // A caller adds this to its own position to go on behind the match.
    qsizetype consumed = 0;
    T construct{};
};

using JamaEntityParse = JamaParse<JamaEntityPtr>;

// Blocks nested deeper than this are not read, so that a hostile text cannot
// exhaust the stack; the editor's logic never comes near it.
inline constexpr int JamaMaxBlockNesting = 200;

bool IsPartDelimiter(QChar c);
JamaParse<bool> MatchLiteral(QStringView text, qsizetype position, QStringView literal);
JamaParse<bool> SkipBlanks(QStringView text, qsizetype position);
JamaParse<QString> ReadTextPart(QStringView text, qsizetype position);

JamaEntityParse ParseDo(QStringView text, qsizetype position);
JamaEntityParse ParseFn(QStringView text, qsizetype position);
// Nesting is the number of blocks around the position. The default is for outermost calls; code
// that reads a body must pass its own nesting plus one, or the limit would not take hold.
JamaEntityParse ParseIf(QStringView text, qsizetype position, int nesting = 0);
JamaEntityParse ParseComment(QStringView text, qsizetype position);
JamaEntityParse ParseLineFeed(QStringView text, qsizetype position);
JamaEntityParse ParseSwitch(QStringView text, qsizetype position, int nesting = 0);
JamaEntityParse ParseDoNothing(QStringView text, qsizetype position);
JamaEntityParse ParseExitlp(QStringView text, qsizetype position);
JamaEntityParse ParseLoop(QStringView text, qsizetype position, int nesting = 0);
JamaEntityParse ParseWhile(QStringView text, qsizetype position, int nesting = 0);
JamaEntityParse ParseFor(QStringView text, qsizetype position, int nesting = 0);
JamaParse<JamaParserCase> ParseCase(QStringView text, qsizetype position, int nesting = 0);
JamaEntityParse ParseConstruct(QStringView text, qsizetype position, int nesting = 0);
// Reads as many constructs as fit, and unlike the parsers of single constructs it does not fail:
// compare consumed with the length of the text to learn whether all was read.
JamaParse<JamaStreamPtr> ParseSequence(QStringView text, qsizetype position, int nesting = 0);
