// The process-wide table of open deferred-positioning batches, one per parent
// window. A container's relayout opens a batch for its window and commits it
// at the end; every child move of that window during the pass, also by nested
// windowless containers, joins the batch, so the children move at once.
#pragma once

#include "framework/Export.h"
#include "framework/Win32Types.h"

namespace DeferralTable {

// The open batch of the parent window, or null.
VELMAR_API HDWP find(HWND parent);
// Replaces the batch handle of the parent window after a DeferWindowPos.
VELMAR_API void update(HWND parent, HDWP batch);
// Opens a batch sized for the given number of windows; false when the
// window already has one or the system refused.
VELMAR_API bool open(HWND parent, int windowCount);
// Removes the window's batch from the table and commits it.
VELMAR_API void commit(HWND parent);
// The number of open batches.
VELMAR_API int count();

} // namespace DeferralTable
