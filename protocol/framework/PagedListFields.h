#pragma once
// The paging fields of the list requests that go page by page after a record id
// (orders, executions, positions), and their replies' copy of them. Lists that write
// their request kind or count otherwise (mail, log) keep fields of their own.
#include <QString>
#include <climits>

#include "protocol/framework/BaseMsg.h"

struct CPagedListRqstFields {
    static const FieldTable<CPagedListRqstFields>& Table();

    QString m_Station;
    char m_RqstType = '>';
    qint32 m_RecordId = 0; // the page begins after it
    qint32 m_RecordCnt = INT_MAX;
};

struct CPagedListRplyFields {
    static const FieldTable<CPagedListRplyFields>& Table();

    QString m_Station;
    char m_RqstType = '>';
    qint32 m_RqstRecordId = 0;
    qint32 m_RqstRecordCnt = INT_MAX;
};
