#pragma once
// The pages of a PDF the print code wrote, counted by its "/Type /Page" objects.
#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>

inline int PdfPages(const QByteArray& pdf)
{
    return int(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

// The same of the file at path; -1 when it cannot be read.
inline int PdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    return PdfPages(file.readAll());
}

// The file at path is a PDF (it reads, and starts "%PDF") of the given number of pages.
inline void ExpectPdf(const QString& path, int pages)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(PdfPages(pdf), pages);
}
