// Shared pages for rendered texts: each text, once rendered into a texture of its own, is copied into a slot of a
// page, so that the interface draws every text of a page from one texture, in one call where nothing overlaps.
// The device copies the texels from texture to page: nothing is read back into memory, which would wait for the
// text's rendering to end. A page is a plain texture, never a render target, and is never locked once made (its
// memory copy holds none of the texts).
//
// A page is cut into shelves; a shelf holds slots of one height and any widths (the text textures' sizes, powers of
// two) side by side, two texels apart: each slot's edge texels are repeated into the gap around it, so that filtering
// at the edge reads what it reads in the text's own texture, clamped there, and never a neighbour's text. A freed slot's
// room goes back to its shelf, and a shelf left empty goes back to its page for texts of any height, so that a peak of
// texts of one size never keeps texts of other sizes out for the rest of the run.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/DeviceListener.h"
#include "graphics/ResourceRef.h"
#include "graphics/Texture.h"

class CRenderDevice;

class CTextAtlas : public CDeviceListener
{
public:
	static constexpr int PAGE_SIZE = 1024;
	// Larger texts keep their own texture.
	static constexpr int MAX_SLOT_WIDTH = 512;
	static constexpr int MAX_SLOT_HEIGHT = 128;
	static constexpr int MAX_PAGES = 8;
	// Texels between two slots and around the page's edge: a slot's repeated edge on each side.
	static constexpr int GAP = 2;

	// Where a text sits; a slot without page holds nothing. Slots handed out before a device loss are void after it.
	struct SSlot
	{
		CTexture* page = nullptr;
		int x = 0;
		int y = 0;
		int width = 0;
		int height = 0;
		int shelf = -1;
		uint32_t generation = 0;

		bool IsHeld() const { return page != nullptr; }
	};

	CTextAtlas() = default;
	CTextAtlas(const CTextAtlas&) = delete;
	CTextAtlas& operator=(const CTextAtlas&) = delete;

	// Copies the top level of the texture into a free slot of its size on a shelf of its height, which the slot then
	// names. False, with no slot, when the size is larger than a slot may be, every page is full, or the device cannot
	// make or copy.
	bool Store(CRenderDevice& device, CTexture& texture, SSlot& slot);
	// Frees the slot's room for the next texts; the slot then holds nothing.
	void Release(SSlot& slot);

	// A device loss takes every slot: each text is rendered and stored again after the reset.
	void OnLostDevice() override;

	int GetPageCount() const { return static_cast<int>(m_Pages.size()); }
	int GetUsedSlotCount() const;

private:
	// Free room across a shelf: [start, end), a slot taking its width and the gap after it.
	struct SSpan
	{
		int start = 0;
		int end = 0;
	};

	// A band of a page: rows [y, y + room) hold slots of the height and the gap below them. A shelf of height 0 holds
	// no slot and is free for texts of any height that fits its room; a shelf of no page is void, its index unused.
	struct SShelf
	{
		int page = -1;
		int y = 0;
		int room = 0;
		int height = 0;
		int used = 0;
		std::vector<SSpan> free;
	};

	struct SPage
	{
		CResourceRef<CTexture> texture;
		int nextShelfY = GAP;
	};

	// A shelf of the height with room for the width, a free shelf of the page taken for the height, a new one where a
	// page has room, or -1.
	int FindShelf(CRenderDevice& device, int width, int height);
	// Turns the free shelf into one of the height, splitting off the rows it does not need as another free shelf.
	void TakeShelf(int shelfIndex, int height);
	int NewShelf(int page, int y, int room);
	// Takes the first room of the width on the shelf and gives its x, or -1.
	static int TakeSpan(SShelf& shelf, int width);
	static void GiveSpan(SShelf& shelf, int x, int width);
	// Merges the page's free shelves that touch, and gives the rows of a free shelf at the page's end back to the page.
	void MergeFreeShelves(int page);
	bool AddPage(CRenderDevice& device);
	// Copies the texture's top level into the slot's place on its page, on the device.
	bool CopyIntoPage(CRenderDevice& device, CTexture& texture, const SSlot& slot);

	std::vector<SPage> m_Pages;
	std::vector<SShelf> m_Shelves;
	uint32_t m_Generation = 1;
};
