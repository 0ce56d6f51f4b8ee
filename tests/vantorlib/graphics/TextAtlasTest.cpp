#include <gtest/gtest.h>

#include "GraphicsFixture.h"

#include "graphics/RenderDevice.h"
#include "graphics/ResourceRef.h"
#include "graphics/TextAtlas.h"
#include "graphics/Texture.h"

#include <vector>

namespace
{
	class TextAtlas : public CGraphicsFixture
	{
	protected:
		void SetUp() override
		{
			CGraphicsFixture::SetUp();
			MakeGraphics();
		}

		// A rendered text of the size, as the fonts make one.
		CTexture& Text(int width, int height)
		{
			CResourceRef<CTexture> texture;
			m_Graphics->GetDevice()->CreateTexture(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1, USAGE_RENDERTARGET,
				FORMAT_A8R8G8B8, POOL_DEFAULT, texture.Receive());
			m_Texts.push_back(texture);
			return *texture.Get();
		}

		bool Store(CTexture& texture, CTextAtlas::SSlot& slot) { return m_Atlas.Store(*m_Graphics->GetDevice(), texture, slot); }

		CTextAtlas m_Atlas;
		std::vector<CResourceRef<CTexture>> m_Texts;
	};
}

TEST_F(TextAtlas, TextsOfOneSizeSitSideBySideAndAFreedSlotTakesTheNext)
{
	CTextAtlas::SSlot a, b, c, d;
	ASSERT_TRUE(Store(Text(128, 16), a));
	ASSERT_TRUE(Store(Text(128, 16), b));
	ASSERT_TRUE(Store(Text(128, 16), c));
	EXPECT_EQ(a.page, b.page);
	EXPECT_EQ(a.y, b.y);
	EXPECT_EQ(a.x, CTextAtlas::GAP);
	EXPECT_EQ(b.x, a.x + 128 + CTextAtlas::GAP) << "two texels apart";
	EXPECT_EQ(c.x, b.x + 128 + CTextAtlas::GAP);
	EXPECT_EQ(m_Atlas.GetUsedSlotCount(), 3);
	m_Atlas.Release(b);
	EXPECT_FALSE(b.IsHeld());
	ASSERT_TRUE(Store(Text(128, 16), d));
	EXPECT_EQ(d.x, a.x + 128 + CTextAtlas::GAP) << "the freed slot is taken again";
	EXPECT_EQ(m_Atlas.GetUsedSlotCount(), 3);
	EXPECT_EQ(m_Atlas.GetPageCount(), 1);
}

TEST_F(TextAtlas, AnotherSizeOpensAShelfBelow)
{
	CTextAtlas::SSlot wide, small;
	ASSERT_TRUE(Store(Text(128, 16), wide));
	ASSERT_TRUE(Store(Text(64, 32), small));
	EXPECT_EQ(small.page, wide.page);
	EXPECT_EQ(small.x, CTextAtlas::GAP);
	EXPECT_EQ(small.y, wide.y + 16 + CTextAtlas::GAP);
	EXPECT_EQ(small.width, 64);
	EXPECT_EQ(small.height, 32);
}

TEST_F(TextAtlas, TextsLargerThanASlotAndPagesBeyondTheLastAreRefused)
{
	CTextAtlas::SSlot slot;
	EXPECT_FALSE(Store(Text(CTextAtlas::MAX_SLOT_WIDTH * 2, 16), slot));
	EXPECT_FALSE(Store(Text(16, CTextAtlas::MAX_SLOT_HEIGHT * 2), slot));
	EXPECT_FALSE(slot.IsHeld());
	// The largest slots: one a shelf, seven shelves a page.
	const int perPage = (CTextAtlas::PAGE_SIZE - CTextAtlas::GAP) / (CTextAtlas::MAX_SLOT_HEIGHT + CTextAtlas::GAP);
	std::vector<CTextAtlas::SSlot> slots(static_cast<size_t>(perPage * CTextAtlas::MAX_PAGES));
	for (CTextAtlas::SSlot& large : slots)
		ASSERT_TRUE(Store(Text(CTextAtlas::MAX_SLOT_WIDTH, CTextAtlas::MAX_SLOT_HEIGHT), large));
	EXPECT_EQ(m_Atlas.GetPageCount(), CTextAtlas::MAX_PAGES);
	EXPECT_FALSE(Store(Text(CTextAtlas::MAX_SLOT_WIDTH, CTextAtlas::MAX_SLOT_HEIGHT), slot)) << "every page is full";
	m_Atlas.Release(slots[3]);
	EXPECT_TRUE(Store(Text(CTextAtlas::MAX_SLOT_WIDTH, CTextAtlas::MAX_SLOT_HEIGHT), slot));
}

// The text is read back from its texture and written into the page, which the device never renders into.
TEST_F(TextAtlas, TheCopyGoesThroughMemoryIntoAPlainPage)
{
	CTextAtlas::SSlot slot;
	CTexture& text = Text(128, 16);
	m_System->GetCalls().Clear();
	ASSERT_TRUE(Store(text, slot));
	const CCallLog& calls = m_System->GetCalls();
	EXPECT_EQ(calls.Count("GetRenderTargetData"), 1);
	EXPECT_EQ(calls.Count("StretchRect"), 0);
	EXPECT_EQ(calls.Count("SetRenderTarget"), 0);
	SSurfaceDesc desc;
	ASSERT_FALSE(Failed(slot.page->GetLevelDesc(0, desc)));
	EXPECT_EQ(desc.usage & USAGE_RENDERTARGET, 0u);
	EXPECT_EQ(desc.width, static_cast<uint32_t>(CTextAtlas::PAGE_SIZE));
}

TEST_F(TextAtlas, ADeviceLossVoidsEverySlot)
{
	CTextAtlas::SSlot before, after;
	ASSERT_TRUE(Store(Text(128, 16), before));
	m_Atlas.OnLostDevice();
	EXPECT_EQ(m_Atlas.GetPageCount(), 0);
	m_Atlas.Release(before);
	EXPECT_EQ(m_Atlas.GetUsedSlotCount(), 0) << "a slot of before the loss frees nothing";
	ASSERT_TRUE(Store(Text(128, 16), after));
	EXPECT_EQ(m_Atlas.GetUsedSlotCount(), 1);
}
