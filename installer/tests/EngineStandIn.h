// EngineStandIn.dll: an in-process automation server that stands in for the
// database engine in the tests. Registered under the engine's ProgID, it
// answers "Version" with the text registered beside its class; some answers
// make it fail instead:
//   "<call fails>"   the "Version" call reports an exception;
//   "<no version>"   the object knows no "Version";
//   "<no object>"    the class cannot make an object.
#pragma once

#include <windows.h>

extern "C" {
// Registers the server, with its answer, in the machine's classes.
HRESULT RegisterEngine(const char* answer);
// Removes every key that RegisterEngine made; S_OK when none was there.
HRESULT UnregisterEngine();
}
