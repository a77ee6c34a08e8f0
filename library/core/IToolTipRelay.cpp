/*
 * Defines the factory pointer, null until a tool tip module sets it.
 */
#include "core/IToolTipRelay.h"

IMPLEMENT_DYNAMIC(IToolTipRelay, CObject)

IToolTipRelay* (*IToolTipRelay::factory)() = nullptr;

IToolTipRelay::~IToolTipRelay() = default;
