#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <utility>

// The program's settings store under organisation "Kelmar", application "Zup":
// the counterpart of the per-user registry key of the Windows design.

// A 32-bit value, or the default when it is missing or not a 32-bit number.
int32_t GetRegistryDword(const QString &valueName, int32_t defaultValue);
bool SetRegistryDword(const QString &valueName, int32_t value);

// A text value, or the default when it is missing, not a text or longer than
// the 65,536-byte buffer the design reads it into.
QString GetRegistryString(const QString &valueName, const QString &defaultValue);
bool SetRegistryString(const QString &valueName, const QString &value);
// Sets several text values and commits them once.
bool SetRegistryStrings(const QList<std::pair<QString, QString>> &namedValues);

// The user's documents folder: the "DefaultFolder" setting when present,
// else the platform's documents location.
QString GetDocumentsFolder();
