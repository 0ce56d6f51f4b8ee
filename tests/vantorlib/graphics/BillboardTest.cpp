// Billboards: their frames, highlight and labels as the queue draws them once per scene pass, each type with its own
// effect, and clicks that hit only visible texels of the frame before the one drawn.

#include <gtest/gtest.h>

#include <string>

#include "GfxFolder.h"
#include "GraphicsFixture.h"
#include "TgaBytes.h"
#include "graphics/BillboardEntity.h"
#include "graphics/BillboardQueue.h"
#include "graphics/BillboardType.h"
#include "graphics/Font.h"
#include "graphics/GfxTypeFactory.h"
#include "graphics/Scene.h"
#include "graphics/ShaderEffect.h"
#include "graphics/Viewport.h"
#include "script/Keywords.h"

namespace
{
// A font that notes where and how big the last 3D text was asked to be drawn.
class CLabelProbeFont : public CFont
{
public:
	// Has the signature of a factory maker, so that the graphics creates this font when it reads a
	// font definition.
	static CGfxType* Make(CGraphics&) { return new CLabelProbeFont(); }

	CResourceRef<CTexture> RenderToTexture(CResourceRef<CTexture> texture, STextPair&, STextPair&, const std::string&, CBaseTexture*, int, int,
		const STextPair&, int, bool, int, bool) override
	{
		return texture;
	}
	// Only the label's text, alignment, place and size are kept; nothing is drawn.
	void DrawInWorld(const std::string& text, int alignment, int, const SVector3& position, const SVector3&, const SVector3&, float size,
		float) override
	{
		s_Text = text;
		s_Alignment = alignment;
		s_Position = position;
		s_Size = size;
	}
	void Draw(const std::string&, int, int, int, int, int, int, int, int, STextPair&) override {}
	int GetTextHeight(const std::string&) override { return 0; }
	int GetTextWidth(const char*, int) override { return 0; }
	int GetLineHeight() const override { return 0; }
	void PushColor(const CColor&) override {}
	CColor GetColor() const override { return CColor(); }
	void PopColor() override {}

	// Static because the factory creates the font and the test holds no pointer to it. The values
	// outlive a test, so they mean something only after a draw in the same test.
	static inline std::string s_Text;
	static inline int s_Alignment = -1;
	static inline SVector3 s_Position;
	static inline float s_Size = 0.0f;
};

class Billboards : public CGraphicsFixture
{
protected:
	void SetUp() override
	{
		CGraphicsFixture::SetUp();
		ASSERT_TRUE(m_Folder.IsStarted());
		// Four frames of 50 x 50: frame 1 wholly clear, frame 0 clear in its ten leftmost columns.
		m_Folder.Write("gfx/frames.tga", MakeTgaBytes(200, 50, [](int x, int) { return (x >= 50 && x < 100) || x < 10 ? 0x00FFFFFFu : 0xFFFFFFFFu; }));
		// Must come before the definitions are read, since the font is made at that moment. The
		// maker replaced here is kept for TearDown.
		m_PreviousFont = CGfxTypeFactory::Register(KEYWORD_FONT, CLabelProbeFont::Make);
		MakeGraphics();
		m_Graphics->Read(*ReaderOf(R"(
fonts = { font = { name = "label" } }
objectTypes = {
	billboardType = { name = "marker" textureFile = "gfx/frames.tga" noOfFrames = 4 font = "label" font_size = 1.0 scale = 10
		offset2 = { 0 -20 0 } }
	billboardType = { name = "second" textureFile = "gfx/frames.tga" effect = "Second" }
}
)"));
		m_Graphics->LoadAllTypes();
		const int width = m_Graphics->GetScreenWidth();
		const int height = m_Graphics->GetScreenHeight();
		// The viewport's size is packed into one number, the width in the lower 16 bits and the
		// height above it. The camera stands 40 units before the origin and looks at it, so a
		// billboard placed there appears at the centre of the screen.
		m_Viewport = m_Graphics->CreateViewport(0, static_cast<uint32_t>(width) | static_cast<uint32_t>(height) << 16, {0.0f, 0.0f, -40.0f},
			{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, false, 0.8f, static_cast<float>(width) / static_cast<float>(height), 1.0f, 100.0f, true);
	}

	void TearDown() override
	{
		// Walks a copy of the list, so that deletions from the scene cannot upset the loop.
		for (CRenderObject* object : std::vector<CRenderObject*>(m_Scene.GetObjects()))
			m_Graphics->DeleteObject(object, &m_Scene);
		// The factory is shared by the whole process; without this, later tests would get the
		// probe as their font.
		CGfxTypeFactory::Register(KEYWORD_FONT, m_PreviousFont);
		CGraphicsFixture::TearDown();
	}

	// The cast is dereferenced unchecked, so the name must be one of the two types defined in
	// SetUp.
	CBillboardType& Type(const std::string& name) { return *dynamic_cast<CBillboardType*>(m_Graphics->GetObjectType(name)); }

	// Row 3 of the world matrix holds the translation. The entity belongs to the scene and is
	// deleted in TearDown, so the reference is good only within the test.
	CBillboardEntity& Place(const std::string& typeName, float x)
	{
		auto* entity = dynamic_cast<CBillboardEntity*>(m_Graphics->CreateObject(typeName, m_Scene));
		SMatrix world;
		world.m[3][0] = x;
		entity->SetWorldMatrix(world);
		entity->Show();
		return *entity;
	}

	static float EffectFloat(CShaderEffect& effect, const char* name, int index = 0)
	{
		// Zeroed first, so that a parameter with fewer than 16 floats reads as 0 beyond its end.
		float values[16] = {};
		effect.GetFloatArray(effect.GetParameterByName(0, name), values, 16);
		return values[index];
	}

	void DrawScene() { m_Graphics->RenderViewportScene(*m_Viewport, m_Scene); }

	CGfxFolder m_Folder;
	CScene m_Scene;
	CViewport* m_Viewport = nullptr;
	CGfxTypeFactory::Maker m_PreviousFont = nullptr;
};
}

TEST_F(Billboards, FramesDivideThePaddedTextureWidth)
{
	// The texture of 200 texels is padded to 256: a frame of 50 takes 50 / 256, and the type
	// without a frame number takes the whole picture, 200 / 256.
	EXPECT_FLOAT_EQ(Type("marker").GetFrameWidth(), 0.1953125f);
	EXPECT_FLOAT_EQ(Type("second").GetFrameWidth(), 0.78125f);
}

TEST_F(Billboards, HighlightAndFrameReachTheEffect)
{
	CBillboardEntity& marker = Place("marker", 0.0f);
	CShaderEffect& effect = *Type("marker").GetBillboardEffect();
	// Only highlight 1 brightens; 2 and 0 leave the multiplier at 1. Frame 2 shifts by two frame
	// widths, 0.390625, and a frame of -1 draws the first one.
	struct
	{
		int highlight, frame;
		float multiplier, offset;
	} cases[] = {{1, 0, 1.5f, 0.0f}, {2, 2, 1.0f, 2 * 0.1953125f}, {0, -1, 1.0f, 0.0f}};
	for (const auto& c : cases)
	{
		marker.SetFrame(c.highlight);
		marker.SetFrameIndex(static_cast<int16_t>(c.frame));
		DrawScene();
		EXPECT_FLOAT_EQ(EffectFloat(effect, "vMultiplier"), c.multiplier) << c.highlight;
		EXPECT_FLOAT_EQ(EffectFloat(effect, "vXOffset"), c.offset) << c.frame;
		// The pass must empty the queue it draws, or the next case would draw this billboard a
		// second time.
		EXPECT_TRUE(GetBillboardQueue().empty());
	}
	marker.SetMirrored(true);
	DrawScene();
	EXPECT_FLOAT_EQ(EffectFloat(effect, "vFlip"), -1.0f);
}

TEST_F(Billboards, LabelsAreSizedByTheTypeScale)
{
	CBillboardEntity& marker = Place("marker", 0.0f);
	marker.SetLabel("Fort Alder");
	DrawScene();
	EXPECT_EQ(CLabelProbeFont::s_Text, "Fort Alder");
	EXPECT_EQ(CLabelProbeFont::s_Alignment, 2);
	// The font receives the type's font_size of 1.0, not ten times that for the scale of 10. The y
	// below is the type's offset2 of -20 from an entity at the origin.
	EXPECT_FLOAT_EQ(CLabelProbeFont::s_Size, 1.0f);
	EXPECT_FLOAT_EQ(CLabelProbeFont::s_Position.y, -20.0f);
}

TEST_F(Billboards, AQueueOfTwoTypesDrawsEachWithItsOwnEffect)
{
	Place("marker", 0.0f);
	Place("second", 3.0f);
	DrawScene();
	CShaderEffect* first = Type("marker").GetBillboardEffect();
	CShaderEffect* second = Type("second").GetBillboardEffect();
	ASSERT_NE(first, second);
	// Entry 12 of the matrix is the x of the translation. With a shared effect, or one matrix set
	// for both, the two values could not differ.
	EXPECT_FLOAT_EQ(EffectFloat(*first, "WorldMatrix", 12), 0.0f);
	EXPECT_FLOAT_EQ(EffectFloat(*second, "WorldMatrix", 12), 3.0f);
}

TEST_F(Billboards, ClicksHitVisibleTexelsOfTheFrameBefore)
{
	CBillboardEntity& marker = Place("marker", 0.0f);
	const float cx = static_cast<float>(m_Graphics->GetScreenWidth()) / 2.0f;
	const float cy = static_cast<float>(m_Graphics->GetScreenHeight()) / 2.0f;
	const SVector3 ray;
	// Hit testing needs the viewport that a scene pass leaves behind, so before the first draw
	// even the centre is a miss.
	EXPECT_EQ(marker.HitTest(cx, cy, nullptr, ray, false), -1.0f) << "no viewport drawn yet";
	DrawScene();
	// The texels tested are those of the frame before the index: index 2 tests the clear frame 1
	// and misses, index 1 tests frame 0 and hits. Index 0 has no frame before it and tests frame 0
	// itself. The last case points outside the billboard's square.
	struct
	{
		int frame;
		float x, y;
		float hit;
	} cases[] = {{0, cx, cy, 1.0f}, {1, cx, cy, 1.0f}, {2, cx, cy, -1.0f}, {3, cx, cy, 1.0f}, {0, 5.0f, 5.0f, -1.0f}};
	for (const auto& c : cases)
	{
		marker.SetFrameIndex(static_cast<int16_t>(c.frame));
		EXPECT_EQ(marker.HitTest(c.x, c.y, nullptr, ray, false), c.hit) << c.frame << " at " << c.x;
	}
	// The square spans a frame of 50 texels: the clear left columns of frame 0 are no hit.
	marker.SetFrameIndex(0);
	// Walks left from the centre, which is a hit, one pixel at a time to the last hit. The walk
	// ends at the clear columns or, failing those, at the edge of the square.
	float left = cx;
	while (marker.HitTest(left - 1.0f, cy, nullptr, ray, false) > 0.0f)
		left -= 1.0f;
	EXPECT_GT(cx - left, 10.0f);
	// Here the frame is the one named, without the step back: column 15 is visible in frame 0 but
	// is texel 65 of the picture in frame 1, which is clear.
	EXPECT_TRUE(Type("marker").IsTransparentAt(5, 20, 0));
	EXPECT_FALSE(Type("marker").IsTransparentAt(15, 20, 0));
	EXPECT_TRUE(Type("marker").IsTransparentAt(15, 20, 1));
}
