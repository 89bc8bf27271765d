// orvix-protect PURPOSE: reads one secret from standard input (up to the first line end) and prints
// the sealed text that orvix stores for that purpose (the settings key, as "ESignalPassword").
// Exits 1 without printing anything when the input is empty or no key is at hand.
#include <QByteArray>
#include <QString>
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/SecretStore.h"

int main(int argc, char** argv)
{
    if (argc != 2 || argv[1][0] == '\0') {
        std::fputs("usage: orvix-protect PURPOSE < secret\n", stderr);
        return 2;
    }
    std::string line;
    std::getline(std::cin, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const QString secret = QString::fromUtf8(line.data(), qsizetype(line.size()));
    line.assign(line.size(), '\0');
    if (secret.isEmpty()) {
        std::fputs("orvix-protect: nothing to seal\n", stderr);
        return 1;
    }
    const QString sealed = SecretStore::Protect(secret, QString::fromUtf8(argv[1]));
    if (sealed.isEmpty()) {
        std::fputs("orvix-protect: no key to seal with\n", stderr);
        return 1;
    }
    std::fputs(sealed.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    return 0;
}
