#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <utility>

// The program's settings store under organisation "Kelmar", application "Zup":
// the counterpart of the per-user registry key of the Windows design. The file is read
// once and again only when another writer changed it: a read looks at the file's identity,
// size and times, and what this process writes is kept as written.

// A 32-bit value, or the default when it is missing or not a 32-bit number.
int32_t GetRegistryDword(const QString &valueName, int32_t defaultValue);
bool SetRegistryDword(const QString &valueName, int32_t value);

// A text value, or the default when it is missing, not a text or longer than
// the 65,536-byte buffer the design reads it into.
QString GetRegistryString(const QString &valueName, const QString &defaultValue);
bool SetRegistryString(const QString &valueName, const QString &value);
// Several text values at one look at the file, in the order of the names, each read as
// GetRegistryString reads it.
QStringList GetRegistryStrings(const QList<std::pair<QString, QString>> &namedDefaults);
// Sets several text values and commits them once.
bool SetRegistryStrings(const QList<std::pair<QString, QString>> &namedValues);
// The file that holds these values, for telling the user where a value is set.
QString RegistryFileName();
// Every write puts the whole file anew through the one safe save, under the file's lock:
// a write that cannot be whole (a full disk) fails, leaves the file as it was, and is told
// once, with the reason, until a write succeeds again; the next write tries again.
// A write never waits for the lock: while another process holds it, the values are kept
// (reads here give them) and a thread of the store tries the lock now and then, writing them
// once it is let go; later values wait behind them. FinishRegistryWrites, as the run ends,
// tells values the lock still held back (StillLocked).
// A settings file whose lock cannot be made (a folder or a FIFO in its place), that cannot
// be read, or that is larger than any settings file the program writes (looked at on every
// read and write, so also when it grows while the program runs), is left alone until the
// store moves to another folder: the program goes on with the defaults, and writes fail at
// once. The handler is told once, on the thread that met it; the reason is given for a write
// that failed.
enum class RegistryTrouble { Locked, Unreadable, TooLarge, NotWritten, StillLocked };
// The largest settings file read.
qint64 RegistryFileLimitBytes();
void SetRegistryTroubleHandler(
    std::function<void(RegistryTrouble trouble, const QString &fileName, const QString &reason)> handler);
// Ends the run's writes: values still kept for the lock get one more try, without waiting;
// false, told as StillLocked, when another process holds the lock still and they are not saved.
bool FinishRegistryWrites();
// Moves the store to another folder (QSettings::setPath of the native format too);
// every thread reads and writes the file there from then on. The program keeps the platform's folder; a test
// gives each session a folder of its own.
void SetRegistryFolder(const QString &folder);

// The folder of the document this process opened or saved last; it comes
// before the stored "DefaultFolder" because another process may have moved
// that value on meanwhile.
void SetLastDocumentFolder(const QString &folder);
// The user's documents folder: the given last folder when not empty, else the
// "DefaultFolder" setting, else the platform's documents location, created
// when missing. Empty when none can be had.
QString GetDocumentsFolder(const QString &lastFolder);
// The same with the folder given to SetLastDocumentFolder.
QString GetDocumentsFolder();
