// Broker code files with any bytes: every entry read is within its bounds with no comma in its
// codes, and the entries written read back as many, with the same codes.
#include "core/cache/BrokerCodes.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<CBrokerCodeRow> rows =
        BrokerCodes::Decode(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    for (const CBrokerCodeRow& r : rows) {
        FUZZ_CHECK(!r.m_exch.isEmpty() && !r.m_code.isEmpty() && !r.m_name.isEmpty());
        FUZZ_CHECK(r.m_exch.size() <= CBrokerCodeRow::MaxCode && r.m_code.size() <= CBrokerCodeRow::MaxCode);
        FUZZ_CHECK(r.m_name.size() <= CBrokerCodeRow::MaxName);
        FUZZ_CHECK(!r.m_exch.contains(u',') && !r.m_code.contains(u','));
    }
    const std::vector<CBrokerCodeRow> back = BrokerCodes::Decode(BrokerCodes::Encode(rows));
    FUZZ_CHECK(back.size() == rows.size());
    for (size_t i = 0; i < back.size() && i < rows.size(); ++i)
        FUZZ_CHECK(back[i].m_exch == rows[i].m_exch && back[i].m_code == rows[i].m_code);
    return 0;
}
