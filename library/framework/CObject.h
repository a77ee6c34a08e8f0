// The root of the class tree: every framework and library class derives from
// CObject and can name its class at run time.
//
//   class cThing : public CObject {
//       DECLARE_DYNAMIC(cThing)
//   };
//   IMPLEMENT_DYNAMIC(cThing, CObject)      // in the source file
//   p->IsKindOf(RUNTIME_CLASS(cThing));
#pragma once

#include "framework/Export.h"

// One record per class; records chain through their bases up to CObject's.
struct VELMAR_API CRuntimeClass {
    const char* m_lpszClassName;       // the class name as written in the source
    int m_nObjectSize;                 // sizeof the class
    const CRuntimeClass* m_pBaseClass; // null only for CObject

    // True when this class is base or one of its descendants.
    bool IsDerivedFrom(const CRuntimeClass* base) const;
};

#define RUNTIME_CLASS(cls) (&cls::class##cls)

#define DECLARE_DYNAMIC(cls)                                                                       \
public:                                                                                            \
    static const CRuntimeClass class##cls;                                                         \
    const CRuntimeClass* GetRuntimeClass() const override;

#define IMPLEMENT_DYNAMIC(cls, base)                                                               \
    const CRuntimeClass cls::class##cls = {#cls, sizeof(cls), RUNTIME_CLASS(base)};                \
    const CRuntimeClass* cls::GetRuntimeClass() const { return RUNTIME_CLASS(cls); }

class VELMAR_API CObject {
public:
    static const CRuntimeClass classCObject;

    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;

    // True when the object's class is cls or derives from it; false for null.
    bool IsKindOf(const CRuntimeClass* cls) const;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};
