/*
 * Checks how rendered texts are packed into the pages of an atlas: side by side on shelves of one
 * height, the shelves one below another, with gaps between them. A test makes textures on the
 * recording device, stores them and compares the places they get, the counts of slots and pages,
 * or the device calls made. A slot filled by Store stays taken until it is released or the device
 * is lost.
 */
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
			// The list keeps a reference to every text, so the returned texture lives to the end
			// of the test.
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
	// With a gap of g, a starts at g, b at 128 + 2g and c at 256 + 3g.
	EXPECT_EQ(a.page, b.page);
	EXPECT_EQ(a.y, b.y);
	EXPECT_EQ(a.x, CTextAtlas::GAP);
	EXPECT_EQ(b.x, a.x + 128 + CTextAtlas::GAP) << "two texels apart";
	EXPECT_EQ(c.x, b.x + 128 + CTextAtlas::GAP);
	EXPECT_EQ(m_Atlas.GetUsedSlotCount(), 3);
	// Release also clears the caller's slot. The next text then takes b's place, not one after c,
	// and the count returns to 3.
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
	// The number per page counts each shelf with the gap below it, after taking off the one gap at
	// the top.
	std::vector<CTextAtlas::SSlot> slots(static_cast<size_t>(perPage * CTextAtlas::MAX_PAGES));
	for (CTextAtlas::SSlot& large : slots)
		ASSERT_TRUE(Store(Text(CTextAtlas::MAX_SLOT_WIDTH, CTextAtlas::MAX_SLOT_HEIGHT), large));
	EXPECT_EQ(m_Atlas.GetPageCount(), CTextAtlas::MAX_PAGES);
	EXPECT_FALSE(Store(Text(CTextAtlas::MAX_SLOT_WIDTH, CTextAtlas::MAX_SLOT_HEIGHT), slot)) << "every page is full";
	// The freed slot is not the last one stored, so its page has to be found again among the full
	// ones.
	m_Atlas.Release(slots[3]);
	EXPECT_TRUE(Store(Text(CTextAtlas::MAX_SLOT_WIDTH, CTextAtlas::MAX_SLOT_HEIGHT), slot));
}

// Texts of one height share a shelf whatever their widths, and a freed slot's room takes a narrower text.
TEST_F(TextAtlas, MixedWidthsShareAShelfOfOneHeight)
{
	CTextAtlas::SSlot wide, narrow, wider, narrowest;
	ASSERT_TRUE(Store(Text(128, 16), wide));
	ASSERT_TRUE(Store(Text(64, 16), narrow));
	ASSERT_TRUE(Store(Text(256, 16), wider));
	EXPECT_EQ(narrow.y, wide.y);
	EXPECT_EQ(wider.y, wide.y);
	EXPECT_EQ(narrow.x, wide.x + 128 + CTextAtlas::GAP);
	EXPECT_EQ(wider.x, narrow.x + 64 + CTextAtlas::GAP);
	// The 64 texels given back are more than the 32 asked for; the new text sits at their left
	// end.
	m_Atlas.Release(narrow);
	ASSERT_TRUE(Store(Text(32, 16), narrowest));
	EXPECT_EQ(narrowest.x, wide.x + 128 + CTextAtlas::GAP) << "the freed room is taken again";
	EXPECT_EQ(narrowest.y, wide.y);
}

// A shelf left empty goes back to its page: texts of another height take its rows, and the rows they leave stay free.
TEST_F(TextAtlas, AnEmptyShelfTakesTextsOfAnotherHeight)
{
	CTextAtlas::SSlot low, high, lower, lowest;
	ASSERT_TRUE(Store(Text(128, 16), low));
	ASSERT_TRUE(Store(Text(128, 32), high));
	// This frees the 16 rows at the top. With a gap of g, the 8-row text takes the first of them
	// and the 4-row text runs from 8 + 2g to 12 + 2g, while high starts at 16 + 2g.
	m_Atlas.Release(low);
	ASSERT_TRUE(Store(Text(64, 8), lower));
	EXPECT_EQ(lower.y, CTextAtlas::GAP);
	ASSERT_TRUE(Store(Text(64, 4), lowest));
	EXPECT_EQ(lowest.y, lower.y + 8 + CTextAtlas::GAP) << "the rows the lower text leaves";
	EXPECT_LT(lowest.y + 4, high.y);
	for (CTextAtlas::SSlot* slot : {&high, &lower, &lowest})
		m_Atlas.Release(*slot);
	CTextAtlas::SSlot tallest;
	ASSERT_TRUE(Store(Text(CTextAtlas::MAX_SLOT_WIDTH, CTextAtlas::MAX_SLOT_HEIGHT), tallest));
	EXPECT_EQ(tallest.y, CTextAtlas::GAP) << "an empty page is packed again from the top";
}

// A peak of wide texts fills every page; once they are freed, texts of every other size are stored again.
TEST_F(TextAtlas, AfterAPeakOfOneSizeOtherSizesAreStored)
{
	std::vector<CTextAtlas::SSlot> peak;
	// Fills the atlas until a text is refused. A fresh slot follows each success, because the held
	// one has been copied to the list, through which it is released later.
	for (CTextAtlas::SSlot slot; Store(Text(CTextAtlas::MAX_SLOT_WIDTH, 16), slot); slot = CTextAtlas::SSlot{})
		peak.push_back(slot);
	const int perShelf = (CTextAtlas::PAGE_SIZE - CTextAtlas::GAP) / (CTextAtlas::MAX_SLOT_WIDTH + CTextAtlas::GAP);
	const int shelves = (CTextAtlas::PAGE_SIZE - CTextAtlas::GAP) / (16 + CTextAtlas::GAP);
	ASSERT_EQ(static_cast<int>(peak.size()), perShelf * shelves * CTextAtlas::MAX_PAGES);
	CTextAtlas::SSlot refused;
	EXPECT_FALSE(Store(Text(128, 32), refused)) << "every page is full";
	// Once its texts are gone, no shelf of 16 rows may hold on to those rows, or the taller texts
	// below would find no place.
	for (CTextAtlas::SSlot& slot : peak)
		m_Atlas.Release(slot);
	EXPECT_EQ(m_Atlas.GetUsedSlotCount(), 0);
	struct
	{
		int width, height, count;
	} const sizes[] = {{128, 32, 200}, {256, 64, 60}, {64, 16, 300}, {512, 128, 20}, {32, 8, 400}};
	// These slots are not released, so the sizes pile up and must all fit together.
	for (const auto& size : sizes)
		for (int i = 0; i < size.count; ++i)
		{
			CTextAtlas::SSlot slot;
			ASSERT_TRUE(Store(Text(size.width, size.height), slot)) << size.width << " x " << size.height << ", text " << i;
		}
}

// The device copies the text into the page, which it never renders into: nothing is read back into memory.
TEST_F(TextAtlas, TheDeviceCopiesTheTextIntoAPlainPage)
{
	CTextAtlas::SSlot slot;
	CTexture& text = Text(128, 16);
	// Cleared after the text is made, so that only the calls of Store are counted.
	m_System->GetCalls().Clear();
	ASSERT_TRUE(Store(text, slot));
	const CCallLog& calls = m_System->GetCalls();
	EXPECT_EQ(calls.Count("GetRenderTargetData"), 0);
	EXPECT_EQ(calls.Count("StretchRect"), 9) << "the text, its four edges and four corners";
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
	// Callers still have their slots after a loss. Release must tell such a slot from a current
	// one, or the count would fall below 0 or the room of a newer text would be freed.
	m_Atlas.OnLostDevice();
	EXPECT_EQ(m_Atlas.GetPageCount(), 0);
	m_Atlas.Release(before);
	EXPECT_EQ(m_Atlas.GetUsedSlotCount(), 0) << "a slot of before the loss frees nothing";
	ASSERT_TRUE(Store(Text(128, 16), after));
	EXPECT_EQ(m_Atlas.GetUsedSlotCount(), 1);
}
