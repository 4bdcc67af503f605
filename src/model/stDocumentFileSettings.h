#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// Words of the ambiguous-word check and where it looks.
struct stFuzzwordSettings
{
    QStringList words;
    int32_t CKFunction = 1;
    int32_t CKLogic = 1;

    bool operator==(const stFuzzwordSettings &other) const = default;
};

// Layout of decision tables.
struct stTestTableSettings
{
    int32_t IsIdRow = 1;
    int32_t IsDoFirst = 1;
    QString KnowledgeFolder;

    bool operator==(const stTestTableSettings &other) const = default;
};

// Version management on save.
struct stVersionControlSettings
{
    int32_t IsAutoVersion = 0;
    int32_t IsUpdateMajor = 0;
    int32_t IsUpdateMinor = 0;

    bool operator==(const stVersionControlSettings &other) const = default;
};

// Remembered file names of the traceability, attribute and process-matrix
// features, with the rows choice of the process matrix.
struct stTraceFileNames
{
    static constexpr int32_t kDefaultColumnOption = 2;

    QString traceExportFileName;
    QString traceImportFileName;
    QString attributeExportFileName;
    QString attributeImportFileName;
    QString processMatrixFileName;
    int32_t ColumnOption = kDefaultColumnOption;

    bool operator==(const stTraceFileNames &other) const = default;
};

// Names of the process columns of the process matrix and of the effort items.
struct stProcessNames
{
    static constexpr int kCount = 16;
    static constexpr int kNameCapacity = 64;

    stProcessNames();

    std::array<QString, kCount> names;

    bool operator==(const stProcessNames &other) const = default;
};

// Identifier and effort-unit settings; apart from the unit they are only carried.
struct stIDTableSettings
{
    uint8_t No = 0;
    int32_t HalfFlag = 1;
    uint8_t Unit = 1;
    char16_t Separator = u'.';
    int32_t AddSeparatorEndOfId = 0;

    bool operator==(const stIDTableSettings &other) const = default;
};

// Last choices of the whole-document RTF export.
struct stRtfExportSettings
{
    static constexpr int32_t kAllItems = 15;

    QString FileName;
    int32_t Item = kAllItems;
    int32_t Domain = 0;

    bool operator==(const stRtfExportSettings &other) const = default;
};

// Range and file of the explanation export.
struct stContentExportSettings
{
    QString FileName;
    int32_t Domain = 0;

    bool operator==(const stContentExportSettings &other) const = default;
};

// Options and file names of the Japanese specification conversion.
struct stSpecSettings
{
    static constexpr int32_t kDefaultOption = 1;
    static constexpr int32_t kDefaultFunction = 5;
    static constexpr int32_t kDefaultFileOperation = 4;
    // The morphological analyser of a new document: MeCab, found on the search path.
    static constexpr QStringView kDefaultAnalyserProgram = u"mecab";

    stSpecSettings();

    int32_t nCbOption = kDefaultOption;
    int32_t nCbFunction = kDefaultFunction;
    int32_t nRbFunction = kDefaultFileOperation;
    QString strFileInput;
    QString strFileIn;
    QString strFileOut;
    QString strFileExe;

    bool operator==(const stSpecSettings &other) const = default;
};
