#pragma once
// A satellite's secret handed to it as orvix hands it: written into a pipe whose read end the
// environment names. The read end is returned (-1, with the failure recorded, when the pipe could
// not be made or written).
#include <QByteArray>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

#include "addons/common/SatelliteLink.h"

inline int PassSecretOnDescriptor(const QByteArray& secret)
{
    int fds[2];
    if (::pipe(fds) != 0) {
        ADD_FAILURE() << "no pipe for the secret";
        return -1;
    }
    const bool written = ::write(fds[1], secret.constData(), size_t(secret.size())) == secret.size();
    ::close(fds[1]);
    EXPECT_TRUE(written) << "the secret was not written whole";
    if (!written) {
        ::close(fds[0]);
        return -1;
    }
    ::setenv(SatelliteSecret::Variable, QByteArray::number(fds[0]).constData(), 1);
    return fds[0];
}
