#pragma once
// Texts laid out for drawing (plain QStaticText in one font), kept while they are drawn again: a
// price, a size or a time shown before is laid out once, not on every paint it comes back in. Two
// generations of up to perGeneration texts: when the newer fills it becomes the older and the older
// goes (a text used again moves back to the newer); all go when the font changes. The texts that go
// are freed a few at each later call, not all in the paint that filled the newer generation.
#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QString>

class CLaidOutTexts {
public:
    explicit CLaidOutTexts(qsizetype perGeneration) : m_perGeneration(perGeneration) {}
    // The text laid out in the font; the reference holds until the next call.
    const QStaticText& Get(const QString& text, const QFont& font);

private:
    void FreeSome();

    QHash<QString, QStaticText> m_recent, m_before, m_going;
    QHash<QString, QStaticText>::iterator m_goingAt;
    QFont m_font;
    qsizetype m_perGeneration;
};
