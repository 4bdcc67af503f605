#pragma once

#include <QLatin1String>
#include <QStringList>
#include <QtGlobal>

// Collects, while it lives, the debugger-output lines of term lookups
// ("CMessageSettings::GetEntry: <value name> is empty." and "... contains the %
// symbol."). With every term set to a text holding "%", each lookup leaves one line
// naming the entry it read.
class CTermTraceCapture
{
  public:
    CTermTraceCapture()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&Record);
    }
    ~CTermTraceCapture() { qInstallMessageHandler(m_previous); }
    CTermTraceCapture(const CTermTraceCapture &) = delete;
    CTermTraceCapture &operator=(const CTermTraceCapture &) = delete;

    const QStringList &Lines() const { return s_lines; }
    void Clear() { s_lines.clear(); }

  private:
    static void Record(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        if (QLatin1String(context.category) == QLatin1String("zup.catalogue.terms"))
            s_lines.append(message);
    }

    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};
