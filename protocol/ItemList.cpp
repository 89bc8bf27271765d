#include "protocol/ItemList.h"

bool SkipListItem(const char*& p, const char* end, int endTag)
{
    MsgField f;
    for (;;) {
        const int n = ParseMsgField(p, end, f);
        if (n == 0) return true;
        if (n < 0) return false;
        p += n;
        if (f.tag == endTag) return true;
    }
}
