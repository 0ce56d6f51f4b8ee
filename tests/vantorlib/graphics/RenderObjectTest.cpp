/*
 * Tests the render objects that scenes are built from: the links between parent, children and
 * siblings, and the matrices, placement, colour and hit tests of the 2D and 3D kinds. The first
 * test runs a table of named checks, each with objects of its own, and the later ones take one
 * subject each. Children and the two Expect helpers read the links and matrices for them. Small
 * subclasses supply a size or record a call where the plain classes would not show it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "graphics/2DObject.h"
#include "graphics/3DObject.h"

namespace
{
	// A 2D object whose gfx type would report a size.
	class CSizedObject : public C2DObject
	{
	public:
		CSizedObject(uint32_t screen, uint32_t size) : C2DObject(screen), m_Size(size) {}
		uint32_t GetSize() const override { return m_Size; }

	private:
		uint32_t m_Size;
	};

	// Records what SetColor asks of SetTransparent.
	class CTransparencySpy : public C3DObject
	{
	public:
		// Only records the value and does not pass it on to C3DObject, so the object's own
		// transparency stays as it was.
		void SetTransparent(bool transparent) override { calls.push_back(transparent); }
		std::vector<bool> calls;
	};

	// A screen size holds the width in the low 16 bits and the height in the high 16, as the
	// object sizes below do.
	const uint32_t SCREEN_1024_768 = 1024u | (768u << 16);

	std::vector<CRenderObject*> Children(const CRenderObject& parent)
	{
		std::vector<CRenderObject*> children;
		// Follows the forward links only, so the checks look at GetPrevious and GetLastChild
		// separately.
		for (CRenderObject* child = parent.GetFirstChild(); child != nullptr; child = child->GetNext())
			children.push_back(child);
		return children;
	}

	void ExpectTranslation(const SMatrix& m, float x, float y, float z)
	{
		EXPECT_EQ(m.m[3][0], x);
		EXPECT_EQ(m.m[3][1], y);
		EXPECT_EQ(m.m[3][2], z);
	}

	void ExpectUpperNear(const SMatrix& m, const SMatrix& expected, float factor)
	{
		// Compares the rotation and scale part only; the translation row is left to
		// ExpectTranslation.
		for (int i = 0; i < 3; ++i)
			for (int j = 0; j < 3; ++j)
				EXPECT_NEAR(m.m[i][j], expected.m[i][j] * factor, 1e-6f) << i << "," << j;
	}
}

TEST(RenderObject, TreeLinksMatricesPlacementAndColour)
{
	struct
	{
		const char* name;
		std::function<void()> check;
	} cases[] = {
		{"Detach alone changes nothing and answers true",
			[] {
				C3DObject lone;
				EXPECT_TRUE(lone.Detach());
				EXPECT_EQ(lone.GetParent(), nullptr);
				EXPECT_EQ(lone.GetPrevious(), nullptr);
				EXPECT_EQ(lone.GetNext(), nullptr);
			}},
		{"AttachLast from another parent fixes the old parent's ends",
			[] {
				C3DObject oldParent, newParent, first, moved, last;
				first.AttachLast(&oldParent);
				moved.AttachLast(&oldParent);
				last.AttachLast(&oldParent);
				// There is no Detach first: attaching to a new parent unlinks the object from the
				// old one and joins the neighbours it leaves.
				moved.AttachLast(&newParent);
				EXPECT_EQ(Children(oldParent), (std::vector<CRenderObject*>{&first, &last}));
				EXPECT_EQ(last.GetPrevious(), &first);
				EXPECT_EQ(Children(newParent), std::vector<CRenderObject*>{&moved});
				EXPECT_EQ(moved.GetParent(), &newParent);
				EXPECT_EQ(moved.GetPrevious(), nullptr);
				last.AttachLast(&newParent);
				EXPECT_EQ(oldParent.GetLastChild(), &first);
				EXPECT_EQ(first.GetNext(), nullptr);
			}},
		{"AttachFirst then AttachLast keeps the first attached first",
			[] {
				C3DObject parent, a, b;
				a.AttachFirst(&parent);
				b.AttachLast(&parent);
				EXPECT_EQ(parent.GetFirstChild(), &a);
				EXPECT_EQ(parent.GetLastChild(), &b);
				EXPECT_EQ(a.GetNext(), &b);
				EXPECT_EQ(b.GetPrevious(), &a);
			}},
		{"InsertAfter the last child becomes the last child",
			[] {
				C3DObject parent, a, b, c;
				a.AttachLast(&parent);
				b.AttachLast(&parent);
				c.InsertAfter(&a);
				EXPECT_EQ(Children(parent), (std::vector<CRenderObject*>{&a, &c, &b}));
				C3DObject d;
				// The new sibling needs no parent argument; it joins the parent of b and takes
				// over as its last child.
				d.InsertAfter(&b);
				EXPECT_EQ(parent.GetLastChild(), &d);
			}},
		{"a root's UpdateWorldMatrix keeps its world matrix and places its children",
			[] {
				C3DObject root, child, grandchild;
				child.AttachLast(&root);
				grandchild.AttachLast(&child);
				// This changes the root's local matrix only. The root's world matrix is the one
				// set below, so x stays 100 instead of becoming 101, and each child adds its own
				// translation to its parent's world.
				root.Translate({1, 2, 3});
				SMatrix placed;
				placed.m[3][0] = 100.0f;
				root.SetWorldMatrix(placed);
				child.Translate({0, 10, 0});
				grandchild.Translate({0, 0, 5});
				root.UpdateWorldMatrix();
				ExpectTranslation(root.GetWorldMatrix(), 100, 0, 0);
				ExpectTranslation(child.GetWorldMatrix(), 100, 10, 0);
				ExpectTranslation(grandchild.GetWorldMatrix(), 100, 10, 5);
			}},
		{"deleting a parent orphans its children",
			[] {
				C3DObject child;
				{
					// The inner scope destroys the parent while the child is alive, which must
					// leave the child without a dangling parent pointer.
					C3DObject parent;
					child.AttachLast(&parent);
				}
				EXPECT_EQ(child.GetParent(), nullptr);
			}},
		{"SetRotationY after SetScale is 2 x Ry; SetRotationX drops the scale",
			[] {
				C3DObject object;
				object.Translate({4, 5, 6});
				object.SetScale(2.0f);
				// SetRotationY builds the rotation with the stored scale, while SetRotationX
				// further down writes a pure rotation; both keep the translation.
				object.SetRotationY(0.6f);
				SMatrix ry;
				RotationY(ry, 0.6f);
				ExpectUpperNear(object.GetLocalMatrix(), ry, 2.0f);
				ExpectTranslation(object.GetLocalMatrix(), 4, 5, 6);
				EXPECT_EQ(object.GetLocalMatrix().m[3][3], 1.0f);
				object.SetRotationX(0.6f);
				SMatrix rx;
				RotationX(rx, 0.6f);
				ExpectUpperNear(object.GetLocalMatrix(), rx, 1.0f);
			}},
		{"SetScale twice stores 2 and scales the matrix by 4",
			[] {
				C3DObject object;
				object.Translate({7, 0, 0});
				object.SetScale(2.0f);
				object.SetScale(2.0f);
				// The getter gives the last factor, but each call multiplies the matrix again: 2 x
				// 2 = 4.
				EXPECT_EQ(object.GetScale(), 2.0f);
				EXPECT_EQ(object.GetLocalMatrix().m[0][0], 4.0f);
				EXPECT_EQ(object.GetLocalMatrix().m[2][2], 4.0f);
				ExpectTranslation(object.GetLocalMatrix(), 7, 0, 0);
			}},
		{"(-512, 364, -1) for height 20 on 1024 x 768",
			[] {
				CSizedObject object(SCREEN_1024_768, 50u | (20u << 16));
				object.SetPosition(0, 0);
				// Screen (0, 0) is the top left corner, while the matrix has its origin in the
				// middle and y upwards: x = 0 - 1024 / 2 = -512 and y = 768 / 2 - 0 - 20 = 364.
				// The height of 20 comes from the upper half of the size.
				ExpectTranslation(object.GetLocalMatrix(), -512, 364, -1);
				// Starting from -1 shows that GetPosition writes both values; it has to undo the
				// offset by the height to get back to 0.
				int x = -1, y = -1;
				object.GetPosition(x, y);
				EXPECT_EQ(x, 0);
				EXPECT_EQ(y, 0);
			}},
		{"(-512, 384, -1) for a plain 2D object on 1024 x 768",
			[] {
				C2DObject object(SCREEN_1024_768);
				object.SetPosition(0, 0);
				// A plain 2D object has no size to subtract, so y stays at 768 / 2 = 384.
				ExpectTranslation(object.GetLocalMatrix(), -512, 384, -1);
			}},
		{"alpha 0.5 sets transparent, alpha 1 clears it",
			[] {
				CTransparencySpy object;
				object.SetColor(CColor(1, 1, 1, 0.5f), false);
				object.SetColor(CColor(1, 1, 1, 1), true);
				EXPECT_EQ(object.calls, (std::vector<bool>{true, false}));
				// The flag is the second argument of SetColor, true in the last call.
				EXPECT_TRUE(object.GetColorFlag());
			}},
	};
	for (const auto& c : cases)
	{
		// Names the case in any failure message, as the checks themselves run inside lambdas.
		SCOPED_TRACE(c.name);
		c.check();
	}
}

TEST(RenderObject, CountsTheObjectsAlive)
{
	// Counted relative to the start, so objects that live elsewhere do not disturb the check.
	const int before = CRenderObject::GetLiveCount();
	{
		C3DObject a;
		C2DObject b(SCREEN_1024_768);
		EXPECT_EQ(CRenderObject::GetLiveCount(), before + 2);
	}
	EXPECT_EQ(CRenderObject::GetLiveCount(), before);
}

TEST(RenderObject, TwoDimensionalObjectsReadTheirScreenPositionBack)
{
	C2DObject object(SCREEN_1024_768);
	object.SetScreenPosition(100, 50);
	float x = 0.0f, y = 0.0f;
	object.GetScreenPosition(x, y);
	EXPECT_EQ(x, 100.0f);
	EXPECT_EQ(y, 50.0f);
	object.GetScreenPositionForSize(10u | (30u << 16), x, y);
	// The height in the size is taken off the screen position: 50 - 30 = 20.
	EXPECT_EQ(y, 20.0f);
	EXPECT_TRUE(object.AreChildrenShown());
	object.SetChildrenShown(false);
	EXPECT_FALSE(object.AreChildrenShown());
	object.Move(5, -5);
	// After Move the local translation is just (5, -5); the screen position set earlier does not
	// appear in it.
	EXPECT_EQ(object.GetLocalMatrix().m[3][0], 5.0f);
	EXPECT_EQ(object.GetLocalMatrix().m[3][1], -5.0f);
}

TEST(RenderObject, ThreeDimensionalTransformsRotateThenTranslate)
{
	C3DObject object;
	object.SetTransform(0.0f, 0.0f, 1.57079632679f, {1, 2, 3});
	// The quarter turn about z takes (1, 0, 0) to (0, 1, 0), and adding (1, 2, 3) gives (1, 3, 3).
	// Translating first would give (-2, 2, 3) instead.
	SVector4 p = TransformVector4({1, 0, 0, 1}, object.GetLocalMatrix());
	EXPECT_NEAR(p.x, 1.0f, 1e-6f);
	EXPECT_NEAR(p.y, 3.0f, 1e-6f);
	EXPECT_NEAR(p.z, 3.0f, 1e-6f);
	object.SetTranslation({9, 9, 9});
	ExpectTranslation(object.GetLocalMatrix(), 9, 9, 9);
	object.MultiplyLocal(SMatrix{});
	ExpectTranslation(object.GetLocalMatrix(), 9, 9, 9);
	// A rotation by zero angles must not lose the translation set before it.
	object.Rotate(0.0f, 0.0f, 0.0f);
	ExpectTranslation(object.GetLocalMatrix(), 9, 9, 9);
}

TEST(RenderObject, TwoDimensionalHitTestsCoverTheOwnSizeFromTheWorldCorner)
{
	struct CBox : C2DObject
	{
		CBox() : C2DObject(SCREEN_1024_768)
		{
			m_Width = 10;
			m_Height = 5;
		}
	} box;
	SMatrix corner;
	corner.m[3][0] = 100.0f;
	// World y points up and the hit test's y points down, so a corner at -50 is hit at y = 50.
	corner.m[3][1] = -50.0f;
	box.SetWorldMatrix(corner);
	struct
	{
		float x;
		float y;
		// The box spans 100 to 110 and 50 to 55 with both edges included, so (110, 55) is still a
		// hit and 111, 56 and 99 are misses.
		float hit;
	} cases[] = {{100, 50, 1}, {110, 55, 1}, {105, 52, 1}, {111, 50, 0}, {100, 56, 0}, {99, 50, 0}};
	for (const auto& c : cases)
		EXPECT_EQ(box.HitTest(c.x, c.y, nullptr, SVector3{}, false), c.hit) << c.x << "," << c.y;
	C3DObject solid;
	// A plain 3D object answers -1, which differs from the 0 a 2D object gives for a miss.
	EXPECT_EQ(solid.HitTest(0, 0, nullptr, SVector3{}, false), -1.0f);
}
