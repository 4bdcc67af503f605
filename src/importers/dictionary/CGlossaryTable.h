#pragma once

#include "platform/core/CTranslationDictionary.h"

#include <QString>

#include <array>
#include <optional>

// The glossary of the translation dictionary (抽象化テーブル): a source text
// with its meaning and function in Japanese and English. The source text is
// stored in four pieces of at most 255 units: 原文, 拡張1, 拡張2, 拡張3.
class CGlossaryTable
{
  public:
    static constexpr int kPieceLength = 255;
    static constexpr int kPieceCount = 4;
    static constexpr int kSourceLength = kPieceLength * kPieceCount;
    using Pieces = std::array<QString, kPieceCount>;

    struct stEntry
    {
        QString meaningJa;
        QString meaningEn;
        QString functionJa;
        QString functionEn;
    };

    // The four pieces of a source text; a piece never ends inside a surrogate
    // pair. Nothing when the text does not fit.
    static std::optional<Pieces> Split(const QString &sourceText);
    // The stored pieces of a listed row; a NULL reads as empty.
    static Pieces PiecesOfRow(const CTranslationDictionary::Rows &rows, qsizetype row);
    // The source text of a listed row, its pieces joined.
    static QString SourceTextOfRow(const CTranslationDictionary::Rows &rows, qsizetype row);

    explicit CGlossaryTable(CTranslationDictionary &dictionary) : m_dictionary(dictionary) {}

    bool List(CTranslationDictionary::Rows &rows);
    // Whether a row holds exactly these pieces; false on an error.
    bool Exists(const Pieces &pieces, bool &exists);
    bool Add(const Pieces &pieces, const stEntry &entry);
    // Change or delete the row whose four stored pieces are `selected`.
    bool Replace(const Pieces &selected, const Pieces &pieces, const stEntry &entry);
    bool Delete(const Pieces &selected);

  private:
    CTranslationDictionary &m_dictionary;
};
