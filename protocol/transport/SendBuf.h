#pragma once
// Send queues of the two transports: 64 KiB buffers, appended to at the tail and
// written from the head.
#include <cstring>
#include <deque>

class CSendBuf {
public:
    static constexpr int Size = 0x10000;
    CSendBuf() = default;
    CSendBuf(const CSendBuf&) = delete;
    CSendBuf& operator=(const CSendBuf&) = delete;
    virtual ~CSendBuf() = default;

    int Free() const { return Size - m_used; }

    char m_data[Size];
    const char* m_sendPtr = m_data; // next byte to write
    int m_used = 0;                 // bytes placed in the buffer
    int m_unsent = 0;               // bytes not yet written
};

// A data-socket buffer; unsent -1 marks bytes held in a block of their own (one TLS
// write longer than 64 KiB), freed with the buffer.
class CJuxSendBuf : public CSendBuf {
public:
    ~CJuxSendBuf() override { delete[] m_block; }
    char* m_block = nullptr;
};

// An owning list of buffers.
template <class Buf> class CSendQueue {
public:
    CSendQueue() = default;
    CSendQueue(const CSendQueue&) = delete;
    CSendQueue& operator=(const CSendQueue&) = delete;
    ~CSendQueue() { Clear(); }

    int Count() const { return int(m_bufs.size()); }
    bool Empty() const { return m_bufs.empty(); }
    Buf* Head() const { return m_bufs.front(); }

    // Fills the tail's free space, then new buffers, until every byte is placed.
    void Append(const char* data, int len)
    {
        while (len > 0) {
            if (m_bufs.empty() || m_bufs.back()->m_unsent < 0 || m_bufs.back()->Free() <= 0) NewBuf();
            Buf* b = m_bufs.back();
            const int n = len < b->Free() ? len : b->Free();
            memcpy(b->m_data + b->m_used, data, size_t(n));
            b->m_used += n;
            b->m_unsent += n;
            data += n;
            len -= n;
        }
    }

    Buf* NewBuf()
    {
        m_bufs.push_back(new Buf);
        return m_bufs.back();
    }

    // Removes the head and frees it.
    void PopHead()
    {
        delete m_bufs.front();
        m_bufs.pop_front();
    }

    void Clear()
    {
        for (Buf* b : m_bufs)
            delete b;
        m_bufs.clear();
    }

private:
    std::deque<Buf*> m_bufs;
};
