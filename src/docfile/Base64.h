#pragma once

#include <QByteArray>

#include <string>
#include <string_view>

// Base64 as the document file stores byte blocks: the RFC 4648 alphabet with
// "=" padding, a CR LF after every 76 characters (19 groups of three bytes).
std::string WriteBase64Text(const char *bytes, size_t size);
std::string WriteBase64Text(const QByteArray &bytes);

// Decodes the text, skipping every character outside the alphabet (line
// breaks, blanks, "=") and stopping at a zero byte.
QByteArray DecodeBase64Text(std::string_view text);
