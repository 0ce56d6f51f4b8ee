/*
 * Checks how graphics types are read from script text and how the objects made from them hand
 * drawing, visibility, size and picking on to their type. The probe types stand between the two:
 * they count or record what an object asks and give fixed answers, so a test can tell whether the
 * type was asked and with which values. No device, graphics object or viewport is needed, and null
 * is passed for them throughout.
 */
#include <gtest/gtest.h>

#include "core/ByteBuffer.h"
#include "core/MemoryFile.h"
#include "graphics/2DGfxObject.h"
#include "graphics/2DGfxType.h"
#include "graphics/GfxEntity.h"
#include "graphics/ObjectType.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

#include <memory>
#include <string>

namespace
{
	// An object type that keeps the base's drawing, culling and picking, and counts what it is asked.
	class CProbeObjectType : public CObjectType
	{
	public:
		void Load(CGraphics*) override {}
		void Unload(CGraphics*) override {}
		// Counts the question, then leaves the answer to the base. The counter is mutable because
		// the method is const.
		bool IsVisible(const SMatrix& world, const CViewport* viewport) const override
		{
			++m_VisibilityQuestions;
			return CObjectType::IsVisible(world, viewport);
		}

		mutable int m_VisibilityQuestions = 0;
	};

	// An object type that draws by counting, and hits at the distance of the ray's origin from its own.
	class CDrawingObjectType : public CProbeObjectType
	{
	public:
		// Keeps the address and not a copy, so a test can check that the entity passed on the
		// caller's own matrix.
		void Render(CGraphics*, CRenderDevice*, const SMatrix* world, float, int16_t) override
		{
			++m_Draws;
			m_DrawnAt = world;
		}
		// Answers 5 for every ray, a value easy to recognise when the entity returns it, and
		// records the ray as it arrives, already moved into the type's space.
		float IntersectRay(const SVector3& origin, const SVector3& direction, bool) const override
		{
			m_Origin = origin;
			m_Direction = direction;
			return 5.0f;
		}

		int m_Draws = 0;
		const SMatrix* m_DrawnAt = nullptr;
		mutable SVector3 m_Origin;
		mutable SVector3 m_Direction;
	};

	// A 2D type of a 20 x 10 picture whose left half is clear.
	class CHalfClearType : public C2DGfxType
	{
	public:
		void Load(CGraphics*) override {}
		void Unload(CGraphics*) override {}
		// The right and bottom edges are outside: with the corner at 100 and a scale of 1, x runs
		// from 100 to 119.
		bool IsInside(int16_t x, int16_t y, int16_t cornerX, int16_t cornerY, float scale) const override
		{
			return x >= cornerX && x < cornerX + 20 * scale && y >= cornerY && y < cornerY + 10 * scale;
		}
		void GetTextureSize(int& width, int& height) const override
		{
			width = 20;
			height = 10;
		}
		// Here x counts from the picture's left edge, not from the screen's.
		bool IsTransparentAt(int16_t x, int16_t, int) const override { return x < 10; }
		CRenderObject* CreateInstance(uint32_t) override { return nullptr; }
	};

	class CProbe2DObject : public C2DGfxObject
	{
	public:
		// The screen size is packed into one number, the width in the low 16 bits and the height
		// above them; the shift binds tighter than the or.
		CProbe2DObject(C2DGfxType* type) : C2DGfxObject(800 | 600 << 16), m_Type(type) {}
		C2DGfxType* GetGfxType() const override { return m_Type; }

	private:
		C2DGfxType* m_Type;
	};

	void ReadType(CGfxType& type, const std::string& block)
	{
		const std::string source = "objectType = { " + block + " }";
		auto file = new CMemoryFile(new CByteBuffer(source.data(), source.size()), false, FILE_TEXT, true);
		CScriptReader reader(new CTextLexer(file, true), "UNNAMED_SESSION", true);
		// The reader first has to step onto the objectType statement; ReadObject then fills the
		// type from its block.
		reader.ReadStatement();
		reader.ReadObject(type);
	}
}

TEST(GfxType, ReadsItsNameLoadPhaseAndCountFlag)
{
	// Names match by exact case: "ingame" is treated like the unknown "LATER" and falls back to
	// LOAD_ALWAYS.
	struct
	{
		const char* loadType;
		CGfxType::ELoadType expected;
	} cases[] = {{"INGAME", CGfxType::LOAD_INGAME}, {"ingame", CGfxType::LOAD_ALWAYS}, {"FRONTEND", CGfxType::LOAD_FRONTEND},
		{"BACKEND", CGfxType::LOAD_BACKEND}, {"LATER", CGfxType::LOAD_ALWAYS}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.loadType);
		CProbeObjectType type;
		ReadType(type, std::string("name = \"GFX_tree\" loadType = \"") + c.loadType + "\" norefcount = yes");
		EXPECT_EQ(type.GetName(), "GFX_tree");
		EXPECT_EQ(type.GetLoadType(), c.expected);
		EXPECT_TRUE(type.IsNoRefCount());
	}
}

TEST(GfxType, CountsUsersNeverBelowZero)
{
	CProbeObjectType type;
	// Releasing at zero has to leave zero. Had the count gone to -1, the two AddRef calls and one
	// Release below would end at 0 instead of 1.
	type.Release();
	EXPECT_EQ(type.GetReferenceCount(), 0);
	type.AddRef();
	type.AddRef();
	type.Release();
	EXPECT_EQ(type.GetReferenceCount(), 1);
}

TEST(GfxEntity, DrawsOnlyThroughItsType)
{
	CProbeObjectType plain;
	std::unique_ptr<CRenderObject> entity(plain.CreateInstance());
	ASSERT_NE(dynamic_cast<CGfxEntity*>(entity.get()), nullptr);
	SMatrix world;
	// The base type draws nothing, so the null device is never touched; the entity without a type
	// at the end has to pass the same way.
	entity->Render(nullptr, nullptr, &world, 0.0f, 0);
	EXPECT_EQ(entity->GetMeshParts(), nullptr);
	CDrawingObjectType drawing;
	CGfxEntity drawn(&drawing);
	drawn.Render(nullptr, nullptr, &world, 0.0f, 0);
	EXPECT_EQ(drawing.m_Draws, 1);
	EXPECT_EQ(drawing.m_DrawnAt, &world);
	CGfxEntity untyped(nullptr);
	untyped.Render(nullptr, nullptr, &world, 0.0f, 0);
}

TEST(GfxEntity, PicksThroughItsType)
{
	SMatrix view;
	const SVector3 ray{0.0f, 0.0f, 1.0f};
	CGfxEntity untyped(nullptr);
	// Without a type the answer is 0, while a type that finds no hit answers -1.
	EXPECT_EQ(untyped.HitTest(0, 0, &view, ray, false), 0.0f);
	CProbeObjectType plain;
	CGfxEntity entity(&plain);
	EXPECT_EQ(entity.HitTest(0, 0, &view, ray, false), -1.0f);

	// An entity at (10, 0, 0) picked along a direction from the origin, and at a point.
	CDrawingObjectType drawing;
	CGfxEntity placed(&drawing);
	SMatrix world;
	world.m[3][0] = 10.0f;
	placed.SetWorldMatrix(world);
	// With false the vector is a direction from the view's origin. Moved into the entity's space,
	// that origin becomes 0 - 10 = -10 on x.
	EXPECT_EQ(placed.HitTest(0, 0, &view, {1.0f, 0.0f, 0.0f}, false), 5.0f);
	EXPECT_FLOAT_EQ(drawing.m_Origin.x, -10.0f);
	EXPECT_FLOAT_EQ(drawing.m_Direction.x, 1.0f);
	// With true the vector is a point: (12, 3, 0) less the entity's (10, 0, 0) gives the origin
	// (2, 3, 0), and the direction comes from the view matrix.
	placed.HitTest(0, 0, &view, {12.0f, 3.0f, 0.0f}, true);
	EXPECT_FLOAT_EQ(drawing.m_Origin.x, 2.0f);
	EXPECT_FLOAT_EQ(drawing.m_Origin.y, 3.0f);
	EXPECT_FLOAT_EQ(drawing.m_Direction.z, 1.0f);
	// The point stays the same and only the view changes, so the new direction can come from
	// nowhere else.
	SMatrix looking;
	looking.m[3][1] = -5.0f;
	placed.HitTest(0, 0, &looking, {12.0f, 3.0f, 0.0f}, true);
	EXPECT_FLOAT_EQ(drawing.m_Direction.y, -1.0f) << "the y row points against the translation";
}

TEST(GfxEntity, AHiddenEntityIsInvisibleWithoutAskingTheType)
{
	CProbeObjectType type;
	CGfxEntity entity(&type);
	EXPECT_TRUE(entity.IsVisible(nullptr));
	EXPECT_EQ(type.m_VisibilityQuestions, 1);
	entity.SetVisible(false);
	EXPECT_FALSE(entity.IsVisible(nullptr));
	// The count stays at 1: the entity's own flag is tested before the type is asked.
	EXPECT_EQ(type.m_VisibilityQuestions, 1);
}

TEST(GfxEntity, KeepsNameFlagsAndTheTypesBounds)
{
	CProbeObjectType type;
	CGfxEntity entity(&type);
	EXPECT_TRUE(entity.SetName("tree"));
	EXPECT_EQ(entity.GetName(), "tree");
	entity.SetTransparent(true);
	entity.SetNoDepth(true);
	EXPECT_TRUE(entity.IsTransparent());
	EXPECT_TRUE(entity.IsNoDepth());
	EXPECT_EQ(entity.GetDrawGroup(), 0);
	EXPECT_EQ(entity.GetBoundsMax().x, 0.0f);
	// The largest finite float, so by default no distance is too far.
	EXPECT_EQ(type.GetMaxDistance(), 3.4028235e38f);
}

TEST(C2DGfxObject, TakesItsSizeAndHitsFromItsType)
{
	// An object without a type has no size and is never hit.
	CProbe2DObject untyped(nullptr);
	EXPECT_EQ(untyped.HitTest(5, 5, nullptr, {}, false), 0.0f);
	EXPECT_EQ(untyped.GetSize(), 0u);
	CHalfClearType type;
	CProbe2DObject object(&type);
	object.SetPosition(100, 50);
	object.SetScreenPosition(100, 50);
	EXPECT_EQ(object.GetSize(), 20u | 10u << 16);
	// The picture covers x 100 to 119 and y 50 to 59. At 115 the picture's x is 15, in the solid
	// half; at 105 it is 5, in the clear half. 125 lies to the right of the picture and 45 above
	// it.
	struct
	{
		float x, y, hit;
	} cases[] = {{115, 55, 1.0f}, {105, 55, 0.0f}, {125, 55, 0.0f}, {115, 45, 0.0f}};
	for (const auto& c : cases)
		EXPECT_EQ(object.HitTest(c.x, c.y, nullptr, {}, false), c.hit) << c.x << ", " << c.y;
	object.SetGfxValue(0.25f);
	EXPECT_EQ(object.GetGfxValue(), 0.25f);
}
