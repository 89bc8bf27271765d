/*
 * Keeps arguments as text by name and converts them only when read, so a number that does not
 * parse gives the caller's fallback, not a parse error.
 */
#include "bridges/vendorsim/SimOptions.h"

bool CSimOptions::Parse(const QStringList& args, QString& error)
{
    for (const QString& arg : args) {
        if (!arg.startsWith(QStringLiteral("--")) || arg.size() == 2) {
            error = QStringLiteral("not an option: %1").arg(arg);
            return false;
        }
        // Only the first '=' splits: "--a=b=c" stores "b=c" under "a". A repeated name keeps its
        // last value.
        const qsizetype eq = arg.indexOf(u'=');
        if (eq < 0)
            m_values[arg.mid(2)] = QStringLiteral("1");
        else
            m_values[arg.mid(2, eq - 2)] = arg.mid(eq + 1);
    }
    return true;
}

int CSimOptions::Int(const QString& name, int fallback) const
{
    bool ok = false;
    const int v = m_values.value(name).toInt(&ok);
    return ok ? v : fallback;
}

QString CSimOptions::Text(const QString& name, const QString& fallback) const
{
    return m_values.value(name, fallback);
}

QList<int> CSimOptions::Ints(const QString& name) const
{
    QList<int> out;
    for (const QString& part : m_values.value(name).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int v = part.trimmed().toInt(&ok);
        // Pieces that are not integers are left out: "501,x,502" gives 501 and 502.
        if (ok) out << v;
    }
    return out;
}
