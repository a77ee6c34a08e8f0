// Marks the classes and functions that Velmar.dll exports. The framework lives
// in the DLL too, so run-time class records exist once per process and
// IsKindOf works across the module boundary. VELMAR_STATIC marks the static
// build of the portable part, which exports nothing.
#pragma once

#if defined(_WIN32) && !defined(VELMAR_STATIC)
#if defined(VELMAR_BUILD)
#define VELMAR_API __declspec(dllexport)
#else
#define VELMAR_API __declspec(dllimport)
#endif
#else
#define VELMAR_API
#endif
