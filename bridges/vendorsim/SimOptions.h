#pragma once
// orvix-vendorsim's options: "--name=value" (or "--name" for 1), kept by name so that each
// service reads the knobs of its own. Shared knobs:
//   --port       the loopback port to listen on (0: any; the port is printed)
//   --seed       the seed of every generated value (the same seed, the same data)
//   --rate       quote updates a second per subscribed symbol (0: none but images)
//   --churn      book row changes a second per book
//   --bars       bars of a chart history
//   --status     the connection statuses sent after a login, comma-separated, e.g. 501,502
//   --big-events 1: events carry a text past 32 KiB
//   --silent     1: a connection is accepted and never answered
#include <QMap>
#include <QString>
#include <QStringList>

class CSimOptions {
public:
    // False, with the fault in error, for an argument of another form.
    bool Parse(const QStringList& args, QString& error);
    void Set(const QString& name, const QString& value) { m_values[name] = value; }

    int Int(const QString& name, int fallback) const;
    QString Text(const QString& name, const QString& fallback = QString()) const;
    QList<int> Ints(const QString& name) const;
    bool Has(const QString& name) const { return m_values.contains(name); }

private:
    QMap<QString, QString> m_values;
};
