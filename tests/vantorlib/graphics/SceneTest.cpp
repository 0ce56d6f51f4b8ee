#include <gtest/gtest.h>

#include "graphics/3DObject.h"
#include "graphics/Scene.h"

// Objects hang under the scene's root: an update gives each its local matrix times the root's, and their children theirs.
TEST(Scene, UpdatePlacesTheObjectsUnderItsRoot)
{
	CScene scene;
	auto* unit = new C3DObject;
	// A child is not the scene's: it goes before the scene deletes its parent.
	C3DObject flag;
	unit->Translate({1.0f, 0.0f, 0.0f});
	flag.Translate({0.0f, 2.0f, 0.0f});
	scene.Add(unit);
	flag.AttachLast(unit);
	scene.GetRoot().Translate({10.0f, 0.0f, 0.0f});
	EXPECT_TRUE(scene.IsDirty());
	scene.Update();
	EXPECT_FALSE(scene.IsDirty());
	EXPECT_EQ(unit->GetWorldMatrix().m[3][0], 11.0f);
	EXPECT_EQ(flag.GetWorldMatrix().m[3][0], 11.0f);
	EXPECT_EQ(flag.GetWorldMatrix().m[3][1], 2.0f);
	EXPECT_EQ(unit->GetOwner(), &scene);
}

// Removing an object takes it out of the scene and of the ordered list, everywhere it stood there, and gives it back.
TEST(Scene, RemoveGivesTheObjectBackFromEveryList)
{
	CScene scene;
	auto* kept = new C3DObject;
	C3DObject taken;
	scene.Add(kept);
	scene.Add(&taken);
	scene.PushOrdered(&taken);
	scene.PushOrdered(kept);
	scene.PushOrdered(&taken);
	EXPECT_TRUE(scene.Remove(&taken));
	EXPECT_FALSE(scene.Remove(&taken));
	EXPECT_EQ(scene.GetObjects(), (std::vector<CRenderObject*>{kept}));
	EXPECT_EQ(scene.GetOrdered(), (std::deque<CRenderObject*>{kept}));
	EXPECT_EQ(taken.GetParent(), nullptr);
	EXPECT_EQ(taken.GetOwner(), nullptr);
}

// Clear deletes what the scene holds; Forget lets go of it untouched.
TEST(Scene, ClearDeletesAndForgetLetsGo)
{
	const int before = CRenderObject::GetLiveCount();
	C3DObject forgotten;
	{
		CScene scene;
		scene.Add(new C3DObject);
		scene.Add(new C3DObject);
		EXPECT_EQ(CRenderObject::GetLiveCount(), before + 3 + 1);
		scene.Clear();
		EXPECT_EQ(CRenderObject::GetLiveCount(), before + 2);
		scene.Add(&forgotten);
		scene.Forget();
		EXPECT_TRUE(scene.GetObjects().empty());
	}
	EXPECT_EQ(forgotten.GetOwner(), nullptr);
	EXPECT_EQ(CRenderObject::GetLiveCount(), before + 1);
}
