#pragma once

#include <QUrl>

class QWidget;

// How a link from a document or a setting may be opened.
enum class LinkKind {
    Web,           // http, https and mailto: opened at once
    LocalDocument, // an existing local file that is not a program: opened after the user agrees
    Refused,       // anything else: never opened
};

LinkKind ClassifyLink(const QUrl &url);
// The schemes of the links that may be opened at all (the web's and a local
// file's), in any letter case; a word with another scheme is no link.
bool IsOpenableScheme(const QString &scheme);

// Opens the link through the desktop as its kind allows; true when it was
// handed to the desktop. Without a user interface to ask, only web links open.
bool OpenLinkSafely(const QUrl &url);
