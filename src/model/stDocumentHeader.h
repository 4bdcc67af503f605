#pragma once

#include "model/stIndexViewInfo.h"

#include <QString>

#include <array>
#include <cstdint>

// A function window recorded in the document, reopened after loading.
struct stOpenedView
{
    uint64_t FunctionDescriptor = 0;
    int32_t IsSelected = 0;
};

// Identity of the state last read, the document title, the recorded function
// windows and the positions of the index panes.
struct stDocumentHeader
{
    static constexpr int kOpenedViewCapacity = 10;
    static constexpr int kTimeCapacity = 64;
    static constexpr int kAuthorCapacity = 256;
    static constexpr int kCommentCapacity = 1024;
    static constexpr int kTitleCapacity = 256;

    uint16_t Major = 0;
    uint16_t Minor = 0;
    uint16_t Version = 0;
    QString Time;
    QString Author;
    QString Comment;
    QString Title;
    int64_t openedViewCount = 0;
    std::array<stOpenedView, kOpenedViewCapacity> openedViews;
    stIndexViewInfo indexViewInfo;
};

// The stored versions kept inside the document file.
struct stVersionHistory
{
    static constexpr int kCapacity = 10;

    struct Entry
    {
        QString xml;
        QString label;
        QString time;
        QString author;
        QString comment;
        int32_t number = 0;
    };

    int32_t count = 0;
    std::array<Entry, kCapacity> entries;
    int32_t nextNumber = 1;
};
