#include "core/DeferralTable.h"

#include <vector>

namespace {

struct Batch {
    HWND parent; // the window whose children the batch moves
    HDWP handle; // the system's batch
};

std::vector<Batch>& Batches() {
    static std::vector<Batch> batches = [] {
        std::vector<Batch> initial;
        initial.reserve(16); // relayouts then never allocate for the table
        return initial;
    }();
    return batches;
}

Batch* Find(HWND parent) {
    for (Batch& batch : Batches())
        if (batch.parent == parent) return &batch;
    return nullptr;
}

} // namespace

namespace DeferralTable {

HDWP find(HWND parent) {
    Batch* batch = Find(parent);
    return batch ? batch->handle : nullptr;
}

void update(HWND parent, HDWP handle) {
    Batch* batch = Find(parent);
    if (!batch) return;
    if (handle) {
        batch->handle = handle;
        return;
    }
    // The system dropped the batch; later moves of this pass go directly.
    Batches().erase(Batches().begin() + (batch - Batches().data()));
}

bool open(HWND parent, int windowCount) {
    if (!parent || Find(parent)) return false;
    HDWP handle = BeginDeferWindowPos(windowCount);
    if (!handle) return false;
    Batches().push_back({parent, handle});
    return true;
}

void commit(HWND parent) {
    Batch* batch = Find(parent);
    if (!batch) return;
    HDWP handle = batch->handle;
    Batches().erase(Batches().begin() + (batch - Batches().data()));
    EndDeferWindowPos(handle);
}

int count() { return static_cast<int>(Batches().size()); }

} // namespace DeferralTable
