/*
 * Checks the run-time class records on a small hierarchy declared here, with cDog and cCat under
 * cAnimal and cPuppy under cDog. The record reached through a base reference must be the most
 * derived one, IsKindOf must accept the class itself and each ancestor up to CObject but reject a
 * sibling branch, null and unrelated classes, and framework classes must carry records of their
 * own.
 */
#include "framework/CArray.h"
#include "framework/CFile.h"
#include "framework/CObject.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class cAnimal : public CObject {
    DECLARE_DYNAMIC(cAnimal)
};
class cDog : public cAnimal {
    DECLARE_DYNAMIC(cDog)
};
class cPuppy : public cDog {
    DECLARE_DYNAMIC(cPuppy)
};
class cCat : public cAnimal {
    DECLARE_DYNAMIC(cCat)
};

// The base named in each IMPLEMENT_DYNAMIC becomes the record's m_pBaseClass, the link that
// IsKindOf follows.
IMPLEMENT_DYNAMIC(cAnimal, CObject)
IMPLEMENT_DYNAMIC(cDog, cAnimal)
IMPLEMENT_DYNAMIC(cPuppy, cDog)
IMPLEMENT_DYNAMIC(cCat, cAnimal)

TEST(CObjectTest, RecordNamesTheMostDerivedClassThroughABasePointer) {
    cPuppy puppy;
    const CObject& object = puppy;
    EXPECT_STREQ(object.GetRuntimeClass()->m_lpszClassName, "cPuppy");
    // m_nObjectSize holds the size of the most derived class, not of the type the reference names.
    EXPECT_EQ(object.GetRuntimeClass()->m_nObjectSize, static_cast<int>(sizeof(cPuppy)));
    EXPECT_EQ(object.GetRuntimeClass()->m_pBaseClass, RUNTIME_CLASS(cDog));
}

TEST(CObjectTest, IsKindOfFollowsTheWholeChainAndNothingElse) {
    struct Case {
        const char* label;
        const CRuntimeClass* asked;
        bool expected;
    } cases[] = {
        {"itself", RUNTIME_CLASS(cPuppy), true},
        {"parent", RUNTIME_CLASS(cDog), true},
        {"grandparent", RUNTIME_CLASS(cAnimal), true},
        {"root", RUNTIME_CLASS(CObject), true},
        {"sibling branch", RUNTIME_CLASS(cCat), false},
        {"null", nullptr, false},
        {"unrelated framework class", RUNTIME_CLASS(CStringArray), false},
    };
    cPuppy puppy;
    for (const Case& c : cases) EXPECT_EQ(puppy.IsKindOf(c.asked), c.expected) << c.label;
}

TEST(CObjectTest, BaseIsNotKindOfDerived) {
    cAnimal animal;
    cCat cat;
    // The chain is only walked upwards, so a base object is never a kind of a derived class.
    EXPECT_FALSE(animal.IsKindOf(RUNTIME_CLASS(cDog)));
    EXPECT_FALSE(cat.IsKindOf(RUNTIME_CLASS(cDog)));
    // CObject's record has no base, which ends every chain.
    EXPECT_TRUE(RUNTIME_CLASS(CObject)->m_pBaseClass == nullptr);
}

TEST(CObjectTest, FrameworkClassesAnswerTheirRecords) {
    CStringArray strings;
    CFile file;
    EXPECT_STREQ(strings.GetRuntimeClass()->m_lpszClassName, "CStringArray");
    EXPECT_TRUE(file.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(file.IsKindOf(RUNTIME_CLASS(CStringArray)));
}

} // namespace
