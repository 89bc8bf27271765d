#pragma once
// COrderHold: keeps a cached order's memory valid while the code that picked it runs
// something that may dispatch messages in between (a modal dialog, a question to the
// trader). Should the cache let go of the order meanwhile (a new order list, a later
// record of the same order, a dropped sent order), the order is freed only when the
// last hold goes, and Get() then answers null: look the order up again by its key
// when it is still wanted. Holds are taken by CBaseCache::HoldOrder, live on the
// stack of the user-interface thread and never outlive the cache.
class COrderUpdateItem;

class COrderHold {
public:
    COrderHold() = default;
    explicit COrderHold(COrderUpdateItem* order);
    ~COrderHold();
    COrderHold(COrderHold&& other) noexcept;
    COrderHold& operator=(COrderHold&& other) noexcept;
    COrderHold(const COrderHold&) = delete;
    COrderHold& operator=(const COrderHold&) = delete;

    // The order while the cache still holds it; null once the cache has let go of it.
    COrderUpdateItem* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    void Release();

private:
    COrderUpdateItem* m_order = nullptr;
};
