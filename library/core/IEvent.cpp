/*
 * Supplies IEvent's runtime-class record and its out-of-line default destructor.
 */
#include "core/IEvent.h"

IMPLEMENT_DYNAMIC(IEvent, CObject)

IEvent::~IEvent() = default;
